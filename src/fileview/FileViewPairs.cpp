// What the fingerprint-paired folder file views show of their pairs: SimV and
// Another per paired row, the larger/newer and smaller/older file of each
// pair, and "--" for the rows left without a partner.
#include "fileview/FileViewDialog.h"

#include "app/AuxValue.h"
#include "core/SimText.h"
#include "dialogs/WidgetColor.h"
#include "fileview/DFVBTableWidget.h"
#include "fileview/FeatureFilePairing.h"

#include <QDateTime>

namespace {

const QColor kMarkText("#000000");
const QColor kLower("#ffa0a0");  // the smaller or the earlier file of a pair
const QColor kHigher("#a0a0ff"); // the larger or the later one

// The cell, made empty when the fill left none (a vanished file).
QTableWidgetItem *cellAt(QTableWidget *t, int row, int col)
{
    QTableWidgetItem *item = t->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, col, item);
    }
    return item;
}

// order < 0: A is the smaller or earlier (red, B blue); > 0 the reverse.
void colourOrder(QTableWidgetItem *cellA, QTableWidgetItem *cellB, int order)
{
    if (order == 0)
        return;
    setItemColor(cellA, kMarkText, order < 0 ? kLower : kHigher);
    setItemColor(cellB, kMarkText, order < 0 ? kHigher : kLower);
}

} // namespace

void FileViewDialog::showFilePairs(const QList<FilePair> &pairs, int nA, int nB)
{
    QList<bool> pairedA(nA, false), pairedB(nB, false);
    for (const FilePair &p : pairs) {
        pairedA[p.a] = true;
        pairedB[p.b] = true;
        const QString text = QString::fromLatin1(simValueText(p.s));
        const QColor hue = hueColor(p.s);
        for (int side = 0; side < 2; ++side) {
            const int row = side == 0 ? p.a : p.b;
            auto *simV = new QTableWidgetItem(text);
            setItemColor(simV, colorText, hue);
            tableOf(side)->setItem(row, ColSimV, simV);
            auto *another = new QTableWidgetItem(side == 0 ? listNameB.at(p.b) : listNameA.at(p.a));
            if (p.a != p.b)
                setItemColor(another, colorText, colorPathDiff);
            tableOf(side)->setItem(row, ColAnother, another);
        }
        // sizes and dates only where the fill shows them
        qint64 sizeA = 0, sizeB = 0;
        QDateTime timeA, timeB;
        if (!fileFacts(0, p.a, &sizeA, &timeA) || !fileFacts(1, p.b, &sizeB, &timeB))
            continue;
        colourOrder(cellAt(tableA, p.a, ColSize), cellAt(tableB, p.b, ColSize),
                    sizeA < sizeB ? -1 : sizeA > sizeB ? 1 : 0);
        // "yyyy/MM/dd hh:mm:ss" texts order like the times they show.
        const int dates = QString::compare(cellAt(tableA, p.a, ColDate)->text(),
                                           cellAt(tableB, p.b, ColDate)->text());
        colourOrder(cellAt(tableA, p.a, ColDate), cellAt(tableB, p.b, ColDate), dates < 0 ? -1 : dates > 0 ? 1 : 0);
    }
    for (int side = 0; side < 2; ++side) {
        const QList<bool> &paired = side == 0 ? pairedA : pairedB;
        for (int row = 0; row < paired.size(); ++row)
            if (!paired.at(row))
                tableOf(side)->setItem(row, ColSimV, new QTableWidgetItem(QStringLiteral("--")));
    }
}
