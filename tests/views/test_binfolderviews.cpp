// The byte folder (full and plain check) and group result views over their
// real collections: table, popup and texts; rows by the kind and level
// filters and the A/B order (with the group's copy-name rule); searches over
// generated trees that find copied folders; thumbnails of folders and
// archives; re-target; the group's folder <-> zip conversion and its
// information box.
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "bin/DataBinKeyed.h"
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "core/Edge.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "platform/FileSystem.h"
#include "support/OddFiles.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"
#include "views/bin/FrmBinDirFullResultBase.h"
#include "views/bin/FrmBinDirPlainResultBase.h"
#include "views/bin/FrmBinGroupResultBase.h"
#include "views/ResultVScrollBar.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void defaults() { folderViewDefaults(); }

// The group view with its questions answered and its boxes recorded.
class GroupView : public FrmBinGroupResultBase
{
public:
    QList<bool> asked;
    bool answer = true;
    QStringList shown;

protected:
    bool confirmConversion(bool toZip) override
    {
        asked << toZip;
        return answer;
    }
    void showInfo(const QString &title, const QString &text) override { shown << title + "|" + text; }
};

BinFolderResultView *makeView(int mode)
{
    switch (mode) {
    case 2: return new FrmBinDirPlainResultBase;
    case 3: return new FrmBinDirFullResultBase;
    default: return new GroupView;
    }
}

// Two groups of the same images: the folder y and x, a folder (with a
// sub-folder and a text file) or that folder packed into x.zip. Returns the
// path of x; empty when the fixture could not be written.
QString writeGroupPair(const QString &root, bool xIsFolder)
{
    using ImageTree::png;
    using ImageTree::writeBytes;
    const QString x = root + "/x";
    if (!writeBytes(x + "/p1.png", png(1)) || !writeBytes(x + "/sub/p2.png", png(2)) || !writeBytes(x + "/notes.txt", "n")
        || !writeBytes(root + "/y/p1.png", png(1)) || !writeBytes(root + "/y/p2.png", png(2)))
        return QString();
    if (xIsFolder)
        return x;
    QString archive;
    if (!testCreate(x, &archive) || !QDir(x).removeRecursively())
        return QString();
    return archive;
}

DataBinKeyed *keyedOf(BinFolderResultView *v) { return static_cast<DataBinKeyed *>(v->getData()); }

// An item of the view's class filed in the own set.
Node *addItem(BinFolderResultView *v, const QString &path, int level, const QList<QByteArray> &md5s)
{
    Node *n = nullptr;
    const QList<QString> names = {"a.png"};
    if (v->modeCode() == 17)
        n = new NodeBinGroup(v->getData()->newNodeId(), path, names, md5s, quint8(level));
    else
        n = new NodeBinDir(v->getData()->newNodeId(), path, names, md5s, quint8(level));
    if (!keyedOf(v)->addNode(n, 1)) {
        delete n;
        return nullptr;
    }
    return n;
}

Edge *addPair(BinFolderResultView *v, Node *a, Node *b, const QByteArray &text, int level = 1)
{
    auto *e = new Edge(v->getData()->newEdgeId(), text, quint8(level));
    v->getData()->addEdge(a, b, e);
    return e;
}

QStringList rowTexts(BinFolderResultView *v)
{
    QStringList out;
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << QString("%1|%2|%3")
                   .arg(v->model()->index(r, COL_NAME_A).data().toString(),
                        v->model()->index(r, COL_NAME_B).data().toString(),
                        v->model()->index(r, COL_SIM).data().toString());
    out.sort();
    return out;
}

} // namespace

using ImageTree::png;
using ImageTree::writeBytes;

class TestBinFolderViews : public QObject
{
    Q_OBJECT

private slots:
    void init() { defaults(); }

