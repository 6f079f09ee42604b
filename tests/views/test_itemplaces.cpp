// One rule says whether a place is taken (the disk, and the paths of the
// collection's items), for every edit that puts an item somewhere, in every
// family's folder and file views: a path that an item holds while its folder
// or file is away is never given to another item. An undone delete whose
// place another item now holds comes back beside it (d(1), x(1).png); a
// rename onto such a path is refused; a group converted next to an archive
// an item holds takes the next name.
// The item that holds the place keeps it, and its own folder or file, once
// back, is still what it names.
#include "AnsweredGroupViews.h"
#include "EditSnapshot.h"
#include "FolderViews.h"
#include "ImageTree.h"
#include "OpenCVViewFixture.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/AuxDir.h"
#include "app/AuxZip.h"
#include "commands/CmdMng.h"
#include "commands/UndoTargets.h"
#include "core/ItemPlace.h"
#include "platform/FileSystem.h"
#include "support/StepWait.h"
#include "support/TreeListing.h"
#include "views/bin/FrmBinFileResultBase.h"
#include "views/color/FrmColorDirFullResultBase.h"
#include "views/color/FrmColorDirPlainResultBase.h"
#include "views/color/FrmColorFileResultBase.h"

#include <QApplication>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace EditCheck;

namespace {

// The views by name; file views take file items, the others folders.
std::unique_ptr<ModeResultView> makeView(const QString &kind)
{
    if (kind == "BDP")
        return std::unique_ptr<ModeResultView>(makeFolderView(2));
    if (kind == "BDF")
        return std::unique_ptr<ModeResultView>(makeFolderView(3));
    if (kind == "BG")
        return std::unique_ptr<ModeResultView>(makeFolderView(17));
    if (kind == "CDP")
        return std::make_unique<FrmColorDirPlainResultBase>();
    if (kind == "CDF")
        return std::make_unique<FrmColorDirFullResultBase>();
    if (kind == "CF")
        return std::make_unique<FrmColorFileResultBase>();
    if (kind == "BF")
        return std::make_unique<FrmBinFileResultBase>();
    return OpenCVViewFixture::makeView(kind == "OpenCVF" ? 13 : kind == "OpenCVDP" ? 14 : 15);
}

bool takesFiles(const QString &kind) { return kind.endsWith('F') && !kind.endsWith("DF"); }

const QStringList kKinds = {"BDP", "BDF", "BG", "CDP", "CDF", "OpenCVDP", "OpenCVDF", "BF", "CF", "OpenCVF"};

// Folders a and b hold the same two pictures, c and d two others; the
// pictures have keypoints and colours, so every family pairs a with b and c
// with d (and, as file items, a/x.png with b/x.png).
struct Fixture : TreeFixture
{
    Fixture()
    {
        for (const QString &f : QStringList{"/a", "/b"}) {
            ImageTree::writeBytes(root + f + "/x.png", ImageTree::texturedPng(1));
            ImageTree::writeBytes(root + f + "/y.png", ImageTree::texturedPng(2));
        }
        for (const QString &f : QStringList{"/c", "/d"}) {
            ImageTree::writeBytes(root + f + "/v.png", ImageTree::texturedPng(3));
            ImageTree::writeBytes(root + f + "/w.png", ImageTree::texturedPng(4));
        }
    }
    QString aside = dir.path() + "/aside";
};

// Moves path out of the tree (outside the program) and back.
bool park(const Fixture &fx, const QString &path) { return QDir().rename(path, fx.aside); }
bool unpark(const Fixture &fx, const QString &path) { return QDir().rename(fx.aside, path); }

} // namespace

