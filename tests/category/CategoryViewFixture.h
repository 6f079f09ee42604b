#pragma once
// A categoriser view whose questions and windows are answered by the test:
// every box is recorded, the answers are queued, the shared windows are
// stand-ins that record what they were asked to show.
#include "app/IniMng.h"
#include "category/CategoryDialogs.h"
#include "category/FrmDirCategoryBase.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>

struct FakeDialogs : CategoryDialogs
{
    struct Log
    {
        QStringList calls;         // "list <folder>", "edit <path> <base>", "hide"
        QList<bool> chooseResults; // queued: true = chose, false = cancelled
        QStringList chosenGroups;  // queued groups for chosen answers
        QString preselected;       // *group on entry of the last chooser
    };
    std::shared_ptr<Log> log = std::make_shared<Log>();

    void showImageList(const QString &folder) override { log->calls << "list " + folder; }
    void showDirEditor(const QString &path, const QString &base) override
    {
        log->calls << "edit " + path + " " + base;
    }
    void hideDirEditor() override { log->calls << "hide"; }
    void connectEditor(QObject *) override {}
    bool chooseGroup(QWidget *, const QStringList &, QString *group) override
    {
        log->preselected = *group;
        const bool chose = log->chooseResults.isEmpty() ? false : log->chooseResults.takeFirst();
        if (chose)
            *group = log->chosenGroups.takeFirst();
        return chose;
    }
};

class CategoryViewFixture
{
public:
    CategoryViewFixture()
    {
        IniMng::destroy();
        IniMng::instance();
        view = std::make_unique<FrmDirCategoryBase>();
        auto dialogs = std::make_unique<FakeDialogs>();
        dialogsLog = dialogs->log;
        view->setDialogs(std::move(dialogs));
        CategoryPrompts &p = view->prompts;
        p.askText = [this](QWidget *, const QString &title, const QString &, const QString &text, bool *ok) {
            boxes << "ask " + title + ": " + text;
            *ok = !texts.isEmpty();
            return texts.isEmpty() ? QString() : texts.takeFirst();
        };
        p.askOpenFile = [this](QWidget *, const QString &caption, const QString &, const QString &) {
            boxes << "open " + caption;
            return files.isEmpty() ? QString() : files.takeFirst();
        };
        p.askFolder = [this](QWidget *, const QString &caption, const QString &) {
            boxes << "folder " + caption;
            return files.isEmpty() ? QString() : files.takeFirst();
        };
        p.confirm = [this](QWidget *, const QString &title, const QString &text) {
            boxes << "confirm " + title + ": " + text;
            return confirms.isEmpty() ? false : confirms.takeFirst();
        };
        p.inform = [this](QWidget *, const QString &title, const QString &text) {
            boxes << "inform " + title + ": " + text;
        };
    }
    ~CategoryViewFixture() { view.reset(); }

    // Runs a command and waits until the step it started (if any) has ended.
    template <typename F>
    bool run(F &&command)
    {
        QSignalSpy ended(view.get(), &Frm::sig_workEnded);
        command();
        if (view->isWorking() && !ended.wait(20000))
            return false;
        return !view->isWorking();
    }
    bool addTargets(const QStringList &targets)
    {
        return run([&] { view->slotAddTarget(targets); });
    }
    // The row under the tree's top row by Name texts, e.g. {"a", "leaf"}.
    QTreeWidgetItem *row(const QStringList &names) const
    {
        QTreeWidgetItem *at = view->treeWidget()->topLevelItem(0);
        for (const QString &name : names) {
            QTreeWidgetItem *next = nullptr;
            for (int c = 0; at && c < at->childCount() && !next; ++c) {
                if (at->child(c)->text(0) == name)
                    next = at->child(c);
            }
            at = next;
        }
        return at;
    }

    std::unique_ptr<FrmDirCategoryBase> view;
    std::shared_ptr<FakeDialogs::Log> dialogsLog;
    QStringList boxes;
    QStringList texts;
    QStringList files;
    QList<bool> confirms;
};
