#pragma once
// The collection of the colour file mode (CF): every item is one image file
// with its colour histogram; a pair's text is the formatted intersection of
// the two histograms ("0.93" with "%4.2f"), compared whole when counting.
// An unreadable file (empty histogram) is never paired.
#include "color/DataColor.h"

class DataColorFile : public DataColor
{
public:
    DataColorFile();
    ~DataColorFile() override;

    // Null when no file is there (no suffix test). The item comes back also
    // when addNode refused it (its path is held already): then it is the
    // caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, value not written, unless both are own items.
    QByteArray compareFiles(Node *a, Node *b, float *s) override;
    // mutexSub held: the capped intersection and its text.
    QByteArray compareFiles_unlock(Node *a, Node *b, float *s) override;
    // Gives the stored item a new histogram (a write-back keeps it while the
    // path is the same) and marks it changed; the tree is not touched.
    void setNodeFeature(Node *item, const FeatureColor &feature);

protected:
    Node *blankItem() const override;
    ColorScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    bool countsWholeText() const override { return true; }
    bool itemsAreFolders() const override { return false; }
    const char *debugTitle() const override { return "DataColorFile::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
