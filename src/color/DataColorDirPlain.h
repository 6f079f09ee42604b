#pragma once
// The collection of the colour folder mode that may decide by the first
// image (CDP). While DP_SIM_VAL_SINGLE is on, items are built with the first
// image's histogram only, pairs are decided by the first images, and a new
// pair still stores the full folder text (computing the missing histograms
// of its two folders first). Every full folder score completes both items'
// histograms in the stored items.
#include "color/DataColorDir.h"

class DataColorDirPlain : public DataColorDir
{
public:
    DataColorDirPlain();
    ~DataColorDirPlain() override;

    // Completes both items' histograms, then scores them as folders.
    QByteArray compareDirs_unlock(Node *a, Node *b, float *s1, float *s2) override;

    // The first images' intersection (one value, capped at 1); 0 and not
    // similar when either has no first histogram. No membership test.
    QByteArray compareFirstFeature(Node *a, Node *b, float *v);
    QByteArray compareFirstFeature_unlock(Node *a, Node *b, float *v);
    // Gives the stored item one histogram per name when the counts differ
    // (the present first one is kept) and marks it changed; nothing when
    // they agree.
    void completeFeatures(Node *item);
    void completeFeatures_unlock(Node *item) override;

protected:
    bool buildsFirstOnly() const override;
    ColorScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    QByteArray linkText_unlock(Node *a, Node *b, const QByteArray &decided) override;
    const char *debugTitle() const override { return "DataColorDirPlain::printDebug()"; }
    bool debugShowsNq() const override { return false; }

private:
    ColorScore firstScore_unlock(Node *a, Node *b, QByteArray *text);
};
