#pragma once
// What the two colour folder collections share (DataColorDirFull,
// DataColorDirPlain): a folder is one item with its image names and their
// histograms; a pair's text is "s1/s2", the greedy one-to-one folder score
// divided by the smaller and the larger image count (ColorSimilarity.h),
// and counting compares its first value. A folder without a readable
// histogram scores 0 and is never paired.
#include "color/DataColor.h"

class DataColorDir : public DataColor
{
public:
    // Null for a folder without image files. The item comes back also when
    // addNode refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, values not written, unless both are own items.
    QByteArray compareDirs(Node *a, Node *b, float *s1, float *s2) override;
    // mutexColor held: the folder score and its "s1/s2" text.
    QByteArray compareDirs_unlock(Node *a, Node *b, float *s1, float *s2) override;

protected:
    DataColorDir();

    // makeNode computes the first image's histogram only.
    virtual bool buildsFirstOnly() const = 0;
    ColorScore dirScore_unlock(Node *a, Node *b, QByteArray *text);
    Node *blankItem() const override;
    bool countsWholeText() const override { return false; }
};
