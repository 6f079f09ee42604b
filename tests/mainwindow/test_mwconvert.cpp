// Main window: mode conversion. Which views the "Select Mode" list offers
// and how equal titles are told apart, a cancel, a whole run into the target
// view, a second conversion while one runs, a byte file search carried into
// the program's colour file view, and collections on which the conversion
// must still come to its end.
#include "bin/BinCollectionFixture.h"
#include "WindowFixture.h"

#include "bin/DataBinFile.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "dialogs/DlgGroupSelect.h"
#include "mainwindow/MainMenus.h"
#include "views/color/ColorResultView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace BinFixture;

namespace {

const QByteArray kA = "aaaa-image-bytes";
const QByteArray kB = "bbbb-image-bytes";
const QByteArray kC = "cccc-image-bytes";

// A view over a collection of class D that records the calls a conversion
// makes on it ("<index>:<call>").
template <class D>
class DataFrm : public Frm
{
public:
    DataFrm(int index, QStringList *calls) : nIndex(index), pCalls(calls) {}
    Data *getData() override { return &data; }
    void slotAddNewEdge(Edge *) override { record("newEdge"); }
    void slotUpdateEdge(Edge *) override { record("updateEdge"); }
    void slotDeleteNode(Node *) override { record("deleteNode"); }
    void slotReView() override { record("reView"); }
    void lockTableSortForThread() override { record("lockSort"); }
    void unlockTableSortForThread() override { record("unlockSort"); }
    QString strViewInfo() override { return QStringLiteral("view %1").arg(nIndex); }

    D data;

private:
    void record(const char *call) { pCalls->append(QStringLiteral("%1:%2").arg(nIndex).arg(QLatin1String(call))); }
    int nIndex;
    QStringList *pCalls;
};

// Collections that cannot take an item out (the empty body the base keeps,
// as the local-feature collections do).
class KeepingBinFile : public DataBinFile
{
public:
    KeepingBinFile() { registerDataMode(typeid(KeepingBinFile), 1); }
    void removeNode(Node *) override {}
};
class KeepingDirPlain : public DataBinDirPlain
{
public:
    KeepingDirPlain() { registerDataMode(typeid(KeepingDirPlain), 2); }
    void removeNode(Node *) override {}
};

// A collection whose makeNode hands back an item it did not file.
class UnfilingBinFile : public DataBinFile
{
public:
    UnfilingBinFile() { registerDataMode(typeid(UnfilingBinFile), 1); }
    Node *makeNode(const QString &path) override
    {
        Node *n = newNode();
        n->strPath = path;
        return n;
    }
};

// Views made in FRM_MODE_LIST order: the n-th view the window asks for is
// the n-th maker's (a DataBinFile view when the makers run out); the
// categoriser gets a view without a collection.
class ConvertViews
{
public:
    using Maker = std::function<Frm *(int index, QStringList *calls)>;
    template <class D>
    static Maker of()
    {
        return [](int index, QStringList *calls) -> Frm * { return new DataFrm<D>(index, calls); };
    }

    explicit ConvertViews(QList<Maker> makers = {}) : lMakers(makers)
    {
        MWKivoBase::setFrmFactory([this](int code) -> Frm * {
            if (code == 16)
                return new Frm;
            const int index = nMade++;
            return index < lMakers.size() ? lMakers.at(index)(index, &calls) : of<DataBinFile>()(index, &calls);
        });
    }
    ~ConvertViews() { MWKivoBase::setFrmFactory(nullptr); }

