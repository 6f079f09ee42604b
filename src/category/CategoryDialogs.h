#pragma once
// The shared windows the categoriser opens: the image list, the folder-name
// editor and the group chooser. They live in the dialogs library; the
// categoriser reaches them only through this interface, so it works (and is
// tested) with any stand-in.
//
// The editor answers through the view's slots slotDlgDirEditRename,
// slotDlgDirEditReturnPrev, slotDlgDirEditReturnNext and
// slotDlgDirEditReturnClose: connectEditor joins them once per view.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class QWidget;

class CategoryDialogs
{
public:
    virtual ~CategoryDialogs();

    // Shows, raises and activates the image list on the folder's images.
    virtual void showImageList(const QString &folder) = 0;
    // Shows, raises and activates the folder-name editor on path, with its
    // relative chain starting below base.
    virtual void showDirEditor(const QString &path, const QString &base) = 0;
    virtual void hideDirEditor() = 0;
    // Connects the editor's rename and return signals to view's slots.
    virtual void connectEditor(QObject *view) = 0;
    // Runs the group chooser modally over groups with a "(NULL)" entry,
    // preselecting *group. True with *group set (empty for "(NULL)") when
    // a group was chosen; false, *group unchanged, when it was cancelled or
    // closed any other way.
    virtual bool chooseGroup(QWidget *parent, const QStringList &groups, QString *group) = 0;
};

// Makes the dialogs each new categoriser uses. Until one is set, views get
// makeSharedCategoryDialogs().
using CategoryDialogsFactory = std::function<std::unique_ptr<CategoryDialogs>()>;
void setCategoryDialogsFactory(const CategoryDialogsFactory &factory);
std::unique_ptr<CategoryDialogs> makeCategoryDialogs();

// The dialogs library's shared windows.
std::unique_ptr<CategoryDialogs> makeSharedCategoryDialogs();

// Stand-in that shows nothing and chooses nothing (tests, views without a window).
class NoCategoryDialogs : public CategoryDialogs
{
public:
    void showImageList(const QString &) override {}
    void showDirEditor(const QString &, const QString &) override {}
    void hideDirEditor() override {}
    void connectEditor(QObject *) override {}
    bool chooseGroup(QWidget *, const QStringList &, QString *) override { return false; }
};