    void structure_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zud");
        QTest::addColumn<QStringList>("menu");
        const QStringList shared = {"Node rename", "Node delete", "Node Level +1", "Node Level -1",
                                    "Node Level ...", "", "Edge Level +1", "Edge Level -1",
                                    "Edge Level ...", ""};
        const QStringList tail = {"Sortable", "", "DlgFileView"};
        QTest::newRow("full") << 3 << true << shared + tail;
        QTest::newRow("plain") << 2 << false << shared + tail;
        QTest::newRow("group") << 17 << false << shared + QStringList({"Zip ...", ""}) + tail;
        QTest::newRow("group zud") << 17 << true
                                   << QStringList({"Property", ""}) + shared + QStringList({"Zip ...", ""}) + tail;
    }
    void structure()
    {
        QFETCH(int, mode);
        QFETCH(bool, zud);
        QFETCH(QStringList, menu);
        IniMng::instance()->setBool(ZUD, zud);
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QAbstractItemModelTester tester(view->model());
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << view->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"ThumbA", "DirA", "Lv (DirA)", "ThumbB", "DirB", "Lv (DirB)", "Sim",
                                       "Lv (Sim)"}));
        QStringList texts;
        for (QAction *a : view->popupMenu()->actions())
            texts << (a->isSeparator() ? QString() : a->text());
        QCOMPARE(texts, menu);
        QCOMPARE(view->modeCode(), mode);
        QCOMPARE(view->getData()->dirBase(), QString());
        const char *bar = mode == 2 ? "BDPVScrollBar" : mode == 3 ? "BDFVScrollBar" : "BGVScrollBar";
        QVERIFY(view->table()->verticalScrollBar()->inherits("ResultVScrollBar"));
        QVERIFY(QByteArray(typeid(*view->table()->verticalScrollBar()).name()).contains(bar));
        QCOMPARE(view->strViewInfo(), QString("N:0 / E:0 / V:0"));
    }

    // Which pairs get a row while a thread runs and in a review, by kind,
    // level filters and A/B order, for each of the three views. Items: /t/b
    // level 2 and /t/a level 1, their pair at level 1. Settings: VIEW_SIM_TYPE,
    // item filter and value, pair filter and value, VIEW_NODE_COMP, inverse.
    void rowsByFiltersAndOrder_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<QString>("shown"); // "" none, "add" while a thread runs only, "both"
        QTest::addColumn<QStringList>("row"); // side A, colour of the Sim cell
        struct Case
        {
            const char *name;
            QByteArray text;
            QList<int> settings;
            const char *shown;
            QStringList row;
        };
        const QList<Case> cases = {
            {"all", "1:1:1", {0, 1, 0, 1, 0, 1, 0}, "both", {"/t/a", "#32cd32"}},
            {"kind 3 shows 1:0", "1:0..50", {3, 1, 0, 1, 0, 1, 0}, "both", {"/t/a", "#ffffc0"}},
            {"kind 3 hides 1:1:0", "1:1:0", {3, 1, 0, 1, 0, 1, 0}, "", {}},
            {"unknown text passes a kind on add only", "9:9", {4, 1, 0, 1, 0, 1, 0}, "add", {"/t/a", ""}},
            {"item level = 1 needs both", "0:0..10", {0, 2, 1, 1, 0, 1, 0}, "", {}},
            {"item levels differ", "0:1..20", {0, 7, 0, 1, 0, 1, 0}, "both", {"/t/a", "#ffd0a0"}},
            {"pair level >= 2", "1:1:1", {0, 1, 0, 4, 2, 1, 0}, "", {}},
            {"pair filter 6 passes all", "0:0..5", {0, 1, 0, 6, 0, 1, 0}, "both", {"/t/a", "#ffc0c0"}},
            {"path descending", "1:1:0", {0, 1, 0, 1, 0, 1, 1}, "both", {"/t/b", "#c0ffc0"}},
            {"level ascending", "1:1:0", {0, 1, 0, 1, 0, 3, 0}, "both", {"/t/a", "#c0ffc0"}},
            {"level descending", "1:1:0", {0, 1, 0, 1, 0, 3, 1}, "both", {"/t/b", "#c0ffc0"}},
        };
        for (int mode : {2, 3, 17})
            for (const Case &c : cases)
                QTest::addRow("%d %s", mode, c.name) << mode << c.text << c.settings << QString(c.shown) << c.row;
    }
    void rowsByFiltersAndOrder()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, text);
        QFETCH(QList<int>, settings);
        QFETCH(QString, shown);
        QFETCH(QStringList, row);
        const int keys[] = {VIEW_SIM_TYPE, VIEW_NODE_FILTER_LEVEL_ENUM, VIEW_NODE_FILTER_LEVEL_VAL,
                            VIEW_EDGE_FILTER_LEVEL_ENUM, VIEW_EDGE_FILTER_LEVEL_VAL, VIEW_NODE_COMP};
        for (int i = 0; i < 6; ++i)
            IniMng::instance()->setInt(keys[i], settings.at(i));
        IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, settings.at(6) != 0);
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QAbstractItemModelTester tester(view->model());
        Node *b = addItem(view.get(), "/t/b", 2, {QByteArray(16, 'x')});
        Node *a = addItem(view.get(), "/t/a", 1, {QByteArray(16, 'x')});
        view->slotAddNewEdge(addPair(view.get(), b, a, text));
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), shown.isEmpty() ? 0 : 1);
        if (!shown.isEmpty()) {
            QCOMPARE(view->model()->index(0, COL_NAME_A).data().toString(), row.at(0));
            const QVariant bg = view->model()->index(0, COL_SIM).data(Qt::BackgroundRole);
            QCOMPARE(bg.isValid() ? bg.value<QColor>().name() : QString(), row.at(1));
        }
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), shown == "both" ? 1 : 0);
        if (shown == "both")
            QCOMPARE(view->model()->index(0, COL_NAME_A).data().toString(), row.at(0));
    }

    // Two records of the same two folders: two rows from a thread, one after a
    // review; a pair of one path shows no row and its items stay.
    void reviewShowsAPairOfFoldersOnce()
    {
        std::unique_ptr<BinFolderResultView> view(makeView(3));
        Node *a = addItem(view.get(), "/t/a", 1, {QByteArray(16, 'x')});
        Node *b = addItem(view.get(), "/t/b", 1, {QByteArray(16, 'x')});
        view->slotAddNewEdge(addPair(view.get(), a, b, "1:1:1"));
        view->slotAddNewEdge(addPair(view.get(), b, a, "1:1:1"));
        view->flushPendingRows();
        QCOMPARE(view->model()->rowCount(), 2);
        view->slotReView();
        QCOMPARE(view->model()->rowCount(), 1);
        QCOMPARE(view->getData()->nodeCount(SetS), 2);
    }

    // The copy-name rule of the group view: counted copies of an archive
    // after it, whichever order they come in.
    void copyNameRule_data()
    {
        QTest::addColumn<int>("comp");
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QStringList>("incoming");
        QTest::addColumn<QString>("sideA");
        QTest::newRow("path asc") << 1 << false << QStringList({"d/scan.zip", "d/scan(2).zip"}) << "d/scan.zip";
        QTest::newRow("path asc, other order") << 1 << false << QStringList({"d/scan(2).zip", "d/scan.zip"}) << "d/scan.zip";
        QTest::newRow("path desc") << 1 << true << QStringList({"d/scan.zip", "d/scan(2).zip"}) << "d/scan(2).zip";
        QTest::newRow("path desc, other order") << 1 << true << QStringList({"d/scan(2).zip", "d/scan.zip"})
                                                << "d/scan(2).zip";
        QTest::newRow("folders plain") << 1 << false << QStringList({"d/scan(2)", "d/scan"}) << "d/scan";
        QTest::newRow("name asc") << 2 << false << QStringList({"x/scan(2).zip", "y/scan.zip"}) << "y/scan.zip";
        QTest::newRow("name asc, other order") << 2 << false << QStringList({"y/scan.zip", "x/scan(2).zip"})
                                               << "x/scan(2).zip";
        QTest::newRow("brackets are a pattern") << 1 << false << QStringList({"d/1(2).zip", "d/[1].zip"}) << "d/[1].zip";
        QTest::newRow("bracket text unmatched") << 1 << false << QStringList({"d/[1](2).zip", "d/[1].zip"}) << "d/[1](2).zip";
        QTest::newRow("upper case suffix plain") << 1 << false << QStringList({"d/SCAN.ZIP", "d/SCAN(2).ZIP"})
                                                 << "d/SCAN(2).ZIP";
        QTest::newRow("level order untouched") << 3 << false << QStringList({"d/scan(2).zip", "d/scan.zip"})
                                               << "d/scan(2).zip";
    }
    void copyNameRule()
    {
        QFETCH(int, comp);
        QFETCH(bool, inverse);
        QFETCH(QStringList, incoming);
        QFETCH(QString, sideA);
        PairFilterSettings f;
        f.nNodeComp = comp;
        f.bCompInverse = inverse;
        const bool swap = FrmBinGroupResultBase::copyNameSwap(f, {incoming.at(0), 1}, {incoming.at(1), 1});
        QCOMPARE(incoming.at(swap ? 1 : 0), sideA);
    }

    // A search from each view over a generated tree finds the copied
    // folders with their kinds and percentages.
    // A folder copied whole under its own name gives "1:1:1", under another
    // name "1:1:0"; with its files renamed "1:0"; a subset "0:1" (the other
    // includes it), a partial overlap "0:0", with their percentages.
    void searchFindsCopiedFolders_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("rows");
        const QStringList all = {"a/set|b/set|1:1:1", "a/set|c/other|1:1:0", "a/set|d/set|1:0..100",
                                 "a/set|e/sub|0:1..100", "a/set|f/part|0:0..50"};
        QTest::newRow("full") << 3 << all;
        // Plain check: only folders whose first files are equal.
        QTest::newRow("plain") << 2 << (all.mid(0, 4));
        QTest::newRow("group") << 17 << all;
    }
    void searchFindsCopiedFolders()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        QTemporaryDir dir;
        const QString root = dir.path();
        for (int i = 0; i < 4; ++i) {
            for (const char *f : {"a/set", "b/set", "c/other"})
                QVERIFY(writeBytes(root + QString("/%1/p%2.png").arg(f).arg(i), png(i)));
            QVERIFY(writeBytes(root + QString("/d/set/r%1.png").arg(i), png(i)));
        }
        QVERIFY(writeBytes(root + "/e/sub/p0.png", png(0)));
        QVERIFY(writeBytes(root + "/e/sub/p1.png", png(1)));
        QVERIFY(writeBytes(root + "/f/part/p2.png", png(2)));
        QVERIFY(writeBytes(root + "/f/part/p3.png", png(3)));
        QVERIFY(writeBytes(root + "/f/part/q7.png", png(7)));
        QVERIFY(writeBytes(root + "/f/part/q8.png", png(8)));
        IniMng::instance()->setInt(VIEW_NODE_NAME, 2);
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(rowTexts(view.get()).filter(QRegularExpression("^a/set\\|")), rows);
        QCOMPARE(view->slotGetDataPath(), root);
    }

    // Pictures the search passes over (a name that is not UTF-8, a picture
    // below a sub-folder so named, archive members named outside their
    // archive) keep their folder or group from looking like an exact copy,
    // and the status bar tells how many entries the search passed over (a
    // sub-folder so named counts too).
    void searchTellsOfPassedOverEntries_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("passedOver");
        QTest::newRow("picture name") << "file" << 3 << "d2|d3|0:1..100" << 1;
        QTest::newRow("sub-folder name") << "folder" << 17 << "d2|d3|0:1..100" << 2;
        QTest::newRow("member names") << "zip" << 17 << "d2.zip|d3.zip|0:0..50" << 2;
    }
    void searchTellsOfPassedOverEntries()
    {
        QFETCH(QString, layout);
        QFETCH(int, mode);
        QFETCH(QString, row);
        QFETCH(int, passedOver);
        QTemporaryDir dir;
        const QString root = dir.path();
        QByteArray bad;
        const auto removeBad = qScopeGuard([&] {
            if (bad.isEmpty())
                return;
            ::unlink((bad + "/y.png").constData());
            ::unlink(bad.constData());
            ::rmdir(bad.constData());
        });
        if (layout == "zip") {
            QVERIFY(ZipWriter::makeZip(root + "/d2.zip", {{"x.png", png(1)}, {"../y.png", png(2)}}));
            QVERIFY(ZipWriter::makeZip(root + "/d3.zip", {{"x.png", png(1)}, {"/y.png", png(3)}}));
        } else {
            QVERIFY(writeBytes(root + "/d2/x.png", png(1)));
            QVERIFY(writeBytes(root + "/d3/x.png", png(1)));
            bad = QFile::encodeName(root) + "/d3/y\xfe";
            if (layout == "file") {
                bad += ".png";
                QVERIFY(TestFiles::writeRaw(bad, png(1)));
            } else {
                QCOMPARE(::mkdir(bad.constData(), 0700), 0);
                QVERIFY(TestFiles::writeRaw(bad + "/y.png", png(2)));
            }
        }
        IniMng::instance()->setInt(VIEW_NODE_NAME, 2);
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(rowTexts(view.get()), QStringList{row});
        QVERIFY(!end.isEmpty());
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(QString(" / entries passed over: %1").arg(passedOver)), qPrintable(text));
    }

    // A folder's picture is its first file, also in a sub-folder; an
    // archive's is its first image entry, answered under "archive/dummy".
    void thumbnailsOfFoldersAndArchives()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        QVERIFY(writeBytes(root + "/a/sub/p.png", png(1)));
        QVERIFY(writeBytes(root + "/b/sub/p.png", png(1)));
        QVERIFY(writeBytes(root + "/z/readme.txt", "text"));
        QVERIFY(writeBytes(root + "/z/p.png", png(1)));
        QString archive;
        QVERIFY(testCreate(root + "/z", &archive));
        QVERIFY(QDir(root + "/z").removeRecursively());
        IniMng *ini = IniMng::instance();
        ini->setBool(VIEW_THUMBNAIL, true);
        ini->setInt(VIEW_NODE_COMP, 1);
        for (int mode : {3, 17}) {
            std::unique_ptr<BinFolderResultView> view(makeView(mode));
            view->resize(600, 300);
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view.get()));
            QVERIFY(searchAndWait(view.get(), {root}));
            QVERIFY(view->model()->rowCount() >= 1);
            view->slotTableVScrollValueChanged(0);
            for (int r = 0; r < view->model()->rowCount(); ++r)
                for (int c : {int(COL_THUMB_A), int(COL_THUMB_B)})
                    QTRY_VERIFY_WITH_TIMEOUT(
                        !view->model()->index(r, c).data(Qt::DecorationRole).value<QPixmap>().isNull(), 10000);
            if (mode == 17) {
                QCOMPARE(view->model()->rowCount(), 3);
                QVERIFY(view->model()->hasThumbnail(archive));
            }
        }
    }

    // Re-target drops the folders that are gone and searches the base again.
    void reTargetDropsVanishedFolders()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *f : {"a", "b", "c"})
            QVERIFY(writeBytes(root + QString("/%1/p.png").arg(f), png(5)));
        std::unique_ptr<BinFolderResultView> view(makeView(3));
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(view->model()->rowCount(), 3);
        QVERIFY(QDir(root + "/c").removeRecursively());
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        // The menus are locked before the first phase begins.
        QStringList order;
        connect(view.get(), &Frm::sig_MWMenuLock_addTarget, this, [&] { order << "lock"; });
        connect(view.get(), &Frm::sig_StatusProgressStart, this, [&](const QString &t) { order << t; });
        view->slotReTarget();
        QVERIFY(view->isWorking());
        QCOMPARE(order, QStringList({"lock", "Phase 1/2 Check Exist..."}));
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 20000);
        QCOMPARE(end.first().at(0).toString(), QString("Phase 1/2 Check Exist end"));
        view->flushPendingRows();
        QCOMPARE(view->getData()->nodeCount(SetS), 2);
        QCOMPARE(rowTexts(view.get()).size(), 1);
    }

    // The re-target's end text says how many items it dropped as gone and
    // how many known ones its search read again, and each phase's bar is
    // full when the phase's end text (or the next title) comes.
    // A file of a folder that no one can open matches nothing: the end
    // text counts and names it (the plain check reads it as the folder's
    // first file).
    void unreadableFileOfAFolderIsNamed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("zip"); // a's files packed, bad.png a member not of its stated size
        QTest::newRow("plain folders") << 2 << false;
        QTest::newRow("folders") << 3 << false;
        QTest::newRow("folder groups") << 17 << false;
        QTest::newRow("archive group") << 17 << true;
    }
    void unreadableFileOfAFolderIsNamed()
    {
        QFETCH(int, mode);
        QFETCH(bool, zip);
        QTemporaryDir dir;
        const QString root = dir.path();
        for (const char *f : {"a", "b"}) {
            if (zip && QByteArray(f) == "a")
                continue;
            QVERIFY(writeBytes(root + QString("/%1/x.png").arg(f), png(5)));
            QVERIFY(writeBytes(root + QString("/%1/y.png").arg(f), png(6)));
        }
        if (zip) {
            // The group's sample is its first and last pictures: bad.png and y.png.
            QVERIFY(ZipWriter::makeZip(root + "/a.zip", {{"x.png", png(5)},
                                                        {"y.png", png(6)},
                                                        ZipWriter::lying("bad.png", png(7), 10)}));
        } else if (!OddFiles::makeNoOneOpens(root + "/a/bad.png")) {
            QSKIP("no file that no one can open can be made here");
        }
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(view.get(), {root}));
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(" / unreadable files: 1 (bad.png; the error stream names the first five of each reason)"),
                 qPrintable(text));
    }

    void reTargetTellsWhatItDroppedAndReRead_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("remove");
        QTest::addColumn<int>("add"); // new folders made before the re-target
        QTest::newRow("folders, one gone") << 3 << 1 << 0;
        QTest::newRow("plain folders, none gone") << 2 << 0 << 0;
        QTest::newRow("groups, two gone") << 17 << 2 << 0;
        QTest::newRow("folders, all gone") << 3 << 4 << 0;
        QTest::newRow("folders, one gone, two new") << 3 << 1 << 2;
        QTest::newRow("groups, none gone, one new") << 17 << 0 << 1;
    }
    void reTargetTellsWhatItDroppedAndReRead()
    {
        QFETCH(int, mode);
        QFETCH(int, remove);
        QTemporaryDir dir;
        const QString root = dir.path();
        const QStringList folders{"a", "b", "c", "d"};
        for (int i = 0; i < folders.size(); ++i)
            QVERIFY(writeBytes(root + QString("/%1/p.png").arg(folders.at(i)), png(5 + i % 2)));
        std::unique_ptr<BinFolderResultView> view(makeView(mode));
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(view->getData()->nodeCount(SetS), 4);
        QFETCH(int, add);
        for (int i = 0; i < remove; ++i)
            QVERIFY(QDir(root + "/" + folders.at(folders.size() - 1 - i)).removeRecursively());
        for (int i = 0; i < add; ++i)
            QVERIFY(writeBytes(root + QString("/new%1/p.png").arg(i), png(5)));
        view->getData()->setDirBase(root);
        // Each phase as "title range value" when the next title or its end
        // text comes.
        QStringList phases;
        QString title;
        int max = 0, value = -1;
        const auto close = [&] {
            if (!title.isEmpty())
                phases << QString("%1 %2 %3").arg(title).arg(max).arg(value);
            title.clear();
        };
        connect(view.get(), &Frm::sig_StatusProgressStart, this, [&](const QString &t) {
            close();
            title = t;
            max = 0;
            value = -1;
        });
        connect(view.get(), &Frm::sig_StatusProgressRange, this, [&](int, int hi) { max = hi; });
        connect(view.get(), &Frm::sig_StatusProgressSetVal, this, [&](int v) { value = v; });
        QSignalSpy end(view.get(), &Frm::sig_StatusProgressEnd);
        connect(view.get(), &Frm::sig_StatusProgressEnd, this, [&](const QString &) { close(); });
        QSignalSpy unlock(view.get(), &Frm::sig_MWMenuUnlock_addTarget);
        view->slotReTarget();
        QTRY_VERIFY_WITH_TIMEOUT(unlock.count() >= 1 && !view->isWorking(), 20000);
        const int kept = 4 - remove;
        QCOMPARE(phases.size(), 2);
        QCOMPARE(phases.value(0), QString("Phase 1/2 Check Exist... 4 4"));
        QVERIFY2(phases.value(1).startsWith("Phage 2/2 Update Node... "), qPrintable(phases.join(", ")));
        const QStringList last = phases.value(1).split(' ');
        QVERIFY2(last.value(last.size() - 2).toInt() > 0 && last.value(last.size() - 2) == last.last(),
                 qPrintable(phases.join(", ")));
        QCOMPARE(end.size(), 2);
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(QString(" [sec] / dropped as gone: %1 / re-read: %2 / added: %3").arg(remove).arg(kept).arg(add)),
                 qPrintable(text));
        view->flushPendingRows();
        QCOMPARE(view->getData()->nodeCount(SetS), kept + add);
    }

    // Folder <-> zip: the new group keeps id and level, takes x(1) names
    // when x is taken, the source goes into the dust folder, and the new
    // group is paired again.
    void conversion_data()
    {
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<QString>("target"); // "(1)": the plain name is taken
        for (const char *t : {"x.zip", "x(1).zip"})
            QTest::addRow("folder to %s", t) << true << QString(t);
        for (const char *t : {"x", "x(1)"})
            QTest::addRow("zip to %s", t) << false << QString(t);
    }
    void conversion()
    {
        QFETCH(bool, fromFolder);
        QFETCH(QString, target);
        const bool taken = target.contains("(1)");
        const DustFixture fx;
        const QString root = fx.root, dust = fx.dust;
        const QString source = writeGroupPair(root, fromFolder);
        QVERIFY(!source.isEmpty());
        if (taken)
            QVERIFY(writeBytes(fromFolder ? root + "/x.zip" : root + "/x/keep.txt", "taken"));
        const QString expected = root + "/" + target;

        GroupView view;
        QVERIFY(searchAndWait(&view, {root}));
        DataBinGroup *d = view.binData();
        Node *item = d->nodeByPath(source);
        QVERIFY(item);
        NodeBinGroup before;
        d->copyNode(item, &before);
        // A raised level stays with the group.
        NodeBinGroup raised = before;
        raised.cLevel = 7;
        d->updateNode(item, &raised);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 1);
        selectItem(&view, item);
        QVERIFY(stepAndWait(&view, [&] {
            view.slotPopupFileZip();
            return view.isWorking();
        }));
        QCOMPARE(view.asked, QList<bool>({fromFolder}));

        QVERIFY(!QFileInfo::exists(source));
        QVERIFY(QFileInfo::exists(expected));
        QVERIFY(!QDir(dust).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter(QFileInfo(source).fileName()).isEmpty());
        QVERIFY(!d->nodeByPath(source));
        Node *fresh = d->nodeByPath(expected);
        QVERIFY(fresh);
        NodeBinGroup after;
        d->copyNode(fresh, &after);
        QCOMPARE(after.nId, before.nId);
        QCOMPARE(int(after.cLevel), 7);
        QCOMPARE(after.bIsDir, !fromFolder);
        // Packed: every file; unpacked: the images only.
        QCOMPARE(after.lFileNames.size(), fromFolder ? 3 : 2);
        QCOMPARE(view.model()->rowCount(), 1);
        QStringList sides = {view.model()->pairAt(0).strPath[0], view.model()->pairAt(0).strPath[1]};
        QVERIFY(sides.contains(expected));
    }

    // The row rebuilt after a conversion shows the pictures of both of its
    // groups: the new folder's first image, the new archive's first entry.
    void conversionRowHasThumbnails_data()
    {
        QTest::addColumn<bool>("fromFolder");
        QTest::newRow("folder to zip") << true;
        QTest::newRow("zip to folder") << false;
    }
    void conversionRowHasThumbnails()
    {
        QFETCH(bool, fromFolder);
        IniMng *ini = IniMng::instance();
        ini->setBool(VIEW_THUMBNAIL, true);
        ini->setInt(VIEW_THUMBNAIL_SIZE_W, 32);
        ini->setInt(VIEW_THUMBNAIL_SIZE_H, 32);
        const DustFixture fx;
        const QString source = writeGroupPair(fx.root, fromFolder);
        QVERIFY(!source.isEmpty());
        GroupView view;
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.applyViewSetting();
        QVERIFY(searchAndWait(&view, {fx.root}));
        QCOMPARE(view.model()->rowCount(), 1);
        auto pictures = [&view] {
            for (int c : {int(COL_THUMB_A), int(COL_THUMB_B)})
                if (view.model()->index(0, c).data(Qt::DecorationRole).value<QPixmap>().isNull())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pictures(), 10000);
        selectItem(&view, view.binData()->nodeByPath(source));
        QVERIFY(stepAndWait(&view, [&] {
            view.slotPopupFileZip();
            return view.isWorking();
        }));
        QCOMPARE(view.model()->rowCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(pictures(), 10000);
    }

    // A conversion whose source cannot be moved into the dust folder leaves
    // the group, its rows, its folder and no new archive.
    void failedConversionChangesNothing()
    {
        const DustFixture fx;
        const QString root = fx.root, dust = fx.dust;
        QVERIFY(writeBytes(root + "/x/p1.png", png(1)));
        QVERIFY(writeBytes(root + "/y/p1.png", png(1)));
        GroupView view;
        QVERIFY(searchAndWait(&view, {root}));
        const QStringList rowsBefore = rowTexts(&view);
        QCOMPARE(rowsBefore.size(), 1);
        Node *item = view.binData()->nodeByPath(root + "/x");
        QVERIFY(item);
        selectItem(&view, item);
        QSignalSpy message(&view, &Frm::sig_StatusMessage);
        Platform::injectRenameError(EACCES);
        QVERIFY(!stepAndWait(&view, [&] {
            view.slotPopupFileZip();
            return view.isWorking();
        }));
        Platform::injectRenameError(0);
        QVERIFY(QFileInfo(root + "/x").isDir());
        QVERIFY(!QFileInfo::exists(root + "/x.zip"));
        QCOMPARE(view.binData()->nodeByPath(root + "/x"), item);
        QCOMPARE(rowTexts(&view), rowsBefore);
        QCOMPARE(message.count(), 1);
        QVERIFY(QDir(dust).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).filter("x").isEmpty());
    }

    // Cancel on the question converts nothing.
    void cancelledConversion()
    {
        QTemporaryDir dir;
        QVERIFY(writeBytes(dir.path() + "/x/p1.png", png(1)));
        QVERIFY(writeBytes(dir.path() + "/y/p1.png", png(1)));
        GroupView view;
        view.answer = false;
        QVERIFY(searchAndWait(&view, {dir.path()}));
        view.table()->selectAll();
        view.slotPopupFileZip();
        QCOMPARE(view.asked.size(), 1);
        QVERIFY(!QFileInfo::exists(dir.path() + "/x.zip"));
        QCOMPARE(view.model()->rowCount(), 1);
    }

    // The information box of an item cell and of a pair cell.
    void propertyBox()
    {
        GroupView view;
        Node *a = addItem(&view, "/t/a", 3, {QByteArray::fromHex("00112233445566778899aabbccddeeff")});
        Node *b = addItem(&view, "/t/b", 1, {});
        Edge *e = addPair(&view, a, b, "1:1:1", 4);
        view.slotReView();
        QCOMPARE(view.model()->rowCount(), 1);
        view.table()->setCurrentIndex(view.model()->index(0, COL_LEVEL_A));
        view.slotPopupProperty();
        view.table()->setCurrentIndex(view.model()->index(0, COL_NAME_B));
        view.slotPopupProperty();
        view.table()->clearSelection();
        view.table()->setCurrentIndex(view.model()->index(0, COL_SIM));
        view.table()->clearSelection();
        view.slotPopupProperty(); // no selected row: nothing
        view.table()->selectRow(0);
        view.table()->setCurrentIndex(view.model()->index(0, COL_SIM));
        view.slotPopupProperty();
        QCOMPARE(view.shown,
                 QStringList({"Node Info|id:" + QString::number(a->nId) +
                                  "\npath:/t/a\nlevel:3\nfile.size:1\nfname[0]:a.png\nfeature[0]:"
                                  "00112233445566778899aabbccddeeff",
                              "Node Info|id:" + QString::number(b->nId) +
                                  "\npath:/t/b\nlevel:1\nfile.size:1\nfname[0]:a.png",
                              "Edge Info|id:" + QString::number(e->nId) + "\nsimVal:1:1:1\nlevel:4"}));
    }
};

QTEST_MAIN(TestBinFolderViews)
#include "test_binfolderviews.moc"
