#pragma once
// What the folder file views share (the folder views DlgFileViewBinDirFull,
// DlgFileViewColorDirFull, DlgFileViewOpenCV and the group views
// DlgFileViewBin2, DlgFileViewOpenCV2): two file tables side by side with
// sizes, dates, numbering and twin marks, thumbnails, the link to the shared
// image viewer, the double-click modes, the context menu and its settings,
// and the edit requests.
//
// The dialog never touches a file. Every edit leaves it as one request
// signal carrying the items it was filled with (opaque pointers; the view
// checks them against its collection before use) and names relative to the
// item's folder or full paths; the view carries it out as an undoable
// command and fills the dialog again. Typed names are checked as one path
// component before anything is requested; a refused edit is shown to the
// user and announced by sig_editRefused.
//
// GUI thread only; thumbnails come from the shared loader's thread as queued
// signals and are placed under `mutex`, and the slow part of a fill (pairs,
// archive listings and re-reads) from the view's own worker (FileViewWork),
// applied here through the event loop.
#include "app/AuxZip.h"
#include "fileview/FeatureFilePairing.h"
#include "fileview/FileViewMarks.h"
#include "fileview/FileViewWork.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>

class DFVBTableWidget;
class DlgFileRenameDetailBase;
class FileViewForm;
class QAction;
class QActionGroup;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidgetItem;
class ThreadFrmImage;

class FileViewDialog : public QDialog
{
    Q_OBJECT
public:
    enum Column { ColThumb, ColName, ColSize, ColDate, ColSimV, ColAnother, ColumnCount };

    ~FileViewDialog() override;

    // Empties and disables the dialog (no pair to show) and hides the viewer.
    virtual void clearData();
    // Shows the shared viewer with the pair of the rows viewed now.
    void showViewerPair();

    // ---- hooks for tests and callers that answer instead of a user ----
    // Asks for a file name; returns it (untrimmed) or sets *ok false.
    std::function<QString(QWidget *parent, const QString &title, const QString &label,
                          const QString &text, bool *ok)>
        askName;
    // Runs the renumbering dialog; 1 for OK.
    std::function<int(DlgFileRenameDetailBase &dialog)> runRenumber;
    // Called on the fill's worker before each of its steps (a test holds
    // the step there or notes the thread).
    std::function<void()> beforeFillStep;

    // The slow part of the last fill (the pairs, an archive's listing) has
    // not arrived yet.
    bool fillPending() const;
    // For tests: waits for the fill's step and applies what it made.
    void waitForFill();

    DFVBTableWidget *tableA = nullptr;
    DFVBTableWidget *tableB = nullptr;

signals:
    void sig_renameNode(void *node, QString newPath);
    void sig_renameNodeList(QList<void *> nodes, QStringList newPaths);
    void sig_deleteFile(void *node, QString fileName);
    void sig_renameFile(void *node, QString oldName, QString newName);
    void sig_renameFileAll(void *node, QStringList newNames);
    void sig_moveFileList(void *fromNode, QStringList names, void *toNode);
    void sig_returnDeleteNode(void *node);
    void sig_returnLvUp();
    void sig_returnLvDown();
    void sig_returnIgnore();
    void sig_returnClose();
    // An edit the dialog did not request, with the text shown to the user.
    void sig_editRefused(QString reason);

public slots:
    void slotTrFrmImageEnd();
    void slotTrFrmImageSetImage(QString key, QImage image);
    void on_addDirASButton_clicked(bool);
    void on_setDirAButton_clicked(bool);
    void on_addDirAEButton_clicked(bool);
    void on_deleteDirAButton_clicked(bool);
    void on_moveDirRight_clicked(bool);
    void on_moveDirLeft_clicked(bool);
    void on_addDirBSButton_clicked(bool);
    void on_setDirBButton_clicked(bool);
    void on_addDirBEButton_clicked(bool);
    void on_deleteDirBButton_clicked(bool);
    void on_renameDirA2Button_clicked(bool);
    void on_renameDirB2Button_clicked(bool);
    void on_rnDirBSButton_clicked(bool);
    void on_rnDirBEButton_clicked(bool);
    void on_rnDirASButton_clicked(bool);
    void on_rnDirAEButton_clicked(bool);
    void on_swapNameButton_clicked(bool);
    void on_moveFileRight_clicked(bool);
    void on_moveFileLeft_clicked(bool);
    void on_btnEdgeLvUp_clicked(bool);
    void on_btnEdgeLvDown_clicked(bool);
    void on_btnIgnore_clicked(bool);
    void on_btnClose_clicked(bool);
    void slot_slider_H(int value);
    void slot_slider_V(int value);
    void slotViewActIndexA(int row, int column);
    void slotViewActIndexB(int row, int column);
    virtual void slotPopupViewFileA();
    virtual void slotPopupViewFileB();
    virtual void slotPopupRenameFileA();
    virtual void slotPopupRenameFileB();
    virtual void slotPopupDeleteFileA();
    virtual void slotPopupDeleteFileB();
    virtual void slotPopupRenumDetailA();
    virtual void slotPopupRenumDetailB();
    void slotPopupFileInfoDetail();
    void slotPopupViewThumb(bool on);
    void slotViewThumbSize(QAction *action);
    void slotPopupDlgImageViewer();
    void hideDlgImageViewer();
    void slotDCView(QAction *action);
    void slotReThumb();
    void slotTableVScrollValueChanged(int value);
    void slotIVDeleteFile(int side);

protected:
    explicit FileViewDialog(QWidget *parent);

