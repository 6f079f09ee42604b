#pragma once
// The result view of the byte file mode (BF, mode code 1): one table row per
// pair of image files with the same MD5 digest ("1:1" same file name, green;
// "1:0" another name, yellow). The shared byte view (BinResultView.h) does
// the rows, runs, loads and saves over its DataBinFile.
#include "bin/DataBinFile.h"
#include "views/BinResultView.h"

class FrmBinFileResultBase : public BinResultView
{
    Q_OBJECT
public:
    explicit FrmBinFileResultBase(QWidget *parent = nullptr);

    DataBinFile *binData() const { return static_cast<DataBinFile *>(bin()); }

    // The header texts, in column order.
    static QStringList headerLabels();
    static SimKindStyle binFileKind(const QByteArray &text);

protected:
    // The digest of the pair's first file.
    QList<QByteArray> rebuildKeysOf(Node *a, Node *b) override;
    // While a thread runs: with kind 6 a "1:1" text passes, with 7 a "1:0"
    // text, any other text passes; a review shows only the kind's texts.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    // In a review a vanished second file leaves the collection.
    void sameTwinInReview(Node *second) override;
};
