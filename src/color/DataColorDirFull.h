#pragma once
// The collection of the colour folder mode that compares all images (CDF).
#include "color/DataColorDir.h"

class DataColorDirFull : public DataColorDir
{
public:
    DataColorDirFull();
    ~DataColorDirFull() override;

protected:
    bool buildsFirstOnly() const override { return false; }
    ColorScore decide_unlock(Node *a, Node *b, QByteArray *text) override;
    const char *debugTitle() const override { return "DataColorDirFull::printDebug()"; }
    bool debugShowsNq() const override { return true; }
};
