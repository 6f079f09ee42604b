#pragma once
// The query list: a modeless window where the user gathers query images (by
// a file dialog or by dropping files on it) and sends a choice of them, by
// sig_search, to the main window's query search.
//
// Made by instance() on first use without a parent; the main window deletes
// it with destroyInstance() when it closes. Row i of the table always shows
// entry i of listPath; a path is listed once, and only existing image files
// are listed. The list lives as long as the program; the window's geometry,
// column order and widths and the Thumb column's switch are settings.
//
// GUI thread only; the pictures of the Thumb column come from a loader
// thread as queued signals, made when the column is first shown.
#include "dialogs/DlgQueryBase.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>

class QAbstractButton;
class ThreadFrmImage;

class DlgQuery : public QDialog
{
    Q_OBJECT

public:
    static DlgQuery *instance();
    static void destroyInstance();

    const QStringList &paths() const { return listPath; }
    QTableWidget *table() const { return ui.table; }

    // The Add button's file dialog: by default Qt's; a test answers instead.
    // Gets the caption and the filter, returns the chosen paths.
    std::function<QStringList(QWidget *parent, const QString &caption, const QString &filter)> askFiles;

signals:
    void sig_search(QStringList pathList);

public slots:
    void on_chkThumbnail_stateChanged(int state);
    void on_btnAdd_clicked(bool checked);
    void on_btnRemove_clicked(bool checked);
    void on_btnAllRemove_clicked(bool checked);
    void on_btnSearch_clicked(bool checked);
    void on_buttonBox_clicked(QAbstractButton *button);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    explicit DlgQuery(QWidget *parent = nullptr);
    ~DlgQuery() override;

    // false when the path is listed already or names no image file.
    bool addFile(const QString &path);
    void removeFile(const QString &path);
    // The paths of the rows holding a selected cell, each once, in the
    // order the selection reports the cells.
    QStringList selectedPaths() const;
    void addDroppedFiles(QDropEvent *event);
    void saveDialogState();
    void restoreDialogState();
    void setupTable();

    void requestThumbnail(int row);
    void setThumbnail(const QString &path, const QImage &image);
    void stopThumbnails();

    Ui::DlgQueryBase ui;
    QStringList listPath;
    ThreadFrmImage *pThumbLoader = nullptr;

    static DlgQuery *s_instance;
};
