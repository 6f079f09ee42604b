#include "fileview/DlgFileViewBin2.h"

#include "app/AuxZip.h"
#include "fileview/DFVBTableWidget.h"

#include <QHash>

namespace {

DFVBTableWidget *groupTable(QWidget *parent) { return new DFVBTableWidget22(parent); }

} // namespace

DlgFileViewBin2::DlgFileViewBin2(QWidget *parent) : GroupFileViewDialog(parent, &groupTable, "DlgFileViewBin2") {}

void DlgFileViewBin2::setData(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                              const QList<QByteArray> *md5A, const QString &pathB,
                              const QStringList *namesB, const QList<QByteArray> *md5B)
{
    listMd5A = md5A ? *md5A : QList<QByteArray>();
    listMd5B = md5B ? *md5B : QList<QByteArray>();
    takeGroups(nodes, pathA, namesA, pathB, namesB);
    fillTables(listMd5A, listMd5B, bFileInfoDetail);
    finishGroups();
}

void DlgFileViewBin2::rereadArchive(int side, QList<ZipEntry> *entries)
{
    QList<int> all;
    for (int i = 0; i < entries->size(); ++i)
        all.append(i);
    QHash<int, QByteArray> digests;
    const QList<int> failed = zipMemberDigests(dirOf(side), *entries, all, &digests);
    // an unreadable member is not shown, as if the archive lacked it
    QStringList &names = namesRef(side);
    QList<QByteArray> &md5 = side == 0 ? listMd5A : listMd5B;
    names.clear();
    md5.clear();
    QList<ZipEntry> readable;
    for (int i = 0; i < entries->size(); ++i) {
        if (failed.contains(i))
            continue;
        readable.append(entries->at(i));
        names.append(entries->at(i).strName);
        md5.append(digests.value(i));
    }
    *entries = readable;
}

int DlgFileViewBin2::pairIndexFallback(int row, int otherCount) const
{
    return row < otherCount ? row : 0;
}

