// The viewer's difference row (difference picture, overview, view
// rectangle, steps through the differing cells) and its file-facts table.
#include "dialogs/DlgImageViewer.h"

#include "app/AuxPath.h"
#include "app/AuxValue.h"
#include "dialogs/ViewerScrollArea.h"
#include "dialogs/ViewerTexts.h"
#include "dialogs/WidgetColor.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidgetItem>

namespace {

// Year first and zero padded, so that comparing two such texts as strings, as colorInfoTable()
// does, also orders them by time.
const char kDateFormat[] = "yyyy/MM/dd hh:mm:ss";

// These values index the table rows, the texts in showFileInfo() and the orders in
// colorInfoTable(); all three must keep this order.
enum InfoRow { RowPath = 0, RowName, RowDate, RowFileSize, RowImageSize };

// -1, 0 or 1 as a is smaller than, equal to or larger than b.
template <typename T> int order(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

void DlgImageViewer::setCompImageVisible(bool show)
{
    bCompImage = show;
    saC->setVisible(show);
    saD->setVisible(show);
    QScrollArea *a = ui.scrollAreaA, *b = ui.scrollAreaB;
    const int width = (a->width() + b->width()) / 2;
    if (show) {
        // Evens out the two rows only when they differ by more than 5 pixels: heights 400 and 100
        // become 250 each.
        if (qAbs(a->height() - saC->height()) > 5) {
            const QSize half(width, (a->height() + saC->height()) / 2);
            for (QScrollArea *area : {a, b, static_cast<QScrollArea *>(saC), static_cast<QScrollArea *>(saD)})
                area->resize(half);
        }
    } else {
        // A hidden widget keeps its last size, so the height of the difference row can still be
        // added to the upper one.
        const QSize whole(width, a->height() + saC->height());
        a->resize(whole);
        b->resize(whole);
    }
}

void DlgImageViewer::drawViewRect()
{
    if (imgOverview.isNull() || imgDiff.isNull())
        return;
    // Converts scroll positions in the zoomed difference picture to overview pixels. With a
    // difference 1000 wide, an overview 200 wide and zoom 2, r is 0.1, so a scroll value of 500
    // lands at 50. The zoom comes from the frame shown, since a newer one may be asked for but not
    // yet visible.
    const double r = double(imgOverview.width()) / imgDiff.width() / frameShown.request.zoom;
    const QPoint topLeft = ViewerImage::zoomedPoint(
        QPoint(saC->horizontalScrollBar()->value(), saC->verticalScrollBar()->value()), r);
    const QSize size = ViewerImage::zoomedSize(saC->size(), r);
    ui.labelD->setPixmap(QPixmap::fromImage(ViewerImage::markedImage(imgOverview, topLeft, size)));
}

void DlgImageViewer::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // While a frame is being made the cells shown are not those of the
    // pictures asked for.
    if (lDiffCell.isEmpty() || isBusy())
        return;
    // The counter outlives a pair, so it can lie past the end of a shorter list; it then starts
    // over. Three cells are shown as 0, 1, 2, 0.
    if (s_nStep >= lDiffCell.size() || s_nStep < 0)
        s_nStep = 0;
    stepToCell(lDiffCell.at(s_nStep));
    ++s_nStep;
}

void DlgImageViewer::showFileInfoA() { showFileInfo(0, sideA); }
void DlgImageViewer::showFileInfoB() { showFileInfo(1, sideB); }

void DlgImageViewer::showFileInfo(int column, const Side &side)
{
    QTableWidget *table = ui.infoTable;
    // In the order of InfoRow; an invalid date leaves its cell empty.
    const QString texts[] = {side.strPath, lastPathComponent(side.strPath),
                             side.dt.isValid() ? side.dt.toString(QLatin1String(kDateFormat)) : QString(),
                             numberWithSeparators(side.nFileSize),
                             QStringLiteral("%1 x %2").arg(side.sizeImg.width()).arg(side.sizeImg.height())};
    for (int row = RowPath; row <= RowImageSize; ++row) {
        auto *item = new QTableWidgetItem(texts[row]);
        item->setTextAlignment(row == RowPath ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                              : Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        // The table owns the item and deletes the one it replaces.
        table->setItem(row, column, item);
    }
    table->resizeRowsToContents();
}

// Needs both columns filled by showFileInfo() first, as the items are used without a null check.
void DlgImageViewer::colorInfoTable()
{
    const QTableWidget *table = ui.infoTable;
    // File sizes are compared as numbers, because as text "1000" sorts before "999". Picture sizes
    // compare by pixel count, so 100 x 50 equals 50 x 100; 64 bits keep 50000 x 50000 from
    // overflowing. The leading 0 only fills the slot of RowPath.
    const int orders[] = {
        0, order(table->item(RowName, 0)->text(), table->item(RowName, 1)->text()),
        order(table->item(RowDate, 0)->text(), table->item(RowDate, 1)->text()),
        order(sideA.nFileSize, sideB.nFileSize),
        order(qint64(sideA.sizeImg.width()) * sideA.sizeImg.height(),
              qint64(sideB.sizeImg.width()) * sideB.sizeImg.height())};
    const QColor smaller(QStringLiteral("#ffa0a0")), larger(QStringLiteral("#a0a0ff")),
        equal(QStringLiteral("#ffffff")), text(QStringLiteral("#000000"));
    for (int row = RowName; row <= RowImageSize; ++row) {
        // A negative order means A is smaller, so B gets the opposite colour; an empty date counts
        // as smaller than a filled one.
        const int o = orders[row];
        setItemColor(table->item(row, 0), text, o == 0 ? equal : (o < 0 ? smaller : larger));
        setItemColor(table->item(row, 1), text, o == 0 ? equal : (o < 0 ? larger : smaller));
    }
}
