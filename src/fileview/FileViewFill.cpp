// The fill shared by the folder file views: names, sizes, dates, numbering
// marks, digest twins, list labels and the scroll position.
#include "fileview/FileViewDialog.h"

#include "app/AuxFile.h"
#include "app/AuxValue.h"
#include "core/SameFiles.h"
#include "dialogs/WidgetColor.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/FileViewForm.h"
#include "fileview/RenumberPlan.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScrollBar>

// Returns false and leaves size and time untouched when there are no facts to give, so the caller
// sets its own defaults. The row must be a valid index into namesOf(side).
bool FileViewDialog::fileFacts(int side, int row, qint64 *size, QDateTime *time)
{
    // A stand-in names no file: QFileInfo would encode it into the name of
    // the real file beside it and give that one's facts.
    const QString path = dirOf(side) + QLatin1Char('/') + namesOf(side).at(row);
    // A file that is not there (or a stand-in) has no size: its cells stay
    // empty rather than claim the 1 KB of the smallest file.
    const QFileInfo fi(AuxFile::isStandInPath(path) ? QString() : path);
    if (!fi.isFile())
        return false;
    *size = fi.size();
    *time = fi.lastModified();
    return true;
}

// Colours the name cells by their numbering state and lowers mark to the first marked row. The
// caller starts mark at the list size, meaning none: in a list of 5 whose first marked row is 2,
// it goes from 5 to 2. The name items must already be in the table, as they are used without a
// null test.
void FileViewDialog::markSequence(int side, int *mark)
{
    DFVBTableWidget *t = tableOf(side);
    const SeqCheck check = sequenceCheck(namesOf(side));
    for (int row = 0; row < check.marks.size(); ++row) {
        QTableWidgetItem *item = t->item(row, ColName);
        switch (check.marks.at(row)) {
        case SeqMark::None:
            // Continues the row loop, not just the switch, so an unmarked row never reaches the
            // qMin below and cannot become the scroll target.
            continue;
        case SeqMark::NotNumbered:
            setItemColor(item, colorWhite, colorSeqNone);
            item->setToolTip(trText("Not sequence number"));
            break;
        case SeqMark::Start0:
            setItemColor(item, colorText, colorSeqStart0);
            item->setToolTip(trText("Sequence number start 0"));
            break;
        case SeqMark::StartN:
            setItemColor(item, colorText, colorSeqStartN);
            item->setToolTip(trText("Sequence number start %1").arg(check.numbers.at(row)));
            break;
        case SeqMark::NotIncr:
            setItemColor(item, colorText, colorSeqNotIncr);
            item->setToolTip(trText("Not incr number from before line"));
            break;
        }
        *mark = qMin(*mark, row);
    }
}

void FileViewDialog::markTwinsOf(int side, const QList<TwinMark> &marks)
{
    DFVBTableWidget *t = tableOf(side);
    for (int row = 0; row < marks.size(); ++row) {
        const TwinMark &m = marks.at(row);
        // Leaves both twin columns of this row without items.
        if (m.kind == TwinMark::Empty)
            continue;
        // A link to the twin, or a second hard link of it, is no copy.
        const bool oneFile = m.kind == TwinMark::Single && row < namesOf(side).size() &&
                             sameFile(dirOf(side) + QLatin1Char('/') + namesOf(side).at(row),
                                      dirOf(1 - side) + QLatin1Char('/') + m.strAnother);
        // Multi also shows 1 here; its colour and tooltip below set it apart from Single.
        auto *simV = new QTableWidgetItem(m.kind == TwinMark::OnlyOne ? QStringLiteral("--")
                                          : oneFile                   ? trText("same file")
                                                                      : QStringLiteral("1"));
        if (oneFile)
            simV->setToolTip(trText("The same file: a link, or a second hard link"));
        // The table takes ownership of the item, but simV stays valid for the colour and tooltip
        // set below.
        t->setItem(row, ColSimV, simV);
        t->setItem(row, ColAnother, new QTableWidgetItem(m.strAnother));
        if (m.kind == TwinMark::OnlyOne) {
            setItemColor(simV, colorWhite, colorOnlyOneSide);
            simV->setToolTip(side == 0 ? trText("Exist only left side") : trText("Exist only right side"));
        } else if (m.kind == TwinMark::Multi) {
            setItemColor(simV, colorWhite, colorMultiTwin);
            simV->setToolTip(trText("Left : Right = %1 : %2").arg(m.nCountA).arg(m.nCountB));
        }
    }
}

