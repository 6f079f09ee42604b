#pragma once
// The collection of the local-feature file mode (OpenCVF, code 13): every
// item is one image file with its keypoint histogram; a pair's text is the
// formatted intersection of the two histograms ("0.93" with "%4.2f"),
// capped at 1 and compared whole when counting. An image without keypoints
// has similarity 0 with every item.
#include "localfeature/DataOpenCV.h"

class DataOpenCVFile : public DataOpenCV<KDTreeOpenCV>
{
public:
    DataOpenCVFile();
    ~DataOpenCVFile() override;

    // Null when no file is there (no suffix test). The item comes back also
    // when addNode refused it (its path is held already): then it is the
    // caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, value not written, unless both are own items.
    QByteArray compareFiles(Node *a, Node *b, float *s) override;
    // mutexSub held: the capped intersection and its text.
    QByteArray compareFiles_unlock(Node *a, Node *b, float *s) override;

protected:
    Node *blankItem() const override;
    HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    bool countsWholeText() const override { return true; }
    bool isFolderItem(const Node &) const override { return false; }
    const char *debugTitle() const override { return "DataOpenCVFile::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
