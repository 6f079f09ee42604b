/*
 * Turns the editor's buttons, shortcuts and Return key into signals. setPath stores the folder and
 * fills the tree and the name field; from then on each rename takes the stored path and one text
 * through apply, where DirEditPlan decides between nothing to do, a refusal and a new path. The
 * one-click buttons also go on to the next folder once apply returns true, while a typed name only
 * renames. When the window runs modally, the paging and close actions end it after their signal;
 * otherwise it stays open for the next setPath.
 */
#include "dialogs/DlgDirEdit.h"

#include "app/IniMng.h"
#include "dialogs/DirEditPlan.h"
#include "dialogs/WindowGeometry.h"

#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>

namespace {

const GeometryKeys kGeometry{DLG_DIR_EDIT_X, DLG_DIR_EDIT_Y, DLG_DIR_EDIT_W, DLG_DIR_EDIT_H};

} // namespace

DlgDirEdit *DlgDirEdit::s_instance = nullptr;

DlgDirEdit *DlgDirEdit::instance()
{
    if (!s_instance)
        s_instance = new DlgDirEdit();
    return s_instance;
}

void DlgDirEdit::destroyInstance()
{
    // The destructor clears s_instance as well, and deleting null does nothing, so a second call
    // is harmless.
    delete s_instance;
    s_instance = nullptr;
}

DlgDirEdit::DlgDirEdit(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    ui.dtree->setAlternatingRowColors(true);
    // Return in the name field applies through its own signal; a default
    // button would apply (or page) a second time.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    // Window context lets the keys page through the folders whichever child of this window has the
    // focus.
    auto *up = new QShortcut(QKeySequence(Qt::Key_Up), this, this, &DlgDirEdit::slotShortCurPrev);
    up->setContext(Qt::WindowShortcut);
    auto *down = new QShortcut(QKeySequence(Qt::Key_Down), this, this, &DlgDirEdit::slotShortCurNext);
    down->setContext(Qt::WindowShortcut);
    setWindowFlags(windowFlags() | Qt::Tool);
    tell = [](QWidget *owner, const QString &title, const QString &text) {
        QMessageBox::information(owner, title, text, QMessageBox::Ok);
    };
    ui.dtree->clear();
    ui.editDname->clear();
}

DlgDirEdit::~DlgDirEdit()
{
    // The constructor is public, so an editor made outside instance() must not clear the pointer
    // to the shared one.
    if (s_instance == this)
        s_instance = nullptr;
}

// For path "/a/b/c" and an existing base "/a" the parts are "b" and "c": the tree shows b with c
// below it, and the name field "c". A split that keeps empty parts yields at least one entry, so
// last() is valid even for an empty path.
void DlgDirEdit::setPath(const QString &path, const QString &basePath)
{
    strEditPath = path;
    strBasePath = basePath;
    ui.dtree->clear();
    ui.editDname->clear();
    const QStringList parts = DirEditPlan::shownComponents(path, basePath);
    ui.editDname->setText(parts.last());
    QTreeWidgetItem *item = nullptr;
    for (const QString &part : parts) {
        item = item ? new QTreeWidgetItem(item, QStringList(part)) : new QTreeWidgetItem(ui.dtree, QStringList(part));
        item->setExpanded(true);
    }
    // The parent's name is preselected for the one-click renames; a single part has no parent, so
    // nothing is preselected.
    if (parts.size() >= 2)
        ui.dtree->setCurrentItem(item->parent());
}

// With path "/a/b/c", AddStart and the text "b" the plan is "/a/b/b_c", or a free variant of it.
// An unchanged name counts as success, so the one-click buttons still move on.
bool DlgDirEdit::apply(int action, const QString &text)
{
    const DirEditPlan::Plan p = DirEditPlan::plan(strEditPath, DirEditPlan::Action(action), text);
    switch (p.kind) {
    case DirEditPlan::Plan::Same:
        return true;
    case DirEditPlan::Plan::Refused:
        tell(this, tr("Attention"), tr("Not a usable folder name: \"%1\"").arg(p.strName));
        return false;
    case DirEditPlan::Plan::Rename:
        emit sig_renamePath(strEditPath, p.strNewPath);
        return true;
    }
    return false;
}

// The item must not be used after apply: a slot of sig_renamePath may call setPath, which deletes
// the tree's items. Its text is therefore taken beforehand.
void DlgDirEdit::oneClick(int action)
{
    const QTreeWidgetItem *current = ui.dtree->currentItem();
    if (!current) {
        tell(this, tr("Attention"), tr("No Selected Item"));
        return;
    }
    // A refused rename does not move on: the user sees the same folder.
    if (!apply(action, current->text(0)))
        return;
    emit sig_returnNext();
    if (isModal())
        done(1);
}

void DlgDirEdit::on_btnAddS_clicked(bool) { oneClick(int(DirEditPlan::Action::AddStart)); }

void DlgDirEdit::on_btnSet_clicked(bool) { oneClick(int(DirEditPlan::Action::Set)); }

void DlgDirEdit::on_btnAddE_clicked(bool) { oneClick(int(DirEditPlan::Action::AddEnd)); }

void DlgDirEdit::on_editDname_returnPressed() { apply(int(DirEditPlan::Action::Apply), ui.editDname->text()); }

void DlgDirEdit::on_btnRename_clicked(bool) { apply(int(DirEditPlan::Action::Apply), ui.editDname->text()); }

void DlgDirEdit::on_btnPrev_clicked(bool) { slotShortCurPrev(); }

void DlgDirEdit::on_btnNext_clicked(bool) { slotShortCurNext(); }

void DlgDirEdit::on_btnClose_clicked(bool)
{
    emit sig_returnClose();
    if (isModal())
        done(0);
}

void DlgDirEdit::slotShortCurPrev()
{
    emit sig_returnPrev();
    if (isModal())
        done(1);
}

void DlgDirEdit::slotShortCurNext()
{
    emit sig_returnNext();
    if (isModal())
        done(1);
}

void DlgDirEdit::showEvent(QShowEvent *event)
{
    restoreWindowGeometry(this, kGeometry);
    QDialog::showEvent(event);
}

void DlgDirEdit::hideEvent(QHideEvent *event)
{
    saveWindowGeometry(this, kGeometry);
    QDialog::hideEvent(event);
}
