#pragma once
// The one image viewer of the program: a tool window that shows the two
// pictures of a pair side by side (A left, B right), from files or from the
// bytes of zip entries, zoomed, turned and mirrored per side, optionally with
// a difference row (difference picture and its overview), a table of file
// facts and a row of command buttons.
//
// Made by instance() on first use without a parent; the main window deletes
// it with destroyInstance() when it closes. It never edits a file: deletes and
// level changes go out as signals to whichever view connected them, and
// imagePath() names the file a delete of a side means, the one shown now.
//
// Each picture is decoded once, on a worker of the global thread pool, and
// shown when ready; every redraw, zoom, turn, mirror and difference works on
// that decoded copy (only "Redraw" reads the sources again). The turned,
// mirrored, matched and scaled pictures, the difference, its overview and the
// marked pictures of a double click are made on the viewer's own render
// thread (ViewerRenderer) and shown when ready; until then the window shows
// what it showed and answers. A newer request replaces an older one, and a
// decode or frame whose pair was replaced or emptied meanwhile is dropped.
// The GUI thread only makes pixmaps, fills the facts table and draws the
// view rectangle on the small overview.
#include "app/AuxZip.h"
#include "dialogs/DlgImageViewerBase.h"
#include "dialogs/ImageDiff.h"
#include "dialogs/ViewerImage.h"
#include "dialogs/ViewerRender.h"
#include "dialogs/ViewerRenderer.h"

#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

#include <optional>

class QAction;
class QActionGroup;
class QMenu;
class QSplitter;
class ScrollArea2;
class ScrollArea3;

class DlgImageViewer : public QDialog
{
    Q_OBJECT

public:
    static DlgImageViewer *instance();
    static void destroyInstance();

    // Shows a new pair. An entry with a name is the picture's source (its
    // bytes are decoded); an empty entry means the file at the path.
    void setImages(const QString &pathA, const QString &pathB, const ZipEntry &entryA,
                   const ZipEntry &entryB);
    // Replace one picture and keep the other.
    void setImageA(const QString &path, const ZipEntry &entry);
    void setImageB(const QString &path, const ZipEntry &entry);
    // Transforms, matches and shows both decoded pictures, on the render
    // thread; while a decode runs, its end does this.
    void redraw();
    // A picture of the current pair is still being decoded.
    bool isDecoding() const;
    // A picture is being decoded or a frame being made: what is shown is not
    // yet what was asked for last.
    bool isBusy() const;
    // false hides the command buttons whatever "Command Buttons" says; true
    // shows them again when the item is checked.
    void setCommandButtonsEnabled(bool enable);

    // The path shown on side 0 (A) or 1 (B), as the caller gave it; empty
    // once the viewer was emptied. A receiver of sigDeleteFile deletes this
    // file, not the one its own current pair has meanwhile.
    QString imagePath(int side) const;
    // The picture of that side comes from a zip entry.
    bool isZipImage(int side) const;

signals:
    void sigDeleteFile(int side);
    void sigEdgeLvUp();
    void sigEdgeLvDown();

public slots:
    void slotScrollStep(int h, int v);
    void on_btnDeleteLeft_clicked(bool checked);
    void on_btnDeleteRight_clicked(bool checked);
    void on_btnEdgeLvUp_clicked(bool checked);
    void on_btnEdgeLvDown_clicked(bool checked);
    void slot_slider_H(int value);
    void slot_slider_V(int value);
    void slotPopupMenuRedraw();
    void slotPopupCompImage();
    void slotPopupMenuZoomActGroup(QAction *action);
    void slotPopupMenuZoomRateGroup(QAction *action);
    void slotPopupMenuImageARotGroup(QAction *action);
    void slotPopupImageAMirrLR(bool on);
    void slotPopupImageAMirrUD(bool on);
    void slotPopupImageAReset();
    void slotPopupMenuImageBRotGroup(QAction *action);
    void slotPopupImageBMirrLR(bool on);
    void slotPopupImageBMirrUD(bool on);
    void slotPopupImageBReset();
    void slotPopupMenuDiffModeGroup(QAction *action);
    void slotPopupDeleteFile();
    void slotPopupFileInfo(bool on);
    void slotPopupCmdButton(bool on);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The overview follows the size of its area and the view rectangle the
    // size of the difference area, also when only the layout changed them
    // (the difference row shown, the table's share moved).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the viewer keeps of one picture.
    struct Side
    {
        QString strPath;
        ZipEntry ze;
        bool bZip = false;
        QImage imgLoaded; // as decoded, kept for every redraw
        QImage img;     // as loaded, turned, mirrored and matched
        bool bDecoding = false;
        quint64 nGeneration = 0; // counts the decodes started for this side
        int nRot = 0;   // 0, 90, 180, 270 clockwise
        bool bMirrLR = false;
        bool bMirrUD = false;
        QDateTime dt;
        qint64 nFileSize = 0;
        QSize sizeImg;  // as loaded
    };
    // The widgets and menu items of one side.
    struct SideUi
    {
        QLabel *label = nullptr;
        ScrollArea2 *area = nullptr;
        QActionGroup *grpRot = nullptr;
        QAction *actMirrLR = nullptr;
        QAction *actMirrUD = nullptr;
    };