    QStringList calls;

private:
    QList<Maker> lMakers;
    int nMade = 0;
};

// Answers every "Select Mode" list that comes up: records the names offered
// and the row chosen at first, then picks the entry pick (Cancel when pick
// is empty or not offered).
class ModePicker : public QObject
{
public:
    explicit ModePicker(const QString &pick = QString()) : strPick(pick)
    {
        connect(&timer, &QTimer::timeout, this, [this] { answer(); });
        timer.start(5);
    }
    int nDialogs = 0;
    QString title;
    QStringList offered;
    QString preselected;

private:
    void answer()
    {
        auto *input = qobject_cast<DlgGroupSelect *>(QApplication::activeModalWidget());
        if (!input)
            return;
        ++nDialogs;
        title = input->windowTitle();
        offered.clear();
        for (int row = 0; row < input->list()->count(); ++row)
            offered.append(input->list()->item(row)->text());
        preselected = input->list()->currentItem() ? input->list()->currentItem()->text() : QString();
        if (strPick.isEmpty() || !offered.contains(strPick)) {
            input->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        input->list()->setCurrentRow(int(offered.indexOf(strPick)));
        input->buttonBox()->button(QDialogButtonBox::Ok)->click();
    }
    QTimer timer;
    QString strPick;
};

template <class D>
D &dataOf(MWKivoBase &window, int index)
{
    return static_cast<DataFrm<D> *>(window.frmList().at(index))->data;
}

} // namespace

class TestMWConvert : public QObject
{
    Q_OBJECT

    QTemporaryDir *root = nullptr;

private slots:
    void init()
    {
        resetSingletons();
        root = new QTemporaryDir;
        useSettings(root->filePath("dust"));
        IniMng::instance()->setBool(CLEAR_DUST_AT_END, false);
    }
    void cleanup()
    {
        delete root;
        root = nullptr;
        resetSingletons();
    }

    // The list offers the other views of the same kind (files, or folders
    // and groups), never the categoriser, in view order; a title met before
    // gets "(2)", "(3)", ... The row of the current view's title is chosen
    // at first, else the first row.
    void candidates_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<bool>("categoriser");
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("offered"); // "<view index>[suffix]"
        QTest::addColumn<QString>("preselected");
        const QStringList defaults{"BIN_FILE", "OPENCV_FILE.2", "--", "BIN_GROUP", "OPENCV_GROUP.12"};
        QTest::newRow("defaults, byte files") << defaults << false << 0 << QStringList{"1"} << "1";
        QTest::newRow("defaults, byte groups") << defaults << false << 2 << QStringList{"3"} << "3";
        const QStringList mixed{"BIN_FILE", "BIN_DIR_PLAIN", "COLOR_FILE", "BIN_DIR_FULL", "BIN_GROUP", "COLOR_DIR_FULL"};
        QTest::newRow("file kinds") << mixed << true << 2 << QStringList{"0"} << "0";
        QTest::newRow("folder and group kinds, no categoriser") << mixed << true << 1 << QStringList{"3", "4", "5"} << "3";
        const QStringList same{"BIN_DIR_PLAIN", "BIN_DIR_FULL", "BIN_DIR_FULL", "BIN_DIR_FULL"};
        QTest::newRow("equal titles") << same << false << 0 << QStringList{"1", "2(2)", "3(3)"} << "1";
        QTest::newRow("own title offered") << same << false << 1 << QStringList{"0", "2", "3(2)"} << "2";
    }
    void candidates()
    {
        QFETCH(QStringList, modes);
        QFETCH(bool, categoriser);
        QFETCH(int, current);
        QFETCH(QStringList, offered);
        QFETCH(QString, preselected);
        IniMng::instance()->setStringList(FRM_MODE_LIST, modes);
        IniMng::instance()->setBool(FRM_RE_DIRE, categoriser);
        ConvertViews views;
        MWKivoBase window;
        window.scriptChangeMode(current);
        QCOMPARE(window.currentIndex(), current);
        views.calls.clear();
        QStringList expected;
        for (const QString &entry : offered) {
            const int index = entry.left(1).toInt();
            expected.append(window.modeActions().at(index)->text() + entry.mid(1));
        }
        ModePicker picker;
        window.slotModeConvert();
        QCOMPARE(picker.nDialogs, 1);
        QCOMPARE(picker.title, QStringLiteral("Select Mode"));
        QCOMPARE(picker.offered, expected);
        QCOMPARE(picker.preselected, window.modeActions().at(preselected.toInt())->text());
        // Cancelled: the same view, no run, nothing locked.
        QCOMPARE(window.currentIndex(), current);
        QVERIFY(!window.isConverting());
        QVERIFY(!window.isMenuLocked());
        QVERIFY(views.calls.isEmpty());
    }

