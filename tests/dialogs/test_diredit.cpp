// The folder-name editor: the names its buttons build (from the editor's
// own table of actions, with Linux paths), the tree it shows, what it
// emits and in which order, what it refuses, and that a rename carried out
// with the views' safe move never replaces a folder.
#include "app/AuxDir.h"
#include "app/IniMng.h"
#include "dialogs/DirEditPlan.h"
#include "dialogs/DlgDirEdit.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using DirEditPlan::Action;
using DirEditPlan::Plan;

// Action is a column type in names_data, and Qt Test keeps each cell as a QVariant, so the type
// has to be known to the meta-type system before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(DirEditPlan::Action)

class TestDirEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    // Both paths are set once in initTestCase and shared. The tests that use them record the
    // rename signals without carrying them out, so trip keeps its name from one test to the next;
    // the test that does move a folder works in a temporary folder of its own.
    QString base;  // root/p
    QString trip;  // root/p/2010/trip

    // Messages the editor gave, each as "title|text". init() empties the list before every test
    // function and data row, so counts start at zero.
    QStringList told;
    // Gives an editor whose messages land in told in place of its usual way of telling. It has no
    // parent, so the caller owns it, and its callback holds this test object.
    DlgDirEdit *make()
    {
        auto *d = new DlgDirEdit();
        d->tell = [this](QWidget *, const QString &title, const QString &text) { told << title + "|" + text; };
        return d;
    }

    // What the tree shows, top to bottom (a chain: one child each).
    static QStringList chain(const DlgDirEdit &d)
    {
        // Follows first children from the first top-level item down, so the path root/p/2010/trip
        // with base root/p gives {"2010", "trip"}. An empty tree gives an empty list, and a
        // collapsed item is marked so that a comparison with plain names fails.
        QStringList out;
        QTreeWidgetItem *item = d.form().dtree->topLevelItem(0);
        while (item) {
            // Every item is expanded, so the whole chain shows.
            out << item->text(0) + (item->isExpanded() ? "" : "(collapsed)");
            item = item->childCount() ? item->child(0) : nullptr;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // When a check fails in initTestCase, Qt Test runs none of the test functions, so the
        // others can rely on the folder being there.
        QVERIFY(root.isValid());
        base = root.filePath("p");
        trip = base + "/2010/trip";
        QVERIFY(QDir().mkpath(trip));
    }
    void init() { told.clear(); }

    void form()
    {
        DlgDirEdit d;
        const auto &ui = d.form();
        QCOMPARE(d.windowTitle(), QStringLiteral("DlgDirEdit"));
        QCOMPARE(d.size(), QSize(546, 227));
        QVERIFY(d.windowFlags() & Qt::Tool);
        QCOMPARE(ui.dtree->headerItem()->text(0), QStringLiteral("Tree"));
        QVERIFY(ui.dtree->alternatingRowColors());
        QCOMPARE(ui.btnAddS->text(), QString::fromUtf8("\xe2\x94\x94>"));
        QCOMPARE(ui.btnSet->text(), QString::fromUtf8("\xe2\x86\x93"));
        QCOMPARE(ui.btnAddE->text(), QString::fromUtf8("<\xe2\x94\x98"));
        QCOMPARE(ui.btnRename->text(), QStringLiteral("Apply"));
        QVERIFY(ui.btnAddS->maximumWidth() <= 32);
        QWidget *w = ui.editDname;
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at the name field; the test
        // comes after the step because start and end are the same widget. Widgets that take no
        // focus are in the ring too and are left out of the list.
        do {
            if (w->focusPolicy() != Qt::NoFocus)
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != ui.editDname);
        QCOMPARE(order, (QStringList{"editDname", "btnRename", "dtree", "btnPrev", "btnNext", "btnAddS", "btnSet",
                                     "btnAddE", "btnClose"}));
    }

    void names_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("text");
        // The kind travels as an int, since Action is the type declared for use in a column here;
        // names() casts the plan's kind the same way.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("newPath"); // relative to the test root
        // The component is joined to the folder's own name with an underscore, and the parent
        // stays: "2010" in front of "trip" gives 2010_trip.
        QTest::newRow("component in front") << "p/2010/trip" << Action::AddStart << "2010" << int(Plan::Rename)
                                            << "p/2010/2010_trip";
        QTest::newRow("set component") << "p/2010/trip" << Action::Set << "2010" << int(Plan::Rename)
                                       << "p/2010/2010";
        QTest::newRow("component at end") << "p/2010/trip" << Action::AddEnd << "2010" << int(Plan::Rename)
                                          << "p/2010/trip_2010";
        QTest::newRow("set own name: nothing") << "p/2010/trip" << Action::Set << "trip" << int(Plan::Same) << "";
        QTest::newRow("apply unchanged: nothing") << "p/2010/trip" << Action::Apply << "trip" << int(Plan::Same)
                                                  << "";
        QTest::newRow("apply a new name") << "p/2010/trip" << Action::Apply << "summer" << int(Plan::Rename)
                                          << "p/2010/summer";
        // The leading blank survives into the path; a name of nothing but blanks is refused
        // further down.
        QTest::newRow("apply keeps blanks as typed") << "p/2010/trip" << Action::Apply << " a b" << int(Plan::Rename)
                                                     << "p/2010/ a b";
        // The name is taken by the folder's parent's sibling: a counter.
        QTest::newRow("taken name gets (1)") << "p/2010/trip" << Action::Apply << "taken" << int(Plan::Rename)
                                             << "p/2010/taken(1)";
        QTest::newRow("empty name refused") << "p/2010/trip" << Action::Apply << "" << int(Plan::Refused) << "";
        QTest::newRow("blank name refused") << "p/2010/trip" << Action::Apply << "  " << int(Plan::Refused) << "";
        QTest::newRow("slash refused") << "p/2010/trip" << Action::Apply << "../x" << int(Plan::Refused) << "";
        QTest::newRow("dot-dot refused") << "p/2010/trip" << Action::Apply << ".." << int(Plan::Refused) << "";
        QTest::newRow("dot-dot component refused") << "p/2010/trip" << Action::AddStart << ".." << int(Plan::Refused)
                                                   << "";
        QTest::newRow("empty component refused") << "p/2010/trip" << Action::Set << "" << int(Plan::Refused) << "";
        // What follows the last slash is empty, so there is no name to replace, and even the good
        // name "x" is refused.
        QTest::newRow("path ending in / refused") << "p/2010/trip/" << Action::Apply << "x" << int(Plan::Refused)
                                                  << "";
    }
    void names()
    {
        QFETCH(QString, edit);
        QFETCH(Action, action);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, newPath);
        // Made again for each row, which does no harm as mkpath succeeds on an existing folder. It
        // lies beside trip, so applying "taken" meets an existing folder and gets taken(1).
        QVERIFY(QDir().mkpath(root.filePath("p/2010/taken")));
        const Plan p = DirEditPlan::plan(root.filePath(edit), action, text);
        QCOMPARE(int(p.kind), kind);
        // The other kinds have no target to compare; their rows leave newPath empty.
        if (kind == Plan::Rename)
            QCOMPARE(p.strNewPath, root.filePath(newPath));
    }

    void shownComponents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("basePath");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("below the base") << "/p/2010/trip" << "/p" << QStringList{"2010", "trip"};
        // With no base to measure from, the whole absolute path is split at its slashes, and the
        // empty first part is what stands before the leading slash.
        QTest::newRow("base missing: every component")
            << "/no/such/base/x" << "/no/such/base/nothing" << QStringList{"", "no", "such", "base", "x"};
        // The way from the base to the folder is ../q/r: one step up, then down, so the first part
        // is ".." and no folder name.
        QTest::newRow("outside the base") << "/q/r" << "/p" << QStringList{"..", "q", "r"};
        QTest::newRow("directly inside") << "/p/a" << "/p" << QStringList{"a"};
    }
    void shownComponents()
    {
        QFETCH(QString, path);
        QFETCH(QString, basePath);
        // Paths under /no/ stay as they are, so that their base is missing; the others are moved
        // below the test root, "/p/a" becoming root/p/a.
        QFETCH(QStringList, parts);
        // The base folder names exist in the test root.
        auto in = [this](const QString &p) { return p.startsWith("/no/") ? p : root.path() + p; };
        // The base has to exist, or the row would fall under the missing-base case. The shown
        // folder need not: p/a is not created, yet its component is expected.
        QVERIFY(QDir().mkpath(root.filePath("p")));
        QCOMPARE(DirEditPlan::shownComponents(in(path), in(basePath)), parts);
    }

    void treeAndName()
    {
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(trip, base);
        QCOMPARE(chain(*d), (QStringList{"2010", "trip"}));
        QCOMPARE(d->form().editDname->text(), QStringLiteral("trip"));
        // The parent's item is made current, not the folder's own, so the one-click buttons have a
        // component to work with straight away.
        QCOMPARE(d->form().dtree->currentItem()->text(0), QStringLiteral("2010"));
        QCOMPARE(d->path(), trip);
        // Directly inside the base: one item, none current.
        d->setPath(base + "/2010", base);
        QCOMPARE(chain(*d), QStringList{"2010"});
        // The parent is the base itself, which the tree does not show, so nothing can be
        // preselected.
        QVERIFY(!d->form().dtree->currentItem());
        // A path ending in "/": an empty name and an empty last item.
        d->setPath(trip + "/", base);
        QCOMPARE(chain(*d), (QStringList{"2010", "trip", ""}));
        QCOMPARE(d->form().editDname->text(), QString());
    }

    // Each one-click button: the rename first, then "next"; the editor's
    // own path stays until its owner sets the next one.
    void oneClickOrder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("newName");
        QTest::newRow("in front") << "btnAddS" << "2010_trip";
        QTest::newRow("set") << "btnSet" << "2010";
        QTest::newRow("at end") << "btnAddE" << "trip_2010";
    }
    void oneClickOrder()
    {
        QFETCH(QString, button);
        QFETCH(QString, newName);
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(trip, base);
        QStringList order;
        // Both signals write to one list, which shows their order relative to each other; two
        // separate signal spies would give just the counts.
        connect(d.get(), &DlgDirEdit::sig_renamePath, this,
                [&order](const QString &a, const QString &b) { order << "rename " + a + " -> " + b; });
        connect(d.get(), &DlgDirEdit::sig_returnNext, this, [&order] { order << "next"; });
        // Looked up by object name, so the names in the data rows must match the form's. click()
        // runs the handlers before it returns, and the list is complete on the next line.
        d->findChild<QPushButton *>(button)->click();
        QCOMPARE(order, (QStringList{"rename " + trip + " -> " + base + "/2010/" + newName, "next"}));
        QCOMPARE(d->path(), trip);
        QVERIFY(told.isEmpty());
    }

    void oneClickWithoutSelection()
    {
        std::unique_ptr<DlgDirEdit> d(make());
        // Directly inside the base no item is current, which is the state both clicks below start
        // from. Each click gives a message of its own and neither signal.
        d->setPath(base + "/2010", base);
        QSignalSpy rename(d.get(), &DlgDirEdit::sig_renamePath);
        QSignalSpy next(d.get(), &DlgDirEdit::sig_returnNext);
        d->form().btnAddS->click();
        d->form().btnSet->click();
        QCOMPARE(told, (QStringList{"Attention|No Selected Item", "Attention|No Selected Item"}));
        QCOMPARE(rename.count(), 0);
        QCOMPARE(next.count(), 0);
    }

    void setOwnNameStillMovesOn()
    {
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(trip, base);
        // The first item is "2010" and its child is the folder's own name. Setting that name
        // changes nothing, so no rename is sent, but "next" still is.
        d->form().dtree->setCurrentItem(d->form().dtree->topLevelItem(0)->child(0)); // "trip"
        QSignalSpy rename(d.get(), &DlgDirEdit::sig_renamePath);
        QSignalSpy next(d.get(), &DlgDirEdit::sig_returnNext);
        d->form().btnSet->click();
        QCOMPARE(rename.count(), 0);
        QCOMPARE(next.count(), 1);
    }

    // A ".." component of a folder outside the base is no name.
    void parentComponentRefused()
    {
        QVERIFY(QDir().mkpath(root.filePath("q/r")));
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(root.filePath("q/r"), base);
        // setPath shows "..", "q" and "r" here; the first is chosen by hand. Unlike setting the
        // folder's own name, a refused name must not move on to the next folder.
        d->form().dtree->setCurrentItem(d->form().dtree->topLevelItem(0));
        QCOMPARE(d->form().dtree->currentItem()->text(0), QStringLiteral(".."));
        QSignalSpy rename(d.get(), &DlgDirEdit::sig_renamePath);
        QSignalSpy next(d.get(), &DlgDirEdit::sig_returnNext);
        d->form().btnAddE->click();
        QCOMPARE(rename.count(), 0);
        QCOMPARE(next.count(), 0);
        QCOMPARE(told.size(), 1);
    }

    void applyAndReturn()
    {
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(trip, base);
        QSignalSpy rename(d.get(), &DlgDirEdit::sig_renamePath);
        QSignalSpy next(d.get(), &DlgDirEdit::sig_returnNext);
        // The field still holds "trip", so this gives no rename; the single message counted at the
        // end shows that it gives no message either.
        d->form().btnRename->click(); // unchanged
        QCOMPARE(rename.count(), 0);
        d->form().editDname->setText("summer");
        d->show();
        d->form().editDname->setFocus();
        QTest::keyClick(d->form().editDname, Qt::Key_Return);
        // Return applies once (not also through a default button).
        QCOMPARE(rename.count(), 1);
        QCOMPARE(rename.at(0).at(1).toString(), base + "/2010/summer");
        // An empty name is refused with a message, and the rename count stays at the one from
        // Return.
        d->form().editDname->setText("");
        d->form().btnRename->click();
        QCOMPARE(rename.count(), 1);
        QCOMPARE(told.size(), 1);
        // Apply stays on the folder, unlike the one-click buttons, which go on to the next one.
        QCOMPARE(next.count(), 0);
        d->hide();
    }

    void navigation()
    {
        std::unique_ptr<DlgDirEdit> d(make());
        d->setPath(trip, base);
        QSignalSpy prev(d.get(), &DlgDirEdit::sig_returnPrev);
        QSignalSpy next(d.get(), &DlgDirEdit::sig_returnNext);
        QSignalSpy close(d.get(), &DlgDirEdit::sig_returnClose);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        d->activateWindow();
        d->form().dtree->setFocus();
        // Up in the tree asks for the previous folder and Down in the name field for the next.
        // With one click on each button below, both counts come to two.
        QTest::keyClick(d->form().dtree, Qt::Key_Up);
        QTest::keyClick(d->form().editDname, Qt::Key_Down);
        d->form().btnPrev->click();
        d->form().btnNext->click();
        d->form().btnClose->click();
        QCOMPARE(prev.count(), 2);
        QCOMPARE(next.count(), 2);
        QCOMPARE(close.count(), 1);
        QVERIFY(d->isVisible()); // modeless: the owner hides it
        d->hide();
    }

    void geometryRemembered()
    {
        // Tests run earlier show and hide editors, which may leave a size in the settings. With -1
        // in both, the editor opens at its default 546 x 227.
        IniMng::instance()->setInt(DLG_DIR_EDIT_W, -1);
        IniMng::instance()->setInt(DLG_DIR_EDIT_H, -1);
        {
            // The block ends this editor before the settings are read, so the size may be stored
            // on hiding or on destruction. The values 600 and 300 stay in the settings after the
            // test.
            DlgDirEdit d;
            d.show();
            QCOMPARE(d.size(), QSize(546, 227));
            d.resize(600, 300);
            d.hide();
        }
        QCOMPARE(IniMng::getInt(DLG_DIR_EDIT_W), 600);
        QCOMPARE(IniMng::getInt(DLG_DIR_EDIT_H), 300);
        DlgDirEdit again;
        again.show();
        QCOMPARE(again.size(), QSize(600, 300));
        again.hide();
    }

    // The owner's side of a rename: the views' safe move. A name taken
    // between the editor's check and the move gets the next counter; no
    // folder is replaced and nothing of either folder is lost.
    void renameThroughSafeMove()
    {
        QTemporaryDir t;
        const QString p = t.filePath("base");
        const QString from = p + "/2010/trip";
        QVERIFY(QDir().mkpath(from));
        QVERIFY(QFile(from + "/a.jpg").open(QIODevice::WriteOnly));
        // Takes the name the click will ask for, so the editor itself must already turn to
        // 2010(1).
        QVERIFY(QDir().mkpath(p + "/2010/2010"));
        std::unique_ptr<DlgDirEdit> d(make());
        QString moved;
        bool ok = false;
        connect(d.get(), &DlgDirEdit::sig_renamePath, this, [&](const QString &oldPath, const QString &newPath) {
            // Someone takes the free name before the move.
            QDir().mkpath(newPath);
            // A failed check leaves just this lambda, not the test; ok then stays false and the
            // check after the click stops the test.
            QVERIFY(QFile(newPath + "/keep.txt").open(QIODevice::WriteOnly));
            moved = newPath;
            // moved goes in as the wanted path and comes back as the path really used, so the
            // editor must be given moved, not newPath.
            ok = moveDirUnique(oldPath, moved);
            d->setPath(ok ? moved : oldPath, p);
        });
        d->setPath(from, p);
        d->form().btnSet->click(); // "2010" is taken: 2010(1), then taken too
        QVERIFY(ok);
        // The second counter is added to the whole name already holding the first: 2010(1) becomes
        // 2010(1)(1), not 2010(2).
        QCOMPARE(moved, p + "/2010/2010(1)(1)");
        QVERIFY(QFile::exists(moved + "/a.jpg"));
        // The folder that got in between keeps its file, so the move neither replaced it nor
        // merged into it.
        QVERIFY(QFile::exists(p + "/2010/2010(1)/keep.txt"));
        QVERIFY(QDir(p + "/2010/2010").exists());
        QVERIFY(!QDir(from).exists());
        QCOMPARE(d->path(), moved);
    }
};

// The editor is a widget and needs a QApplication, which this macro creates.
QTEST_MAIN(TestDirEdit)
#include "test_diredit.moc"
