#pragma once
// What the four byte result views share (file, plain folder, full folder,
// group) beyond every result view of a mode (ModeResultView.h): a byte
// collection, a review over the run of the kind VIEW_SIM_TYPE asks for, a
// shown pair that holds while the two items share a digest, and a pair
// rebuild from the digests of the selected pairs (or of the whole
// collection). A view says which digests a selected pair gives and its kind
// filter.
//
// The texts every byte view shows are kept under "BinResultView".
#include "bin/DataBin.h"
#include "views/ModeResultView.h"

class BinResultView : public ModeResultView
{
    Q_OBJECT
protected:
    BinResultView(std::unique_ptr<DataBin> data, int mode, QWidget *parent);
    DataBin *bin() const { return static_cast<DataBin *>(modeData()); }

    // The digests a pair rebuild of the selected pair starts from.
    virtual QList<QByteArray> rebuildKeysOf(Node *a, Node *b) = 0;

    void reviewRange(const PairFilterSettings &f, int set, int &begin, int &end) override;
    bool pairStillLinks(Node *a, Node *b) override;
    ReEdgeStart reEdgeStart() override;

private:
    // The digests of the selected pairs, each once.
    QList<QByteArray> selectedKeys();
};
