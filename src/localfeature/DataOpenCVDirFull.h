#pragma once
// The collection of the local-feature folder mode that compares all images
// (OpenCVDF, code 15).
#include "localfeature/DataOpenCVDir.h"

class DataOpenCVDirFull : public DataOpenCVDir
{
public:
    DataOpenCVDirFull();
    ~DataOpenCVDirFull() override;

protected:
    bool buildsFirstOnly() const override { return false; }
    HistogramScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    const char *debugTitle() const override { return "DataOpenCVDirFull::printDebug()"; }
    bool debugShowsNq() const override { return false; }
    bool debugShowsSorted() const override { return false; }
};
