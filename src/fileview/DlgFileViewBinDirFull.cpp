/*
 * Shows the files of a folder pair in two tables, with path fields above them coloured where the
 * folders differ. takePair stores the pair and resets the dialog, the fill follows, and
 * updateDirFields writes and colours the fields last. Derived views reuse this sequence and pass
 * another table factory to the protected constructor.
 */
#include "fileview/DlgFileViewBinDirFull.h"

#include "app/AuxPath.h"
#include "dialogs/WidgetColor.h"
#include "fileview/DFVBTableWidget.h"

namespace {

DFVBTableWidget *byteTable(QWidget *parent) { return new DFVBTableWidget(parent); }

} // namespace

DlgFileViewBinDirFull::DlgFileViewBinDirFull(QWidget *parent) : DlgFileViewBinDirFull(parent, &byteTable) {}

// The factory runs twice, once per side, with the dialog as parent of both tables.
DlgFileViewBinDirFull::DlgFileViewBinDirFull(QWidget *parent, TableFactory makeTable)
    : FileViewDialog(parent)
{
    // Must come before initDialog, which is handed the form.
    ui.setupUi(this);
    initDialog(&ui, makeTable(this), makeTable(this));
}

// Null name lists count as empty.
void DlgFileViewBinDirFull::takePair(const QList<void *> &nodes, const QString &dirA,
                                     const QStringList *namesA, const QString &dirB,
                                     const QStringList *namesB)
{
    listNode = nodes;
    strDirA = dirA;
    strDirB = dirB;
    listNameA = namesA ? *namesA : QStringList();
    listNameB = namesB ? *namesB : QStringList();
    setEnabled(true);
    clearFields();
    // done(1) closes the dialog but does not leave the caller's fill, so the tables and fields are
    // still set for a missing folder.
    if (!isDir(strDirA) || !isDir(strDirB))
        done(1);
}

void DlgFileViewBinDirFull::setData(const QList<void *> &nodes, const QString &dirA,
                                    const QStringList *namesA, const QList<QByteArray> *md5A,
                                    const QString &dirB, const QStringList *namesB,
                                    const QList<QByteArray> *md5B)
{
    takePair(nodes, dirA, namesA, dirB, namesB);
    fillTables(md5A ? *md5A : QList<QByteArray>(), md5B ? *md5B : QList<QByteArray>(), true);
    fitButtonWidths();
    updateDirFields();
}

// Also resets the field colours, so that marks from the last pair do not stay on a cleared dialog.
void DlgFileViewBinDirFull::clearData()
{
    FileViewDialog::clearData();
    for (QWidget *f : ui.fields)
        setWidgetTextBaseColor(f, colorText, colorWhite);
}

// The cast is unchecked: each entry of ui.fields must be a QLineEdit, and field must be a valid
// index into it.
QString DlgFileViewBinDirFull::fieldText(int field) const
{
    return static_cast<QLineEdit *>(ui.fields[field])->text();
}

void DlgFileViewBinDirFull::clearFields()
{
    for (QWidget *f : ui.fields)
        static_cast<QLineEdit *>(f)->clear();
}

void DlgFileViewBinDirFull::updateDirFields()
{
    QLineEdit *const path[2] = {ui.editDpathOrgA, ui.editDpathOrgB};
    QLineEdit *const parent[2] = {ui.editDnamePA, ui.editDnamePB};
    QLineEdit *const own[2] = {ui.editDnameA, ui.editDnameB};
    QLineEdit *const own2[2] = {ui.editDname2A, ui.editDname2B};
    QString ownName[2], parentName[2];
    for (int side = 0; side < 2; ++side) {
        // "/a/b/c" gives the own name "c" and the parent "b"; "c" alone has an empty parent. split
        // returns at least one part even for an empty string, so last() is valid.
        const QStringList parts = dirOf(side).split(QLatin1Char('/'));
        ownName[side] = parts.last();
        parentName[side] = parts.size() > 1 ? parts.at(parts.size() - 2) : QString();
        path[side]->setText(dirOf(side));
        parent[side]->setText(parentName[side]);
        own[side]->setText(ownName[side]);
        own2[side]->setText(ownName[side]);
        // the fields show the start of long names
        for (QLineEdit *e : {path[side], parent[side], own[side], own2[side]})
            e->setCursorPosition(0);
    }
    // Colours both fields of a pair alike, white for equal text and the difference colour
    // otherwise.
    auto colour = [this](QLineEdit *a, QLineEdit *b, bool same) {
        for (QLineEdit *e : {a, b})
            setWidgetTextBaseColor(e, colorText, same ? colorWhite : colorPathDiff);
    };
    // Each level is compared on its own: "/x/2020" and "/y/2020" differ in path and parent, while
    // both own-name fields stay white.
    colour(path[0], path[1], strDirA == strDirB);
    colour(own[0], own[1], ownName[0] == ownName[1]);
    colour(own2[0], own2[1], ownName[0] == ownName[1]);
    colour(parent[0], parent[1], parentName[0] == parentName[1]);
}
