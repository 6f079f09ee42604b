/*
 * Shows two groups side by side, each a folder or a zip archive, and answers each request about a
 * side either through the base dialog or from the archive's entries. A fill begins with
 * takeGroups, which sets the archive flags, and ends with finishGroups, which enables the actions
 * those flags permit. Tables address files by row, and a row is a position in the side's name
 * list, so entries are used only after a check of their length or name.
 */
#include "fileview/GroupFileViewDialog.h"

#include "app/AuxPath.h"
#include "app/AuxText.h"
#include "app/IniMng.h"
#include "core/ItemReader.h"
#include "core/Sampling.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/PushButtonExt.h"
#include "tableview/ThreadFrmImage.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>

// Only the pointer of context is kept, so the text must outlive the dialog, as a string literal
// does.
GroupFileViewDialog::GroupFileViewDialog(QWidget *parent, TableFactory makeTable, const char *context)
    : FileViewDialog(parent), pContext(context)
{
    ui.setupUi(this);
    pDeleteABButton = new PushButtonExt(this);
    pDeleteABButton->setObjectName(QStringLiteral("pDeleteABButton"));
    pDeleteABButton->setText(ui.deleteABButton->text());
    pDeleteABButton->setSizePolicy(ui.deleteABButton->sizePolicy());
    // The new button takes over the top place in the layout. The form's button is hidden and not
    // deleted, so ui.deleteABButton stays a valid pointer.
    ui.verticalLayout_2->removeWidget(ui.deleteABButton);
    ui.verticalLayout_2->insertWidget(0, pDeleteABButton);
    ui.deleteABButton->hide();
    connect(pDeleteABButton, &PushButtonExt::sig_clickL, this, &GroupFileViewDialog::slot_deleteABButton_clickL);
    connect(pDeleteABButton, &PushButtonExt::sig_clickR, this, &GroupFileViewDialog::slot_deleteABButton_clickR);
    // C++ leaves open which of the two makeTable calls runs first, so the factory must not depend
    // on the order.
    initDialog(&ui, makeTable(this), makeTable(this));
}

QString GroupFileViewDialog::trText(const char *text) const
{
    return QCoreApplication::translate(pContext, text);
}

// Fills the entries but leaves the names alone, which is why viewSource compares names before it
// trusts a row.
void GroupFileViewDialog::readArchive(int side)
{
    // Names, sizes and times only: a member is read when it is hashed or viewed.
    QList<ZipEntry> &entries = side == 0 ? listZipEntryA : listZipEntryB;
    zipEntryInfoList(dirOf(side), &entries, true, true);
}

void GroupFileViewDialog::takeGroups(const QList<void *> &nodes, const QString &pathA,
                                     const QStringList *namesA, const QString &pathB,
                                     const QStringList *namesB)
{
    listNode = nodes;
    strDirA = pathA;
    strDirB = pathB;
    listNameA = namesA ? *namesA : QStringList();
    listNameB = namesB ? *namesB : QStringList();
    // Entries of the previous pair must go, or fileFacts would show their sizes beside the new
    // names.
    listZipEntryA.clear();
    listZipEntryB.clear();
    // Both tests are needed: a folder whose name ends in "zip" is still treated as a folder.
    bZipA = isFile(strDirA) && hasSuffix(strDirA, QStringLiteral("zip"));
    bZipB = isFile(strDirB) && hasSuffix(strDirB, QStringLiteral("zip"));
    setEnabled(true);
    clearFields();
    if (!QFileInfo::exists(strDirA) || !QFileInfo::exists(strDirB))
        done(1);
}

void GroupFileViewDialog::listGroupEntries(const QString &archive, QList<ZipEntry> *entries, QStringList *names)
{
    entries->clear();
    names->clear();
    // Whatever a failed listing left behind is dropped, so entries and names have the same length
    // and row i means the same member in both.
    if (!zipGroupEntries(archive, entries))
        entries->clear();
    for (const ZipEntry &e : std::as_const(*entries))
        names->append(e.strName);
}

bool GroupFileViewDialog::carriesFingerprint(const QString &name) { return ItemReader::carriesFingerprint(name); }

void GroupFileViewDialog::finishGroups()
{
    // A move needs a folder at both ends, while the table actions depend on their own side alone.
    // With a folder in A and an archive in B, both move buttons are off, but renaming still works
    // in A.
    const bool folders = !bZipA && !bZipB;
    ui.moveFileRight->setEnabled(folders);
    ui.moveFileLeft->setEnabled(folders);
    for (int side = 0; side < 2; ++side) {
        DFVBTableWidget *t = tableOf(side);
        const bool files = !isArchiveSide(side);
        t->actRename->setEnabled(files);
        t->actDelete->setEnabled(files);
        t->actRenumber->setEnabled(files);
        t->actView->setEnabled(true);
    }
    fitButtonWidths();
    setPathHtml();
}

// Archive rows are matched by position alone, which relies on the entries standing in the order of
// the names; takeListed sets both together. On false, size and time of an archive row are left
// untouched.
bool GroupFileViewDialog::fileFacts(int side, int row, qint64 *size, QDateTime *time)
{
    if (!bFileInfoDetail)
        return false;
    if (!isArchiveSide(side))
        return FileViewDialog::fileFacts(side, row, size, time);
    const QList<ZipEntry> &entries = side == 0 ? listZipEntryA : listZipEntryB;
    // not read, not listed yet, or a stand-in: no size to show
    if (row >= entries.size() || entries.at(row).nIndex < 0)
        return false;
    *size = entries.at(row).uSize;
    *time = entries.at(row).dtTime;
    return true;
}