    // Second half of construction, after the subclass ran its form's setupUi:
    // replaces the form's tables, builds the menu, reads the settings.
    void initDialog(FileViewForm *form, DFVBTableWidget *a, DFVBTableWidget *b);

    // A text of the dialog class, in the class's own translation context.
    virtual QString trText(const char *text) const = 0;
    // The path fields: their plain text, and showing the current sides.
    virtual QString fieldText(int field) const = 0;
    virtual void updateDirFields() = 0;
    virtual void clearFields() = 0;
    // The side (0 A, 1 B) is a zip archive.
    virtual bool isArchiveSide(int) const { return false; }
    // Size and date of row's file; false leaves both cells empty.
    virtual bool fileFacts(int side, int row, qint64 *size, QDateTime *time);
    // What the viewer shows for a row: a path, or an entry name with its entry.
    virtual QString viewSource(int side, int row, ZipEntry *entry);
    virtual void requestThumb(int side, int row);
    // Pair Index: the row of the other side when the twin is unknown.
    virtual int pairIndexFallback(int /*row*/, int /*otherCount*/) const { return 0; }
    virtual QList<QPushButton *> smallButtons() const;
    // Whether a fill fits the columns to their contents.
    virtual bool fitsColumnsOnFill() const { return bFileInfoDetail || bViewThumb; }

    // The fill shared by both dialogs: tables, numbering marks, twins (when
    // markTwins), labels, scrolling. The name lists and paths are set.
    void fillTables(const QList<QByteArray> &md5A, const QList<QByteArray> &md5B, bool markTwins);
    // After a fill without twins: the fingerprint pairs of the first nA rows
    // of A and nB rows of B (the rows that have a fingerprint).
    void showFilePairs(const QList<FilePair> &pairs, int nA, int nB);
    // The slow part of a fill, on the view's worker (FileViewWork.h): the
    // tables show what is held meanwhile, a newer fill or an emptying drops
    // it. The progress bar shows while a step of at least kFillBarFrom
    // parts runs, and moves without a value while the step reads an
    // archive again (FileViewWork::Control::setBusy).
    void startFillStep(FileViewWork::Job job, qint64 parts);
    static constexpr qint64 kFillBarFrom = 10000;
    // The fingerprint pairs of the two sides made on the worker, then shown
    // (showFilePairs) over the first nA and nB rows.
    void startPairing(std::function<QList<FilePair>(const PairingGoing &going)> pair, int nA, int nB);
    void fitButtonWidths();
    void loadViewSettings();
    void saveViewSettings();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    DFVBTableWidget *tableOf(int side) const { return side == 0 ? tableA : tableB; }
    const QString &dirOf(int side) const { return side == 0 ? strDirA : strDirB; }
    const QStringList &namesOf(int side) const { return side == 0 ? listNameA : listNameB; }
    void *nodeOf(int side) const { return listNode.value(side); }
    QString currentFileName(DFVBTableWidget *table) const;
    QStringList selectedFileNames(DFVBTableWidget *table) const;
    void refuse(const QString &reason);
    ThreadFrmImage *getThreadFrmImage();
    void disableForDelete();

    FileViewForm *pForm = nullptr;
    QList<void *> listNode;
    QString strDirA, strDirB;
    QStringList listNameA, listNameB;
    int nDCViewMode = 1;
    int nViewRowA = 0, nViewRowB = 0;
    QColor colorCountDiff, colorSeqStart0, colorSeqStartN, colorSeqNotIncr, colorSeqNone;
    QColor colorPathDiff, colorOnlyOneSide, colorMultiTwin, colorText, colorWhite;

    QMenu *menuPopup = nullptr;
    QAction *actFileInfoDetail = nullptr;
    QAction *actViewThumb = nullptr;
    QMenu *menuThumbSize = nullptr;
    QActionGroup *groupThumbSize = nullptr;
    QAction *actThumbSize1 = nullptr, *actThumbSize2 = nullptr, *actThumbSize3 = nullptr;
    QAction *actThumbSizeCustom = nullptr;
    QAction *actDlgImageViewer = nullptr;
    QMenu *menuDCView = nullptr;
    QActionGroup *groupDCView = nullptr;
    QAction *actDCSameIndex = nullptr, *actDCPairIndex = nullptr, *actDCFree = nullptr;

    bool bFileInfoDetail = true;
    bool bViewThumb = false;
    QSize sizeThumb{-1, -1};
    ThreadFrmImage *pThreadFrmImage = nullptr;
    QStringList listViewPath;
    QMutex mutex;
    FileViewWork *pFillWork = nullptr;
    QProgressBar *pFillBar = nullptr;

private:
    void buildMenu();
    void buildTable(DFVBTableWidget *table);
    void linkScrollBars(bool link);
    void markSequence(int side, int *mark);
    void markTwinsOf(int side, const QList<TwinMark> &marks);
    void scrollTables(int markA, int markB);
    void stopThreadFrmImage();
    void stopFillStep();
    void viewActIndex(int side, int row);
    void popupViewFile(int side);
    void renameFile(int side);
    void renumber(int side);
    void emitFolderPlan(int side, const struct FolderPlan &plan);
    void applyName(int side);

    // The dialog whose pair the shared viewer shows now: only it acts on
    // the viewer's delete requests.
    static QPointer<FileViewDialog> s_viewerOwner;
};