    explicit DlgImageViewer(QWidget *parent = nullptr);
    ~DlgImageViewer() override;

    // construction (DlgImageViewer.cpp)
    void replaceScrollAreas();
    void buildSplitter();
    void initState();
    void restoreWindowGeometry();
    void saveWindowGeometry();
    void clearImages();

    // pictures (DlgImageViewer.cpp)
    void setSource(Side &side, const QString &path, const ZipEntry &entry);
    void decodeSides(bool a, bool b, bool scrollToFirstCell);
    void decodeSide(int index);
    void sideDecoded(int index, quint64 generation, ViewerImage::Loaded loaded);
    void dropSidePictures(Side &side);
    void dropDiffPictures();
    void readFacts(Side &side);
    void setImageSide(int index, const QString &path, const ZipEntry &entry);
    void refreshScrollRange();
    void scrollAllTo(const QPoint &p);

    // menu (DlgImageViewerMenu.cpp)
    void buildMenu();
    QMenu *buildSideMenu(const QString &title, SideUi &sideUi, const char *rotSlot,
                         const char *lrSlot, const char *udSlot, const char *resetSlot);
    void setRotation(Side &side, QAction *action);
    void setMirror(bool &mirror, bool on);
    void resetSide(Side &side);
    QWidget *frameWidgetAt(const QPoint &dialogPos) const;

    // frames (DlgImageViewerRender.cpp)
    ViewerRender::Request stateRequest() const;
    QSize overviewRoom() const;
    void requestFrame(const ViewerRender::Request &request);
    void dropFrames();
    void forgetShownSide(int index);
    void showFrame(const ViewerRender::Frame &frame);
    void afterFrame();
    void showDiffImage();
    void updateOverview();
    void stepToCell(const QPoint &cell);

    // difference row and file facts (DlgImageViewerDiff.cpp)
    void setCompImageVisible(bool show);
    void drawViewRect();
    void showFileInfoA();
    void showFileInfoB();
    void showFileInfo(int column, const Side &side);
    void colorInfoTable();

    static void trace(int marker);

    Ui::DlgImageViewerBase ui;
    Side sideA, sideB;
    SideUi uiA, uiB;
    bool bCompImage = false;
    QSize sizeComp{-1, -1};
    QImage imgDiff, imgDiffKeep, imgOverview;
    ScrollArea2 *saC = nullptr;
    ScrollArea3 *saD = nullptr;
    QSplitter *splitter = nullptr;

    QMenu *menuPopup = nullptr;
    QActionGroup *grpZoomMode = nullptr;
    QActionGroup *grpZoomRate = nullptr;
    QActionGroup *grpDiffMode = nullptr;
    QAction *actCompImage = nullptr;
    QAction *actDeleteFile = nullptr;
    QAction *actFileInfo = nullptr;
    QAction *actCmdButton = nullptr;

    bool bScrollToFirstCell = false; // after the decodes of a new pair
    bool bScrollToMark = false;      // after the frame of a double click
    std::optional<ViewerRender::Request> lastRequest; // the frame asked for last, since the pictures went
    ViewerRender::Frame frameShown; // the last frame shown, holding the pictures the labels show
    ZoomMode nZoomMode = ZoomMode::Normal;
    int nZoomRate = 1;
    double dZoom = 1.0;
    DiffMode nDiffMode = DiffMode::Xor;
    QList<QPoint> lDiffCell;
    QPoint ptMenu;

    static DlgImageViewer *s_instance;
    static int s_nStep; // the cell the next double click shows, one counter for the program

    // A child named "renderer"; last, so that it stops and waits for its
    // render before the rest goes.
    ViewerRenderer renderer;
};
