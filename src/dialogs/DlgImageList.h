#pragma once
// The image list browser: a window that browses the image files of one
// folder and its sub-folders, a list of the files on the left (names,
// thumbnails or both) and one picture at a time on the right, zoomed and
// turned, paged by buttons, mouse clicks or the wheel, sorted by name or by
// number. A folder or file dropped on it is opened.
//
// One browser for the program, made by instance() without a parent and kept
// until the main window closes and calls destroyInstance(). The folder
// categoriser opens it with setFolder(folder, QString()) and then shows,
// raises and activates it. Its view settings live in IniMng (ids 248..261),
// read once at construction (kept inside their lists) and written at every
// hide.
//
// Thumbnails come from a ThreadImgListImage; the shown picture is decoded,
// turned and scaled on a pooled worker, so no decoding runs on the GUI
// thread. At most one loader runs; replacing it stops it and waits for its
// end (prompt: a loader ends within one picture's decoding). Pictures are
// matched to rows by path, so late ones land on the right row or nowhere.
#include "dialogs/DlgImageListBase.h"
#include "dialogs/ImageListPicture.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QSplitter;
class QUrl;
class ScrollAreaDIL;
class ThreadImgListImage;

class DlgImageList : public QDialog
{
    Q_OBJECT

public:
    static DlgImageList *instance();
    // Stops the loader, waits for it and for the picture in work, deletes
    // the browser.
    static void destroyInstance();

    // Shows the image files of folder; currentFile (a full path, may be
    // empty) is shown first when it is among them. Does not show the window.
    void setFolder(const QString &folder, const QString &currentFile);
    // One local folder or file, as a drop gives it.
    void openDroppedUrls(const QList<QUrl> &urls);

    // What the window shows, for its owner and tests.
    QString folder() const { return strDir; }
    const QStringList &files() const { return listFile; }
    int current() const { return nCurrent; }
    int zoomType() const { return nZoomType; }
    int rotation() const { return nRotAngle; }
    float wheelSensitive() const { return fWheelSensitive; }
    const QImage &shownImage() const { return imgView; }
    bool isRendering() const;
    ThreadImgListImage *loader() const { return pThread; }
    ScrollAreaDIL *imageArea() const { return pScrollArea; }
    QSplitter *splitter() const { return pSplitter; }
    QMenu *menu() const { return pMenu; }
    const Ui::DlgImageListBase &form() const { return ui; }

    // The rate input: by default Qt's number dialog; a test answers instead.
    // Gets the current rate, returns false on cancel.
    std::function<bool(QWidget *parent, double current, double *rate)> askRate;

public slots:
    void on_cmbList_currentIndexChanged(int index);
    void on_cmbIconSize_currentIndexChanged(int index);
    void on_btnStart_clicked(bool checked);
    void on_btnBefore_clicked(bool checked);
    void on_btnNext_clicked(bool checked);
    void on_btnEnd_clicked(bool checked);
    void on_cmbZoom_currentIndexChanged(int index);
    void on_cmbRot_currentIndexChanged(int index);
    void on_cmbClick_currentIndexChanged(int index);
    void on_cmbWheel_currentIndexChanged(int index);
    void on_list_itemSelectionChanged();
    void slotZoomIn();
    void slotZoomOut();
    void slotNextPage();
    void slotPrevPage();
    void slotOpenDir();
    void slotOpenFile();
    void slotViewButtonFrame();
    void slotListTypeGroup(QAction *action);
    void slotIconSizeGroup(QAction *action);
    void slotFileGroup(QAction *action);
    void slotZoomGroup(QAction *action);
    void slotRotGroup(QAction *action);
    void slotMouseClickActGroup(QAction *action);
    void slotMouseWheelActGroup(QAction *action);
    void slotMouseWheelSensitive();
    void slotTrImageEnd();
    void slotTrImageSetImage(const QString &path, const QImage &image);

protected:
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    DlgImageList();
    ~DlgImageList() override;

    void rebuildList();
    void showCurrentImage();
    // Makes row the list's current row (quietly) and shows it.
    void showRow(int row);
    void stopLoader();
    void startLoader(int edge);
    void startRender();
    void renderDone();
    void resetScroll();

    void buildMenu();
    QActionGroup *addGroup(QMenu *menu, const QStringList &texts, const QStringList &tips, bool checkable,
                           void (DlgImageList::*slot)(QAction *));
    void loadGeometry();
    void loadSettings();
    void saveSettings();
    void setClickMode(int index);
    void setWheelMode(int index);
    // index 0..5 into stored, and the image area's action and reverse flag.
    void setMouseMode(int index, int &stored, int &action, bool &reverse);
    void zoomStepBy(bool in);
    void sortFiles(bool byNumber);

    Ui::DlgImageListBase ui;
    QString strDir;
    QStringList listFile;
    QHash<QString, int> mRowOfPath; // listFile's rows by path
    int nListViewMode = 0;
    int nIconSizeIndex = 0;
    QList<int> listIconSize;
    int nZoomType = 5;
    QList<int> listZoomType;
    QStringList listZoomText;
    QList<int> listZoomStep;
    int nRotAngle = 0;
    QList<int> listRotAngle;
    QStringList listRotText;
    int nMouseClickMode = 2;
    int nMouseWheelMode = 0;
    float fWheelSensitive = 1.0f;
    int nCurrent = -1;
    bool bInitScrollAtRedraw = true;
    QImage imgView;
    ScrollAreaDIL *pScrollArea = nullptr;
    QSplitter *pSplitter = nullptr;
    QSize sizeIconDefault;
    QSize sizeGridDefault;
    QMenu *pMenu = nullptr;
    QAction *actViewButtonFrame = nullptr;
    QList<QAction *> lFileActions; // Start, Prev, Next, End, Sort Ascii, Sort Number
    QActionGroup *grpListType = nullptr;
    QActionGroup *grpIconSize = nullptr;
    QActionGroup *grpZoom = nullptr;
    QActionGroup *grpRot = nullptr;
    QActionGroup *grpClick = nullptr;
    QActionGroup *grpWheel = nullptr;
    ThreadImgListImage *pThread = nullptr;

    // The shown picture in work on a pooled worker; a request that comes
    // meanwhile waits and replaces the one in work once it is done.
    struct RenderRequest
    {
        QString strPath;
        int nRotation = 0;
        int nZoom = 5;
        QSize sizeArea;
    };
    QFutureWatcher<ImageListPicture> wRender;
    bool bRendering = false; // until renderDone has shown the result
    bool bRenderPending = false;
    RenderRequest reqPending;

    static DlgImageList *s_instance;
};
