#pragma once
// The folder-name editor: a small tool window in which the user renames the
// folders the folder categoriser lists, one after another. It shows the
// folder's path below its base as a chain of components, the folder's own
// name for a free rename, three one-click renames built from a chosen
// component, and Prev / Next / Close.
//
// It never touches the disk: a rename goes out as sig_renamePath(old, new)
// with a new path in the same parent folder, whose last component is one
// plain name and which was free when the signal left. The receiver moves the
// folder with the safe move of the views (moveDirUnique, app/AuxDir.h: never
// replaces; a name taken meanwhile gets the next counter) and hands the
// editor its next folder with setPath; the editor never changes its own path.
//
// One editor for the program, made by instance() without a parent; the main
// window deletes it with destroyInstance() when it closes. GUI thread only.
#include "dialogs/DlgDirEditBase.h"

#include <QDialog>
#include <QString>

#include <functional>

class DlgDirEdit : public QDialog
{
    Q_OBJECT

public:
    static DlgDirEdit *instance();
    static void destroyInstance();

    explicit DlgDirEdit(QWidget *parent = nullptr);
    ~DlgDirEdit() override;

    // Shows the folder path (relative to basePath in the tree when basePath
    // exists). The caller shows, raises and activates the window.
    void setPath(const QString &path, const QString &basePath);
    QString path() const { return strEditPath; }

    // Tells the user why an action did nothing (title, text): an information
    // box by default; a test records instead.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> tell;

    const Ui::DlgDirEditBase &form() const { return ui; }

signals:
    void sig_renamePath(QString oldPath, QString newPath);
    void sig_returnPrev();
    void sig_returnNext();
    void sig_returnClose();

public slots:
    void on_btnAddS_clicked(bool checked);
    void on_btnSet_clicked(bool checked);
    void on_btnAddE_clicked(bool checked);
    void on_editDname_returnPressed();
    void on_btnRename_clicked(bool checked);
    void on_btnPrev_clicked(bool checked);
    void on_btnNext_clicked(bool checked);
    void on_btnClose_clicked(bool checked);
    void slotShortCurPrev();
    void slotShortCurNext();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // action with the text it works on; false when it was refused.
    bool apply(int action, const QString &text);
    // The one-click buttons: the chosen component, then next.
    void oneClick(int action);

    Ui::DlgDirEditBase ui;
    QString strEditPath;
    QString strBasePath;

    static DlgDirEdit *s_instance;
};