class TestItemPlaces : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        folderViewDefaults();
        OpenCVViewFixture::defaults();
        folderViewDefaults();
    }
    void cleanup() { releaseUndoTargets(); }

    // Each family's view, each edit: the wanted place is held by item N,
    // whose folder (or file) is away when the edit runs. A rename stays in
    // its folder, so a file item is renamed onto a file beside it.
    void heldPlaceIsPassedOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("item");   // the item edited
        QTest::addColumn<QString>("place");  // where it is to go, held by N
        QTest::addColumn<QString>("beside"); // where an undone delete lands
        for (const QString &kind : kKinds) {
            const bool files = takesFiles(kind);
            QTest::newRow(qPrintable(kind + " undone delete"))
                << kind << "undone delete" << (files ? "/a/x.png" : "/a") << (files ? "/a/x.png" : "/a")
                << (files ? "/a/x(1).png" : "/a(1)");
            QTest::newRow(qPrintable(kind + " rename")) << kind << "rename" << (files ? "/a/y.png" : "/c")
                                                        << (files ? "/a/x.png" : "/b")
                                                        << (files ? "/a/x(1).png" : "/b(1)");
        }
    }
    void heldPlaceIsPassedOver()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edit);
        QFETCH(QString, item);
        QFETCH(QString, place);
        QFETCH(QString, beside);
        Fixture fx;
        item = fx.root + item;
        place = fx.root + place;
        beside = fx.root + beside;
        auto view = makeView(kind);
        search(*view, fx.root);
        QVERIFY(!rowPairs(*view).isEmpty());
        Node *moving = nodeAt(*view, item);
        QVERIFY(moving);
        const QStringList contents = treeDigests(item); // a file: its digest alone
        QVERIFY(!view->model()->rowsOf(moving).isEmpty());

        Node *holder = nullptr;
        if (edit == "undone delete") {
            selectNode(*view, moving);
            view->slotDelete();
            QCOMPARE(CmdMng::undoCount(), 1);
            QVERIFY(!QFileInfo::exists(item));
            // A new one appears at the place and is searched, then it is
            // moved aside.
            QVERIFY(ImageTree::writeBytes(takesFiles(kind) ? place : place + "/n.png", ImageTree::texturedPng(5)));
            holder = view->getData()->makeNode(place);
            QVERIFY(holder);
            QCOMPARE(nodeAt(*view, place), holder);
            QVERIFY(park(fx, place));
            QVERIFY(StepWait::undo(1));
            QCOMPARE(CmdMng::redoCount(), 1);
        } else {
            // A rename names its place: onto a held one it is refused, the
            // item and the disk as they were.
            holder = nodeAt(*view, place);
            QVERIFY(holder);
            QVERIFY(park(fx, place));
            view->slotRenameNode(moving, place);
            QVERIFY(StepWait::stepsEnded());
            QCOMPARE(CmdMng::undoCount(), 0);
            QVERIFY(!Platform::existsNoFollow(place));
            QCOMPARE(treeDigests(item), contents);
            QCOMPARE(nodeAt(*view, item), moving);
            QCOMPARE(nodeAt(*view, place), holder);
            QVERIFY(!Platform::existsNoFollow(beside));
            QVERIFY(unpark(fx, place));
            return;
        }
        // The item came to the place beside; the holder kept its own.
        QVERIFY(!Platform::existsNoFollow(place));
        QCOMPARE(treeDigests(beside), contents);
        QCOMPARE(nodeAt(*view, place), holder);
        Node *landed = nodeAt(*view, beside);
        QVERIFY(landed);
        QVERIFY(landed != holder);
        QVERIFY(!view->model()->rowsOf(landed).isEmpty());
        // Once back, the holder's folder or file is the one it names.
        QVERIFY(unpark(fx, place));
        QCOMPARE(copyOf(*view, holder)->strPath, place);
        QVERIFY(ItemPlaces::of(*view->getData()).taken(place));
        QVERIFY(ItemPlaces::of(*view->getData(), holder).taken(beside));
    }

    // The popup rename asks again for a name another item holds, as for one
    // taken on the disk, and takes the next answer.
    void popupAsksAgainForHeldName_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : kKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    void popupAsksAgainForHeldName()
    {
        QFETCH(QString, kind);
        const bool files = takesFiles(kind);
        Fixture fx;
        auto view = makeView(kind);
        search(*view, fx.root);
        const QString item = fx.root + (files ? "/a/y.png" : "/c");
        const QString place = fx.root + (files ? "/a/x.png" : "/b");
        const QString fresh = fx.root + (files ? "/a/f.png" : "/f");
        Node *moving = nodeAt(*view, item);
        QVERIFY(moving);
        QVERIFY(park(fx, place));
        selectNode(*view, moving);
        QStringList answers{lastPathComponent(place), lastPathComponent(fresh)};
        QStringList titles;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            titles << d->windowTitle();
            if (answers.isEmpty()) {
                d->reject();
                return;
            }
            d->setTextValue(answers.takeFirst());
            d->accept();
        });
        poll.start(10);
        view->slotPopupNodeRename();
        poll.stop();
        QVERIFY(StepWait::stepsEnded());
        QCOMPARE(titles, (QStringList{"Rename", "Rename(overlap)"}));
        QCOMPARE(nodeAt(*view, fresh), moving);
        QVERIFY(Platform::existsNoFollow(fresh));
        QVERIFY(!Platform::existsNoFollow(place));
        QVERIFY(unpark(fx, place));
    }

    // A group converted next to an archive (or folder) that an item holds
    // while it is away takes the next free name, never the held one.
    void conversionPassesOverHeldName_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("toZip");
        for (const char *family : {"BG", "OpenCVG"}) {
            QTest::newRow(qPrintable(QString(family) + " folder to zip")) << QString(family) << true;
            QTest::newRow(qPrintable(QString(family) + " zip to folder")) << QString(family) << false;
        }
    }
    void conversionPassesOverHeldName()
    {
        QFETCH(QString, family);
        QFETCH(bool, toZip);
        Fixture fx;
        QString archive = fx.root + "/c.zip";
        if (toZip) {
            // The archive c is packed into is held: an archive of that name.
            QVERIFY(ImageTree::writeBytes(fx.dir.path() + "/o/o.png", ImageTree::texturedPng(6)));
            QVERIFY(testCreate(fx.dir.path() + "/o", &archive));
        } else {
            // The folder c.zip unpacks into is held: a folder of that name.
            QVERIFY(testCreate(fx.root + "/c", &archive));
            QVERIFY(removeDirRecursive(fx.root + "/c"));
            QVERIFY(ImageTree::writeBytes(fx.root + "/c/o.png", ImageTree::texturedPng(6)));
        }
        const QString source = fx.root + (toZip ? "/c" : "/c.zip");
        const QString held = fx.root + (toZip ? "/c.zip" : "/c");
        const QString next = fx.root + (toZip ? "/c(1).zip" : "/c(1)");
        std::unique_ptr<ModeResultView> view;
        if (family == "BG")
            view = std::make_unique<AnsweredGroupViews::BinGroupView>();
        else
            view = std::make_unique<AnsweredGroupViews::OpenCVGroupView>();
        search(*view, fx.root);
        Node *holder = nodeAt(*view, held);
        Node *group = nodeAt(*view, source);
        QVERIFY(holder && group);
        QVERIFY(park(fx, held));
        selectNode(*view, group);
        QVERIFY(stepAndWait(view.get(), [&view] {
            view->slotPopupFileZip();
            return view->isWorking();
        }));
        QVERIFY(!Platform::existsNoFollow(held));
        QVERIFY(Platform::existsNoFollow(next));
        QVERIFY(!Platform::existsNoFollow(source)); // in the dust
        QCOMPARE(nodeAt(*view, held), holder);
        QVERIFY(nodeAt(*view, next));
        QVERIFY(unpark(fx, held));
    }
};

QTEST_MAIN(TestItemPlaces)
#include "test_itemplaces.moc"
