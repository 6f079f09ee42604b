// The categoriser's real windows: the shared image list, the shared
// folder-name editor and the group chooser of the dialogs library.
#include "category/CategoryDialogs.h"
#include "dialogs/DlgDirEdit.h"
#include "dialogs/DlgGroupSelect.h"
#include "dialogs/DlgImageList.h"

#include <QObject>

namespace {

// Holds no state of its own: the image list and the folder-name editor are reached through
// instance() on each call, so all views drive the same two windows, while the group chooser is
// built anew for each question.
class SharedCategoryDialogs : public CategoryDialogs
{
public:
    void showImageList(const QString &folder) override
    {
        DlgImageList *list = DlgImageList::instance();
        list->setFolder(folder, QString());
        list->show();
        // show() does nothing to the stacking of a window that is already open, so raise() and
        // activateWindow() bring it forward on a repeated call.
        list->raise();
        list->activateWindow();
    }
    void showDirEditor(const QString &path, const QString &base) override
    {
        DlgDirEdit *editor = DlgDirEdit::instance();
        editor->setPath(path, base);
        editor->show();
        editor->raise();
        editor->activateWindow();
    }
    void hideDirEditor() override { DlgDirEdit::instance()->hide(); }
    // These string-based connections are matched at run time: view's class must declare slots with
    // exactly these signatures, or connect() merely warns and the editor's signals go nowhere.
    // Call it once per view, because a second call connects again and each signal would then run
    // its slot twice.
    void connectEditor(QObject *view) override
    {
        DlgDirEdit *editor = DlgDirEdit::instance();
        QObject::connect(editor, SIGNAL(sig_renamePath(QString,QString)), view,
                         SLOT(slotDlgDirEditRename(QString,QString)));
        QObject::connect(editor, SIGNAL(sig_returnPrev()), view, SLOT(slotDlgDirEditReturnPrev()));
        QObject::connect(editor, SIGNAL(sig_returnNext()), view, SLOT(slotDlgDirEditReturnNext()));
        QObject::connect(editor, SIGNAL(sig_returnClose()), view, SLOT(slotDlgDirEditReturnClose()));
    }
    bool chooseGroup(QWidget *parent, const QStringList &groups, QString *group) override
    {
        DlgGroupSelect dialog(parent);
        // The dialog works on a copy, so a cancelled choice leaves the caller's group as it was.
        // group must not be null, as it is read before the dialog opens.
        QString chosen = *group;
        dialog.setListWithNull(groups, &chosen);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *group = chosen;
        return true;
    }
};

} // namespace

std::unique_ptr<CategoryDialogs> makeSharedCategoryDialogs()
{
    return std::make_unique<SharedCategoryDialogs>();
}