void FileViewDialog::fillTables(const QList<QByteArray> &md5A, const QList<QByteArray> &md5B,
                                bool markTwins)
{
    qint64 total[2] = {0, 0};
    // The list size is one past the last row and stands for no marked row.
    int mark[2] = {int(listNameA.size()), int(listNameB.size())};
    for (int side = 0; side < 2; ++side) {
        DFVBTableWidget *t = tableOf(side);
        const QStringList &names = namesOf(side);
        // Drops the items of the previous fill but keeps the headers. Rows skipped below for lack
        // of facts would otherwise still show an old size and date.
        t->clearContents();
        t->setRowCount(names.size());
        for (int row = 0; row < names.size(); ++row) {
            t->setItem(row, ColName, new QTableWidgetItem(names.at(row)));
            qint64 size = 0;
            QDateTime time;
            if (!fileFacts(side, row, &size, &time))
                continue;
            // Sums exact bytes, not the KB shown in the cell, so the totals compared below differ
            // even when the rounded sizes agree.
            total[side] += size;
            auto *sizeItem = new QTableWidgetItem(QString::number(sizeInKB(size)));
            sizeItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(row, ColSize, sizeItem);
            t->setItem(row, ColDate, new QTableWidgetItem(
                                         time.isValid() ? time.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
                                                        : QString()));
        }
        if (fitsColumnsOnFill())
            t->resizeColumnsToContents();
        t->resizeRowsToContents();
    }
    // Runs after both tables are filled, because it colours the name items created above.
    markSequence(0, &mark[0]);
    markSequence(1, &mark[1]);

    if (markTwins) {
        const TwinMarks twins = pairDigests(listNameA, md5A, listNameB, md5B);
        markTwinsOf(0, twins.a);
        markTwinsOf(1, twins.b);
        // A twin row on either side overrides the numbering marks of both. With numbering marks 2
        // and 4, firstA 7, firstB -1 and 10 names in B, the marks become 7 and 10, so B's
        // numbering no longer counts.
        if (twins.firstA >= 0 || twins.firstB >= 0) {
            mark[0] = twins.firstA >= 0 ? twins.firstA : int(listNameA.size());
            mark[1] = twins.firstB >= 0 ? twins.firstB : int(listNameB.size());
        }
    }

    if (listNameA.size() != listNameB.size()) {
        setWidgetColor(pForm->lblFileListA, colorText, colorCountDiff);
        setWidgetColor(pForm->lblFileListB, colorText, colorCountDiff);
    } else {
        resetWidgetColor(pForm->lblFileListA);
        resetWidgetColor(pForm->lblFileListB);
    }
    // The byte totals are added to the labels only when they differ; differing file counts show
    // through the colours above.
    if (total[0] == total[1]) {
        pForm->lblFileListA->setText(trText("FileListA : %1 file(s)").arg(listNameA.size()));
        pForm->lblFileListB->setText(trText("FileListB : %1 file(s)").arg(listNameB.size()));
    } else {
        pForm->lblFileListA->setText(trText("FileListA : %1 file(s), %2 byte")
                                         .arg(listNameA.size())
                                         .arg(numberWithSeparators(total[0])));
        pForm->lblFileListB->setText(trText("FileListB : %1 file(s), %2 byte")
                                         .arg(listNameB.size())
                                         .arg(numberWithSeparators(total[1])));
    }
    scrollTables(mark[0], mark[1]);
}

void FileViewDialog::scrollTables(int markA, int markB)
{
    // One target row serves both tables, which keeps their rows level with each other.
    const int target = scrollTargetRow(markA, listNameA.size(), markB, listNameB.size());
    for (DFVBTableWidget *t : {tableA, tableB}) {
        // EnsureVisible scrolls no further than needed. Coming from the bottom, a row above the
        // view therefore ends up at its top with the following rows below it. A table too short to
        // have the target row simply stays at its end.
        t->scrollToBottom();
        if (QTableWidgetItem *item = t->item(target, ColName))
            t->scrollToItem(item, QAbstractItemView::EnsureVisible);
    }
}

QString FileViewDialog::currentFileName(DFVBTableWidget *table) const
{
    // The current cell may lie in any column; the name is read from the name column of its row. An
    // empty result means there is no current cell or no name item, and the callers in the edits
    // test for it.
    QTableWidgetItem *cur = table->currentItem();
    if (!cur)
        return QString();
    QTableWidgetItem *name = table->item(cur->row(), ColName);
    return name ? name->text() : QString();
}

QStringList FileViewDialog::selectedFileNames(DFVBTableWidget *table) const
{
    // selectedItems() returns cells, so a row with three selected cells comes up three times; it
    // is kept once, at its first appearance.
    QList<int> rows;
    for (QTableWidgetItem *item : table->selectedItems())
        if (!rows.contains(item->row()))
            rows.append(item->row());
    QStringList names;
    for (int row : rows)
        if (QTableWidgetItem *name = table->item(row, ColName))
            names.append(name->text());
    return names;
}
