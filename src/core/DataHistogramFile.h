#pragma once
// What the histogram file collections share (the colour and local-feature
// file kinds): every item is one image file with its histogram; a pair's
// text is the kind's score of the two histograms printed with
// SIM_VAL_FORMAT, compared whole when counting.
//
// Base is the family's collection (a DataHistogram), Item the file item
// class (a NodeHistogramFile) and Feature its histogram class. The members
// are defined in DataHistogramFileImpl.h.
#include "core/HistogramScore.h"

#include <QByteArray>
#include <QString>

class Node;

template <class Base, class Item, class Feature>
class DataHistogramFile : public Base
{
public:
    ~DataHistogramFile() override;

    // Null when no file is there (no suffix test). The item comes back also
    // when addNode refused it (its path is held already): then it is the
    // caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, value not written, unless both are own items.
    QByteArray compareFiles(Node *a, Node *b, float *s) override;
    // mutexSub held: the kind's score and its text.
    QByteArray compareFiles_unlock(Node *a, Node *b, float *s) override;
    // Gives the stored item a new histogram (a write-back keeps it while the
    // path is the same) and marks it changed; the tree is not touched.
    void setNodeFeature(Node *item, const Feature &feature);

protected:
    DataHistogramFile();

    // The histogram of one image file (empty when it gives none).
    virtual Feature featureOfFile(const QString &path) const = 0;
    // The score of two image histograms.
    virtual HistogramScore scoreFiles(const Feature &a, const Feature &b) const = 0;

    Node *blankItem() const override;
    HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    bool countsWholeText() const override { return true; }
};