    // No compatible view, or a current view without a collection: no list.
    void nothingToOffer_data()
    {
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<int>("current");
        QTest::newRow("one file view, one group view") << QStringList{"BIN_FILE", "BIN_GROUP"} << 0;
        QTest::newRow("the categoriser") << QStringList{"BIN_DIR_PLAIN", "BIN_DIR_FULL"} << 2;
    }
    void nothingToOffer()
    {
        QFETCH(QStringList, modes);
        QFETCH(int, current);
        IniMng::instance()->setStringList(FRM_MODE_LIST, modes);
        IniMng::instance()->setBool(FRM_RE_DIRE, true);
        ConvertViews views;
        MWKivoBase window;
        window.scriptChangeMode(current);
        QCOMPARE(window.currentIndex(), current);
        ModePicker picker;
        window.slotSearchConvert();
        // The chooser is modal within the call; anything queued comes now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(picker.nDialogs, 0);
        QVERIFY(!window.isConverting());
    }

    // A run: the target view becomes current and gets the raised pair and
    // the items; while it runs the menus are locked and a second Convert
    // (the &Search entry is not under the lock) shows nothing and leaves the
    // run alone; at the end the menus unlock and the status bar tells the
    // target's information and the seconds.
    void runIntoTargetView()
    {
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_DIR_FULL", "BIN_DIR_PLAIN"});
        // The information label is off: the end text carries the view's information.
        IniMng::instance()->setBool(ALWAYS_VIEW_DATA_INFO, false);
        ConvertViews views({ConvertViews::of<DataBinDirFull>(), ConvertViews::of<DataBinDirPlain>()});
        MWKivoBase window;
        const QString dirA = makeFolder(root->path(), "A", {{"1.jpg", kA}, {"2.jpg", kB}});
        const QString dirB = makeFolder(root->path(), "B", {{"1.jpg", kA}, {"2.jpg", kB}});
        const QString dirC = makeFolder(root->path(), "C", {{"1.jpg", kC}});
        DataBinDirFull &source = dataOf<DataBinDirFull>(window, 0);
        Node *a = source.makeNode(dirA);
        Node *b = source.makeNode(dirB);
        QVERIFY(source.makeNode(dirC));
        Edge *e = source.compareAndLink(a, b, false);
        QVERIFY(e);
        e->cLevel = 3;

        views.calls.clear();
        ModePicker picker(window.modeActions().at(1)->text());
        window.slotModeConvert();
        QCOMPARE(picker.nDialogs, 1);
        QCOMPARE(window.currentIndex(), 1);
        QVERIFY(window.isConverting());
        QVERIFY(window.isMenuLocked());
        QVERIFY(!window.menus()->menuMatchMode->menuAction()->isEnabled());
        QVERIFY(!window.menus()->menuSearchMode->menuAction()->isEnabled());
        window.slotSearchConvert();
        window.slotModeConvert();
        // A mode switch (by a toolbar copy of the entries) keeps the target
        // current while its rows come.
        window.slotSearchMode(window.modeActions().at(0));
        QCOMPARE(window.currentIndex(), 1);
        QVERIFY(window.modeActions().at(1)->isChecked());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(picker.nDialogs, 1);

        QTRY_VERIFY_WITH_TIMEOUT(!window.isConverting(), 10000);
        QVERIFY(!window.isMenuLocked());
        DataBinDirPlain &target = dataOf<DataBinDirPlain>(window, 1);
        QCOMPARE(target.nodeCount(SetAll), 3);
        Edge *carried = target.edgeBetween(target.nodeByPath(dirA), target.nodeByPath(dirB), SetAll);
        QVERIFY(carried);
        QCOMPARE(int(carried->cLevel), 3);
        // The source keeps what it had.
        QCOMPARE(source.nodeCount(SetAll), 3);
        QCOMPARE(source.edgeCount(SetAll), 1);
        // The target view: re-shown, sorting locked for the run, the pair
        // once (the item phase finds it made), unlocked at the end.
        QCOMPARE(views.calls, QStringList({"1:reView", "1:lockSort", "1:newEdge", "1:unlockSort"}));
        const QString status = window.statusBar()->currentMessage();
        QVERIFY2(status.startsWith("view 1 / ") && status.endsWith(" [sec]"), qPrintable(status));

        // After the end a conversion is taken again (the list comes up).
        window.slotSearchConvert();
        QCOMPARE(picker.nDialogs, 2);
        QCOMPARE(picker.offered, QStringList{window.modeActions().at(0)->text()});
    }

