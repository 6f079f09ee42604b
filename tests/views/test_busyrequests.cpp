// Requests the user makes while a view's step runs (an undo on a worker, a
// zip conversion): the popup greys the entries that would wait, and a
// request that comes all the same (a key, an entry of a popup opened
// before, a file view's edit) is answered with a word in the status line
// and changes nothing. The delete key opens the next pair only in a file
// view the user kept open.
#include "FolderLinkCheck.h"
#include "FolderViews.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/IniMng.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "dialogs/DlgImageViewer.h"
#include "fileview/FileViewDialog.h"
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"

#include <QAction>
#include <QMenu>
#include <QSemaphore>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using namespace FolderLinkCheck;

// A step that can be held: its worker waits until released.
struct Holdable
{
    virtual ~Holdable() = default;
    virtual bool hold() = 0;
    // Lets the held step go and waits for its end.
    virtual bool releaseAndWait() = 0;
};

template <class View>
class Held : public View, public Holdable
{
public:
    ~Held() override { release(); }
    bool hold() override { return this->startWork([this] { gate.acquire(); }, [this] { this->endWork(true); }); }
    bool releaseAndWait() override
    {
        QSignalSpy ended(this, &Frm::sig_workEnded);
        release();
        return QTest::qWaitFor([&] { return !ended.isEmpty(); }, 60000) && !this->isWorking();
    }

private:
    void release()
    {
        if (!bReleased)
            gate.release();
        bReleased = true;
    }
    QSemaphore gate;
    bool bReleased = false;
};

BinFolderResultView *makeHeld(int mode)
{
    if (mode == 17)
        return new Held<FrmBinGroupResultBase>;
    return new Held<FrmBinDirFullResultBase>;
}

Holdable *holdOf(BinFolderResultView *v) { return dynamic_cast<Holdable *>(v); }

QAction *popupEntry(ModeResultView *v, const QString &text)
{
    for (QAction *a : v->popupMenu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QShortcut *deleteKey(ModeResultView *v)
{
    for (QShortcut *s : v->shortcuts())
        if (s->key() == QKeySequence(IniMng::getString(KB_DELETE)))
            return s;
    return nullptr;
}

} // namespace

class TestBusyRequests : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        folderViewDefaults();
    }
    void cleanup()
    {
        releaseUndoTargets();
        DlgImageViewer::destroyInstance();
    }

    void requestWhileBusy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("request");
        for (int mode : {3, 17}) {
            const char *name = mode == 3 ? "folders" : "groups";
            for (const char *r : {"Node delete", "Node rename", "delete key", "file view delete", "file view rename",
                                  "file view move", "file view swap"})
                QTest::addRow("%s, %s", name, r) << mode << QString(r);
        }
        QTest::newRow("groups, Zip") << 17 << "Zip ...";
    }
    void requestWhileBusy()
    {
        QFETCH(int, mode);
        QFETCH(QString, request);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeHeld(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        Node *a = v->getData()->nodeByPath(fx.root + "/a");
        QVERIFY(a);
        FileViewDialog *w = request.startsWith("file view") ? openOn(v.get(), fx.root + "/a", fx.root + "/b") : nullptr;
        if (request.startsWith("file view"))
            QVERIFY(w && w->isVisible());
        else
            selectItem(v.get(), a);
        // An entry of a popup opened before the step began.
        QAction *entry = request.startsWith("file view") || request == "delete key" ? nullptr : popupEntry(v.get(), request);
        if (entry)
            QVERIFY(entry->isEnabled());
        const QStringList before = digestsUnder(fx.root);
        QVERIFY(holdOf(v.get())->hold());
        QVERIFY(v->isBusy());
        QSignalSpy status(v.get(), &Frm::sig_StatusMessage);
        if (entry)
            entry->trigger();
        else if (request == "delete key")
            emit deleteKey(v.get())->activated();
        else
            runEdit(request.mid(10), w, sideOf(w, v.get(), fx.root + "/a"));
        QCOMPARE(status.count(), 1);
        QVERIFY2(status.first().at(0).toString().startsWith("Busy"), qPrintable(status.first().at(0).toString()));
        QCOMPARE(digestsUnder(fx.root), before);
        QCOMPARE(CmdMng::undoCount(), 0);
        QVERIFY(holdOf(v.get())->releaseAndWait());
        QVERIFY(v->getData()->nodeByPath(fx.root + "/a"));
    }

    // While a step runs the popup offers the item edits (and a group view's
    // conversion) greyed; once it has ended, again as before.
    void popupGreysWhileBusy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("folders") << 3 << QStringList{"Node rename", "Node delete"};
        QTest::newRow("groups") << 17 << QStringList{"Node rename", "Node delete", "Zip ..."};
    }
    void popupGreysWhileBusy()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, entries);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeHeld(mode));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        auto enabled = [&] {
            emit v->popupMenu()->aboutToShow();
            QList<bool> on;
            for (const QString &e : entries) {
                QAction *a = popupEntry(v.get(), e);
                on << (a && a->isEnabled());
            }
            return on;
        };
        const QList<bool> allOn(entries.size(), true);
        QCOMPARE(enabled(), allOn);
        QVERIFY(holdOf(v.get())->hold());
        QCOMPARE(enabled(), QList<bool>(entries.size(), false));
        QVERIFY(holdOf(v.get())->releaseAndWait());
        QCOMPARE(enabled(), allOn);
    }

    // The delete key deletes the selected folder and shows the next pair in
    // the file view when the view was open; a view the user closed (or
    // never opened) stays closed.
    void deleteKeyReopensOnlyAnOpenFileView_data()
    {
        QTest::addColumn<QString>("fileView");
        QTest::newRow("open") << "open";
        QTest::newRow("closed by the user") << "closed";
        QTest::newRow("never opened") << "never";
    }
    void deleteKeyReopensOnlyAnOpenFileView()
    {
        QFETCH(QString, fileView);
        Fixture fx;
        std::unique_ptr<BinFolderResultView> v(makeFolderView(3));
        QVERIFY(searchAndWait(v.get(), {fx.root}));
        QVERIFY(v->model()->rowCount() >= 2);
        if (fileView != "never") {
            FileViewDialog *w = openOn(v.get(), fx.root + "/a", fx.root + "/b");
            QVERIFY(w && w->isVisible());
            if (fileView == "closed")
                w->hide();
        }
        selectItem(v.get(), v->getData()->nodeByPath(fx.root + "/a"));
        v->table()->setCurrentIndex(v->table()->selectionModel()->selectedIndexes().value(0));
        emit deleteKey(v.get())->activated();
        QVERIFY(StepWait::stepsEnded());
        QVERIFY(!QFileInfo::exists(fx.root + "/a"));
        QCOMPARE(CmdMng::undoCount(), 1);
        FileViewDialog *w = v->fileView();
        QCOMPARE(w && w->isVisible(), fileView == "open");
        if (fileView == "open")
            QVERIFY2(!tableNames(w->tableA).contains("z.png") && tableNames(w->tableA) + tableNames(w->tableB) != QStringList(),
                     qPrintable(tableNames(w->tableA).join(",")));
    }
};

QTEST_MAIN(TestBusyRequests)
#include "test_busyrequests.moc"