QString GroupFileViewDialog::viewSource(int side, int row, ZipEntry *entry)
{
    if (!isArchiveSide(side))
        return FileViewDialog::viewSource(side, row, entry);
    *entry = ZipEntry();
    QList<ZipEntry> &entries = side == 0 ? listZipEntryA : listZipEntryB;
    // Without "File Info Detail" the fill lists nothing, so the archive is listed at the first
    // view, on the calling thread and under a wait cursor. If that gives no entries, the next view
    // tries again.
    if (entries.isEmpty()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        readArchive(side);
        QApplication::restoreOverrideCursor();
    }
    // value() gives an empty string for a row out of range, which ends in an empty result.
    const QString name = namesOf(side).value(row);
    if (name.isEmpty())
        return QString();
    // the entry whose name the row shows (a lazily read list holds every entry)
    int at = row < entries.size() && entries.at(row).strName == name ? row : -1;
    // Runs only when the row's own entry has another name, and stops at the first match.
    for (int i = 0; at < 0 && i < entries.size(); ++i)
        if (entries.at(i).strName == name)
            at = i;
    // only the member shown is read; one that cannot be read is shown as missing
    if (at >= 0)
        zipReadMembers(dirOf(side), entries, {at}, [&](int, const QByteArray &bytes) {
            *entry = entries.at(at);
            // The bytes go into the caller's copy, so the held list does not grow with each
            // picture viewed.
            entry->baData = bytes;
        });
    return name;
}

// The row must exist: at() has no fallback for a bad index, unlike the value() in viewSource.
void GroupFileViewDialog::requestThumb(int side, int row)
{
    if (isArchiveSide(side))
        getThreadFrmImage()->addZipEntry(dirOf(side), namesOf(side).at(row));
    else
        FileViewDialog::requestThumb(side, row);
}

QList<QPushButton *> GroupFileViewDialog::smallButtons() const
{
    QList<QPushButton *> buttons = FileViewDialog::smallButtons();
    // The index counts in the base class's list, which must hold at least six buttons; reordering
    // that list shifts this button's neighbours.
    buttons.insert(6, pDeleteABButton);
    return buttons;
}

void GroupFileViewDialog::fitFieldHeights()
{
    // One text line plus 3 pixels: a font height of 16 gives a limit of 19. It is worked out anew
    // on each call, so it follows a changed application font.
    const int h = QFontMetrics(QApplication::font()).height() + 3;
    for (QWidget *f : ui.fields)
        f->setMaximumHeight(h);
}

// The cast is unchecked here and in clearFields, so every widget in ui.fields must be a QTextEdit.
QString GroupFileViewDialog::fieldText(int field) const
{
    return static_cast<QTextEdit *>(ui.fields[field])->toPlainText();
}

void GroupFileViewDialog::clearFields()
{
    for (QWidget *f : ui.fields)
        static_cast<QTextEdit *>(f)->clear();
}

void GroupFileViewDialog::setPathHtml()
{
    fitFieldHeights();
    const QString head = IniMng::getString(COMP_EMP_HEAD);
    const QString tail = IniMng::getString(COMP_EMP_TAIL);
    QString path[2] = {strDirA, strDirB}, parent[2], own[2];
    for (int side = 0; side < 2; ++side) {
        // "D:/pics/cats" gives own "cats" and parent "pics"; a path without a slash has an empty
        // parent.
        const QStringList parts = dirOf(side).split(QLatin1Char('/'));
        own[side] = parts.last();
        parent[side] = parts.size() > 1 ? parts.at(parts.size() - 2) : QString();
    }
    // each piece is escaped; only head and tail are markup
    emphasizeDifference(path[0], path[1], head, tail);
    emphasizeDifference(parent[0], parent[1], head, tail);
    emphasizeDifference(own[0], own[1], head, tail);
    // white-space:pre keeps runs of blanks in names, which HTML would otherwise fold into one.
    auto html = [](const QString &text) {
        return QStringLiteral("<html><body><span style=\"font-family:monospace; white-space:pre;\">")
               + text + QStringLiteral("</span></body></html>");
    };
    ui.teditDpathOrgA->setHtml(html(path[0]));
    ui.teditDnamePA->setHtml(html(parent[0]));
    ui.teditDnameA->setHtml(html(own[0]));
    ui.teditDname2A->setHtml(html(own[0]));
    ui.teditDpathOrgB->setHtml(html(path[1]));
    ui.teditDnamePB->setHtml(html(parent[1]));
    ui.teditDnameB->setHtml(html(own[1]));
    ui.teditDname2B->setHtml(html(own[1]));
}

void GroupFileViewDialog::clearData()
{
    // The flags are reset before the base class clears, so isArchiveSide already answers false
    // while it runs.
    bZipA = bZipB = false;
    listZipEntryA.clear();
    listZipEntryB.clear();
    FileViewDialog::clearData();
}

// One button serves both sides: a left press runs the handler for A, a right press the one for B.
void GroupFileViewDialog::slot_deleteABButton_clickL() { on_deleteDirAButton_clicked(false); }
void GroupFileViewDialog::slot_deleteABButton_clickR() { on_deleteDirBButton_clicked(false); }

void GroupFileViewDialog::contextMenuEvent(QContextMenuEvent *event)
{
    // A right press here already acts on side B, so the base class's context menu handling must
    // not run as well.
    if (childAt(event->pos()) == pDeleteABButton) {
        event->ignore();
        return;
    }
    FileViewDialog::contextMenuEvent(event);
}