    // Collections on which a conversion that waits for what it made, or
    // walks until the source shrinks, would never end. Each run must end,
    // and a view hears of a removal only when the item really left.
    void sourceKeepsItemWhoseFileIsGone()
    {
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_FILE"});
        ConvertViews views({ConvertViews::of<KeepingBinFile>(), ConvertViews::of<DataBinFile>()});
        MWKivoBase window;
        const QString dir = makeFolder(root->path(), "F", {{"a.jpg", kA}, {"b.jpg", kA}, {"c.jpg", kC}});
        KeepingBinFile &source = dataOf<KeepingBinFile>(window, 0);
        for (const char *name : {"a.jpg", "c.jpg", "b.jpg"})
            QVERIFY(source.makeNode(dir + "/" + name));
        QVERIFY(QFile::remove(dir + "/c.jpg"));
        convertTo(window, 1);
        DataBinFile &target = dataOf<DataBinFile>(window, 1);
        QCOMPARE(target.nodeCount(SetAll), 2);
        QVERIFY(!target.containsPath(dir + "/c.jpg"));
        QVERIFY(target.edgeBetween(target.nodeByPath(dir + "/a.jpg"), target.nodeByPath(dir + "/b.jpg"), SetAll));
        QCOMPARE(source.nodeCount(SetAll), 3);
        QCOMPARE(views.calls.filter("newEdge").size(), 1);
        QVERIFY(views.calls.filter("deleteNode").isEmpty());
    }

    void destinationFilesNothingItMakes()
    {
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_FILE"});
        ConvertViews views({ConvertViews::of<DataBinFile>(), ConvertViews::of<UnfilingBinFile>()});
        MWKivoBase window;
        const QString dir = makeFolder(root->path(), "F", {{"a.jpg", kA}, {"b.jpg", kA}});
        DataBinFile &source = dataOf<DataBinFile>(window, 0);
        Node *a = source.makeNode(dir + "/a.jpg");
        Node *b = source.makeNode(dir + "/b.jpg");
        Edge *e = source.compareAndLink(a, b, false);
        QVERIFY(e);
        e->cLevel = 5; // the pair phase wants both items carried
        convertTo(window, 1);
        QCOMPARE(dataOf<UnfilingBinFile>(window, 1).nodeCount(SetAll), 0);
        QVERIFY(views.calls.filter("newEdge").isEmpty());
    }

    void zipGroupIntoFolderMode()
    {
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_GROUP", "BIN_DIR_PLAIN"});
        ConvertViews views({ConvertViews::of<DataBinGroup>(), ConvertViews::of<DataBinDirPlain>()});
        MWKivoBase window;
        const QString dirA = makeFolder(root->path(), "A", {{"1.jpg", kA}});
        DataBinGroup &source = dataOf<DataBinGroup>(window, 0);
        auto *zip = new NodeBinGroup(source.newNodeId(), root->filePath("z.zip"), {"1.jpg"}, {md5(kA)}, 1);
        QVERIFY(source.addNode(zip, 1));
        QVERIFY(source.makeNode(dirA));
        convertTo(window, 1);
        DataBinDirPlain &target = dataOf<DataBinDirPlain>(window, 1);
        QCOMPARE(target.nodeCount(SetAll), 1);
        QVERIFY(target.containsPath(dirA));
    }

