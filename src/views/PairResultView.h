#pragma once
// What every result view shares beneath its family: the pair table (the form,
// its model and its scroll bar), the header state, column visibility, the
// table-sort lock while threads run, and the thumbnails of the visible rows.
// A family view adds its collection, its row rules and its operations.
//
// Thumbnails: only rows on screen ask for pictures, when the mouse is
// released on the scroll bar, the current cell changes, the sort changes or
// rows arrive, and shortly after the table's viewport grew; each pass first
// drops what is still waiting from the last one. Pictures are decoded on the
// loader's threads and made pixmaps here.
//
// Busy: while the view waits for a load or save thread (or shows a dialog in
// the middle of an operation) it is busy; operations that would read the
// collection or change the table then do nothing (see isBusy()).
#include "views/Frm.h"
#include "views/PairTableModel.h"
#include "views/ResultTableForm.h"

#include <QImage>
#include <QPointer>

class QAction;
class QTableView;
class ResultVScrollBar;
class ShownSectionWidths;
class QTimer;
class ThreadFrmImage;

class PairResultView : public Frm
{
    Q_OBJECT
public:
    explicit PairResultView(QWidget *parent = nullptr);
    // Stops the thumbnail loader and waits for it.
    ~PairResultView() override;

    void applyViewSetting() override;
    void saveTableState() override;

    QTableView *table() const { return ui.table; }
    PairTableModel *model() const { return pModel; }
    ThreadFrmImage *getThreadFrmImage();
    ThreadFrmImage *threadFrmImage() const { return pThreadFrmImage; }
    bool isBusy() const { return bBusy; }
    bool isSortLocked() const { return bSortLocked; }
    bool thumbnailsOn() const { return bThumb; }
    QSize thumbnailSize() const { return QSize(nThumbW, nThumbH); }

public slots:
    bool slotIsEdit() override;
    void slotSelectAll() override;
    void slotViewResizeRC(bool bforce = false) override;
    void slotReThumb() override;
    void slotViewThumb(bool bval) override;
    void slotViewThumbSize(int sizeW, int sizeH) override;
    void slotPopupViewColumnThumbNA(bool bval) override;
    void slotPopupViewColumnNameNA(bool bval) override;
    void slotPopupViewColumnLevelNA(bool bval) override;
    void slotPopupViewColumnThumbNB(bool bval) override;
    void slotPopupViewColumnNameNB(bool bval) override;
    void slotPopupViewColumnLevelNB(bool bval) override;
    void slotPopupViewColumnNameE(bool bval) override;
    void slotPopupViewColumnLevelE(bool bval) override;
    void lockTableSortForThread() override;
    void unlockTableSortForThread() override;
    void setTableSortingDisable() override;
    void setTableSortingEnable() override;
    void slotTableVScrollValueChanged(int) override;
    virtual void slotPopupTableSortable(bool on);
    void slotTableVScrollReleased();
    void slotTableHeaderSortIndicatorChanged(int section, Qt::SortOrder order);
    void slotTrFrmImageEnd();
    void slotTrFrmImageSetImage(QString key, QImage image);

protected:
    // The viewport grown: the rows it brought on screen ask for pictures.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Builds the table: the family's headers, kind colours and scroll bar
    // (the table takes the bar). Call once from the family's constructor.
    void setupTable(const QStringList &headers, SimKindStyleFn kindStyle, ResultVScrollBar *bar);
    void setSortableAction(QAction *act) { actSortable = act; }
    // Empties the table without asking for pictures; reads the thumbnail
    // flag and size again.
    void resetTable();
    // The rows from first to last on screen (-1, -1 when none).
    void visibleRows(int *first, int *last) const;
    void setBusy(bool busy) { bBusy = busy; }
    // Stops a thread of the view, waits for its end, deletes it and clears
    // the pointer; nothing of it reaches the view any more.
    template <class T>
    void finishThread(T *&thread)
    {
        if (!thread)
            return;
        thread->disconnect(this);
        thread->slotStop();
        thread->wait();
        delete thread;
        thread = nullptr;
    }
    // Whether a thumbnail cell asks for the side's file (it exists). A
    // family can look into its archives here; the default asks for files.
    virtual void requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side);
    // The item path whose rows show the picture answered under key (the
    // key itself by default; a folder's picture is one of its files).
    virtual QString thumbnailOwner(const QString &key) const { return key; }

    Ui_FrmResultBase ui;
    PairTableModel *pModel = nullptr;
    ResultVScrollBar *pVScrollBar = nullptr;
    bool bThumb = false;
    int nThumbW = -1;
    int nThumbH = -1;
    ThreadFrmImage *pThreadFrmImage = nullptr;
    bool bSortLocked = false;
    bool bSortOn = false;
    int nSortSection = -1;
    Qt::SortOrder nSortOrder = Qt::AscendingOrder;
    QPointer<QAction> actSortable;
    // Hidden columns are stored in TABLE_STATE with these widths.
    ShownSectionWidths *pShownWidths = nullptr;
    // Asks for the pictures of the rows on screen once a resize settled.
    QTimer *pResizeThumbs = nullptr;

private:
    void setColumnShown(int column, int settingKey, bool on);
    void afterThumbToggle();
    void applyRowHeight();

    bool bBusy = false;
};
