#pragma once
// The result view of the byte file mode (BF, mode code 1): one table row per
// pair of image files with the same MD5 digest ("1:1" same file name, green;
// "1:0" another name, yellow). The shared byte view (BinResultView.h) does
// the rows, runs, loads, saves and levels over its DataBinFile; renames,
// deletes, their undo callbacks and the image viewer are those of every
// single-file view (FileResultView.h). The view registers itself as the
// mode's undo target as the last step of its constructor.
#include "bin/DataBinFile.h"
#include "views/bin/BinResultView.h"
#include "views/FileResultView.h"

using BinFileResultView = FileResultView<BinResultView, DataBinFile>;

class FrmBinFileResultBase : public BinFileResultView
{
    Q_OBJECT
public:
    explicit FrmBinFileResultBase(QWidget *parent = nullptr);

    DataBinFile *binData() const { return fileData(); }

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
    // The pair texts follow the name ("1:1" same name, "1:0" another).
    void itemRenamed(Node *n) override;
    // The item's fields and its digest.
    QString propertyText(Node *n) const override;
};
