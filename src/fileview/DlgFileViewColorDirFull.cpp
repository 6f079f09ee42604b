#include "fileview/DlgFileViewColorDirFull.h"

#include "app/AuxValue.h"
#include "core/SimText.h"
#include "dialogs/WidgetColor.h"
#include "fileview/ColorFilePairing.h"
#include "fileview/DFVBTableWidget.h"

#include <QFileInfo>

namespace {

DFVBTableWidget *colourTable(QWidget *parent) { return new DFVCTableWidget(parent); }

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

} // namespace

DlgFileViewColorDirFull::DlgFileViewColorDirFull(QWidget *parent)
    : DlgFileViewBinDirFull(parent, &colourTable)
{
}

void DlgFileViewColorDirFull::setData(const QList<void *> &nodes, const QString &dirA,
                                      const QStringList *namesA, const QList<FeatureColor> *featuresA,
                                      const QString &dirB, const QStringList *namesB,
                                      const QList<FeatureColor> *featuresB)
{
    takePair(nodes, dirA, namesA, dirB, namesB);
    fillTables({}, {}, false);
    showPairs(featuresA ? *featuresA : QList<FeatureColor>(), featuresB ? *featuresB : QList<FeatureColor>());
    fitButtonWidths();
    updateDirFields();
}

void DlgFileViewColorDirFull::showPairs(const QList<FeatureColor> &featuresA,
                                        const QList<FeatureColor> &featuresB)
{
    // Rows beyond a name list have no cells to mark.
    const QList<FeatureColor> fa = featuresA.mid(0, listNameA.size());
    const QList<FeatureColor> fb = featuresB.mid(0, listNameB.size());
    const QList<ColorFilePair> pairs = pairByColour(fa, fb);
    QList<bool> pairedA(fa.size(), false), pairedB(fb.size(), false);
    for (const ColorFilePair &p : pairs) {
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
        const qint64 sizeA = QFileInfo(strDirA + "/" + listNameA.at(p.a)).size();
        const qint64 sizeB = QFileInfo(strDirB + "/" + listNameB.at(p.b)).size();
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

void DlgFileViewColorDirFull::colourOrder(QTableWidgetItem *cellA, QTableWidgetItem *cellB, int order)
{
    if (order == 0)
        return;
    setItemColor(cellA, kMarkText, order < 0 ? kLower : kHigher);
    setItemColor(cellB, kMarkText, order < 0 ? kHigher : kLower);
}
