#pragma once
// The file view of the byte group mode (BG): the group file view with the
// files of both sides matched by MD5 digest. The entries of an archive are
// hashed (on the fill's worker) only when the stored names no longer match
// it.
#include "fileview/GroupFileViewDialog.h"

class DlgFileViewBin2 : public GroupFileViewDialog
{
    Q_OBJECT
public:
    explicit DlgFileViewBin2(QWidget *parent = nullptr);

    void setData(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                 const QList<QByteArray> *md5A, const QString &pathB, const QStringList *namesB,
                 const QList<QByteArray> *md5B);

    // For tests: the digests a side shows after the fill.
    const QList<QByteArray> &digests(int side) const { return side == 0 ? listMd5A : listMd5B; }

protected:
    // On the worker: names and digests of an archive side from its entries
    // (listGroupEntries), every picture member hashed.
    static void rereadArchive(const QString &archive, QList<ZipEntry> *entries, QStringList *names,
                              QList<QByteArray> *md5);
    // A row without a twin shows the other side's row of the same number.
    int pairIndexFallback(int row, int otherCount) const override;

private:
    void showGroups();

    QList<QByteArray> listMd5A, listMd5B;
};