    // A destination item whose folder is gone leaves with one removal call
    // to its view; a destination that cannot take it out keeps it, and its
    // view hears nothing (it would drop rows of an item still filed).
    void destinationItemWhoseFolderIsGone_data()
    {
        QTest::addColumn<bool>("removable");
        QTest::newRow("removed") << true;
        QTest::newRow("cannot be removed") << false;
    }
    void destinationItemWhoseFolderIsGone()
    {
        QFETCH(bool, removable);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_DIR_FULL", "BIN_DIR_PLAIN"});
        ConvertViews views({ConvertViews::of<DataBinDirFull>(),
                            removable ? ConvertViews::of<DataBinDirPlain>() : ConvertViews::of<KeepingDirPlain>()});
        MWKivoBase window;
        const QString dirA = makeFolder(root->path(), "A", {{"1.jpg", kC}});
        const QString dirX = makeFolder(root->path(), "X", {{"1.jpg", kA}});
        const QString dirY = makeFolder(root->path(), "Y", {{"1.jpg", kA}});
        QVERIFY(dataOf<DataBinDirFull>(window, 0).makeNode(dirA));
        Data &target = *window.frmList().at(1)->getData();
        Node *x = target.makeNode(dirX);
        Node *y = target.makeNode(dirY);
        QVERIFY(target.compareAndLink(x, y, false));
        QVERIFY(QDir(dirX).removeRecursively());
        convertTo(window, 1);
        QCOMPARE(views.calls.filter("deleteNode").size(), removable ? 1 : 0);
        QCOMPARE(target.containsPath(dirX), !removable);
        QVERIFY(target.containsPath(dirY) && target.containsPath(dirA));
        QCOMPARE(target.retiredCount() > 0, removable);
    }

    // The program's own views: a byte file search converted into the colour
    // file view. The raised pair comes over with its level, the items are
    // filed with their histograms and paired by colour, and the colour view
    // shows the rows.
    void byteFilesIntoColourFileView()
    {
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "COLOR_FILE"});
        IniMng::instance()->setBool(VIEW_THUMBNAIL, false);
        const QString dir = root->filePath("pics");
        QVERIFY(QDir().mkpath(dir));
        const QColor colours[] = {QColor(200, 30, 30), QColor(30, 30, 200), QColor(204, 30, 30)};
        const char *names[] = {"red.png", "blue.png", "red again.png"};
        for (int i = 0; i < 3; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(colours[i]);
            QVERIFY(image.save(dir + "/" + names[i], "PNG"));
        }
        QVERIFY(QFile::copy(dir + "/red.png", dir + "/red copy.png"));
        MWKivoBase window;
        window.scriptAddData(dir);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        Data *bytes = window.currentFrm()->getData();
        QCOMPARE(bytes->nodeCount(SetAll), 4);
        // Same bytes: red.png and its copy (red again.png is its own file).
        QCOMPARE(bytes->edgeCount(SetAll), 1);
        bytes->edgeAt(0, SetAll)->cLevel = 3;

        convertTo(window, 1);
        auto *colour = qobject_cast<ColorResultView *>(window.currentFrm());
        QVERIFY(colour);
        colour->flushPendingRows();
        QCOMPARE(colour->colors()->nodeCount(SetAll), 4);
        // The three red pictures pair by colour; blue pairs with none.
        QCOMPARE(colour->colors()->edgeCount(SetAll), 3);
        QStringList rows;
        for (int r = 0; r < colour->model()->rowCount(); ++r) {
            QStringList two{QFileInfo(colour->model()->index(r, COL_NAME_A).data().toString()).fileName(),
                            QFileInfo(colour->model()->index(r, COL_NAME_B).data().toString()).fileName()};
            two.sort();
            rows << two.join('|') + ":" + colour->model()->index(r, COL_LEVEL_SIM).data().toString();
        }
        rows.sort();
        QCOMPARE(rows, QStringList({"red again.png|red copy.png:1", "red again.png|red.png:1", "red copy.png|red.png:3"}));
        // The byte view keeps its collection.
        QCOMPARE(bytes->nodeCount(SetAll), 4);
    }

    // A plain-check folder whose files were moved away (the folder still
    // there) cannot get the full mode's digests, nor can a folder moved away
    // itself: it is not carried, and the end text tells how many were left
    // out; a whole conversion tells none.
    void itemsNotCarriedAreTold_data()
    {
        QTest::addColumn<int>("movedAway");
        QTest::addColumn<bool>("wholeFolder");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("all there") << 0 << false << " [sec]";
        QTest::newRow("one folder's files moved away") << 1 << false << " [sec] / 1 not carried: files not there";
        QTest::newRow("two folders' files moved away") << 2 << false << " [sec] / 2 not carried: files not there";
        QTest::newRow("one folder moved away") << 1 << true << " [sec] / 1 not carried: files not there";
        QTest::newRow("two folders moved away") << 2 << true << " [sec] / 2 not carried: files not there";
    }
    void itemsNotCarriedAreTold()
    {
        QFETCH(int, movedAway);
        QFETCH(bool, wholeFolder);
        QFETCH(QString, suffix);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_DIR_PLAIN", "BIN_DIR_FULL"});
        ConvertViews views({ConvertViews::of<DataBinDirPlain>(), ConvertViews::of<DataBinDirFull>()});
        MWKivoBase window;
        QStringList dirs;
        for (const char *name : {"A", "B", "C"})
            dirs.append(makeFolder(root->path(), name, {{"1.jpg", kA}, {"2.jpg", kB}}));
        DataBinDirPlain &source = dataOf<DataBinDirPlain>(window, 0);
        for (const QString &dir : dirs)
            QVERIFY(source.makeNode(dir));
        const QString aside = root->filePath("aside");
        for (int i = 0; i < movedAway; ++i) {
            if (wholeFolder) {
                QVERIFY(QDir().rename(dirs.at(i), aside + QString::number(i)));
                continue;
            }
            QVERIFY(QDir().mkpath(aside + QString::number(i)));
            for (const char *name : {"1.jpg", "2.jpg"})
                QVERIFY(QFile::rename(dirs.at(i) + "/" + name, aside + QString::number(i) + "/" + name));
        }
        convertTo(window, 1);
        DataBinDirFull &target = dataOf<DataBinDirFull>(window, 1);
        QCOMPARE(target.nodeCount(SetAll), 3 - movedAway);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(target.containsPath(dirs.at(i)), i >= movedAway);
        for (int i = movedAway; i < 3; ++i)
            QCOMPARE(md5s(target.nodeByPath(dirs.at(i))), (QList<QByteArray>{md5(kA), md5(kB)}));
        const QString status = window.statusBar()->currentMessage();
        QVERIFY2(status.endsWith(suffix), qPrintable(status));
        QVERIFY2(!status.contains("not carried") || movedAway, qPrintable(status));
    }

private:
    // Converts the current view into view index and waits for the end.
    static void convertTo(MWKivoBase &window, int index)
    {
        ModePicker picker(window.modeActions().at(index)->text());
        window.slotSearchConvert();
        QCOMPARE(picker.nDialogs, 1);
        QVERIFY(window.isConverting());
        QTRY_VERIFY_WITH_TIMEOUT(!window.isConverting(), 10000);
        QCOMPARE(window.currentIndex(), index);
        QVERIFY(!window.isMenuLocked());
    }
};

QTEST_MAIN(TestMWConvert)
#include "test_mwconvert.moc"
