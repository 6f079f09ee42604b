// The local-feature group view on generated pictures: which group pairs
// become rows (the matched ratio), the Sim cell's colours, the copy-name
// order of archives, a re-check whose ratio fell to 0, a re-target over
// vanished groups, loads that fail, the stored column layout, the property
// text, and the folder <-> zip conversion with the crafted archives it must
// refuse without writing anything outside or leaving anything behind.
#include "OpenCVGroupViews.h"
#include "ViewRun.h"
#include "ViewSettings.h"
#include "app/AuxDir.h"
#include "app/AuxValue.h"
#include "app/AuxZip.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "commands/UndoTargets.h"
#include "core/Edge.h"
#include "support/TreeListing.h"
#include "support/ZipWriter.h"
#include "views/bin/FrmBinGroupResultBase.h"
#include "views/localfeature/OpenCVGroupRules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using OpenCVGroupViews::writePicture;

// Answers the conversion questions in the user's place.
class GroupView : public FrmOpenCVGroupResultBase
{
public:
    GroupView() : FrmOpenCVGroupResultBase(OpenCVGroupViews::fastConfig()) {}
    bool answerZip = true;
    bool answerUnzip = true;
    QList<bool> asked;
    std::function<void()> whileAsking;

protected:
    bool confirmConversion(bool toZip) override
    {
        asked << toZip;
        if (whileAsking) {
            setBusy(true);
            whileAsking();
            setBusy(false);
        }
        return toZip ? answerZip : answerUnzip;
    }
};

QByteArray pictureBytes(quint32 seed)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath("p.png");
    writePicture(path, seed);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList rowSides(ModeResultView *v)
{
    QStringList out;
    v->flushPendingRows();
    for (int r = 0; r < v->model()->rowCount(); ++r)
        out << QFileInfo(v->model()->pairAt(r).strPath[0]).fileName() + "|"
                   + QFileInfo(v->model()->pairAt(r).strPath[1]).fileName();
    return out;
}

// A root for the data and a dust folder of the program's own.
struct Tree : DustFixture
{
    Tree() { QDir().mkpath(root); }
    QStringList dustEntries() const
    {
        return QDir(dust).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(
            QRegularExpression("^(?!\\.kivo)"));
    }
};

using Entries = QList<ZipWriter::Entry>;

} // namespace

class TestOpenCVGroup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        releaseUndoTargets();
        folderViewDefaults();
    }
    void cleanup() { releaseUndoTargets(); }

    // A row while a thread runs: three values by the matched ratio, two by
    // the view limit, any other count untested.
    void rowsByRatio_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ratio 0") << QByteArray("0.00/0.10/0.05") << false;
        QTest::newRow("ratio 0.5 under the view limit") << QByteArray("0.50/0.40/0.30") << true;
        QTest::newRow("unreadable ratio") << QByteArray("x/0.90/0.90") << false;
        QTest::newRow("two values under the limit") << QByteArray("0.75/0.70") << false;
        QTest::newRow("two values at the limit") << QByteArray("0.80/0.10") << true;
        QTest::newRow("one value") << QByteArray("0.10") << true;
        QTest::newRow("four values") << QByteArray("0/0/0/0") << true;
    }
    void rowsByRatio()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, shown);
        QCOMPARE(passesGroupSim(text, 0.8f), shown);
    }

    // The Sim cell: the ratio unscaled, the sums on the scale from the link
    // limit; two values the folder gradient; other counts no background.
    void simBrush_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<qreal>>("stops");
        QTest::addColumn<QList<float>>("hues"); // positions given to hueColor
        QTest::newRow("three values") << QByteArray("0.50/0.85/0.70") << QList<qreal>{0.25, 0.33, 0.4, 0.6, 0.67, 0.75}
                                      << QList<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.25f, 0.0f};
        QTest::newRow("two values") << QByteArray("0.85/0.70") << QList<qreal>{0.25, 0.5, 0.75}
                                    << QList<float>{0.5f, 0.25f, 0.0f};
        QTest::newRow("four values") << QByteArray("1/1/1/1") << QList<qreal>{} << QList<float>{};
    }
    void simBrush()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<qreal>, stops);
        QFETCH(QList<float>, hues);
        const QBrush brush = groupSimBrush(text, 0.7f);
        if (stops.isEmpty()) {
            QCOMPARE(brush.style(), Qt::NoBrush);
            return;
        }
        QVERIFY(brush.gradient());
        QCOMPARE(brush.gradient()->coordinateMode(), QGradient::ObjectMode);
        const QGradientStops got = brush.gradient()->stops();
        QCOMPARE(got.size(), stops.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got.at(i).first, stops.at(i));
            QVERIFY2(got.at(i).second == hueColor(hues.at(i)), qPrintable(QString::number(i)));
        }
        if (stops.size() == 6) {
            const auto *g = static_cast<const QLinearGradient *>(brush.gradient());
            QCOMPARE(g->start(), QPointF(0, 0));
            QCOMPARE(g->finalStop(), QPointF(1, 0));
        }
    }

    // An archive sits before its counted copy by path (after it inverted),
    // whichever the collection gives first; re-applying the order uses the
    // plain comparison only.
    // Two byte-identical archives whose flat member gives no keypoints
    // score below 1: the end text counts and names those members.
    void membersWithoutKeypointsAreNamed()
    {
        Tree t;
        QVERIFY(writePicture(t.dir.path() + "/packed/a.png", 21));
        QVERIFY(writePicture(t.dir.path() + "/packed/b.png", 22));
        QImage flat(120, 90, QImage::Format_RGB32);
        flat.fill(Qt::white);
        QVERIFY(flat.save(t.dir.path() + "/packed/flat.png"));
        QString foo = t.root + "/d/foo.zip";
        QDir().mkpath(t.root + "/d");
        QVERIFY(testCreate(t.dir.path() + "/packed", &foo));
        QVERIFY(QFile::copy(foo, t.root + "/d/foo(1).zip"));
        GroupView v;
        QSignalSpy end(&v, &Frm::sig_StatusProgressEnd);
        QVERIFY(searchAndWait(&v, {t.root}));
        QCOMPARE(rowSides(&v).size(), 1);
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(" / members without keypoints: 2 (foo(1).zip/flat.png, foo.zip/flat.png; "
                               "the error stream names the first five of each reason)"),
                 qPrintable(text));
    }

    void copyNameOrder_data()
    {
        QTest::addColumn<bool>("inverse");
        QTest::addColumn<QString>("sideA");
        QTest::newRow("path") << false << "foo.zip";
        QTest::newRow("path inverted") << true << "foo(1).zip";
    }
    void copyNameOrder()
    {
        QFETCH(bool, inverse);
        QFETCH(QString, sideA);
        Tree t;
        QVERIFY(writePicture(t.dir.path() + "/packed/a.png", 21));
        QVERIFY(writePicture(t.dir.path() + "/packed/b.png", 22));
        QString foo = t.root + "/d/foo.zip";
        QDir().mkpath(t.root + "/d");
        QVERIFY(testCreate(t.dir.path() + "/packed", &foo));
        QVERIFY(QFile::copy(foo, t.root + "/d/foo(1).zip"));
        IniMng::instance()->setInt(VIEW_NODE_COMP, 1);
        IniMng::instance()->setBool(VIEW_NODE_COMP_INV_ORDER, inverse);
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        QCOMPARE(rowSides(&v).size(), 1);
        QCOMPARE(rowSides(&v).first().section('|', 0, 0), sideA);
        v.slotReView();
        QCOMPARE(rowSides(&v).first().section('|', 0, 0), sideA);
        // Plain order: "(" sorts before ".".
        v.slotViewNodeComp();
        QCOMPARE(rowSides(&v).first().section('|', 0, 0), QString(inverse ? "foo.zip" : "foo(1).zip"));
    }

    // A re-check whose matched ratio is 0 removes the row; the pair goes
    // too unless its level is above the default.
    void recheckRatioZero_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("pairKept");
        QTest::newRow("default level") << 1 << false;
        QTest::newRow("raised level") << 5 << true;
    }
    void recheckRatioZero()
    {
        QFETCH(int, level);
        QFETCH(bool, pairKept);
        Tree t;
        for (const char *g : {"/g", "/h"}) {
            QVERIFY(writePicture(t.root + g + "/a.png", 31));
            QVERIFY(writePicture(t.root + g + "/b.png", 32));
        }
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        auto *d = v.histograms();
        Node *g = d->nodeByPath(t.root + "/g");
        Node *h = d->nodeByPath(t.root + "/h");
        Edge *e = d->findEdge(g, h);
        QVERIFY(e);
        QVERIFY(d->setEdgeLevel(e, quint8(level)));
        QCOMPARE(v.model()->rowCount(), 1);
        // An unchanged pair keeps its row.
        v.slotUpdateEdgeView(g, h);
        QCOMPARE(v.model()->rowCount(), 1);
        // h's images no longer share a keypoint word with g's.
        NodeOpenCVGroup copy;
        d->copyNode(h, &copy);
        for (FeatureOpenCV &f : copy.lFeatures) {
            f.mHist.clear();
            f.mHist.insert(987654, 1.0f);
        }
        d->updateNode(h, &copy);
        v.slotUpdateEdgeView(g, h);
        QCOMPARE(v.model()->rowCount(), 0);
        QCOMPARE(d->findEdge(g, h) != nullptr, pairKept);
    }

    // A review shows every pair, also one whose ratio is 0 and which no
    // search row showed; such a pair reported by a thread adds no row.
    void reviewShowsRatioZero()
    {
        Tree t;
        QVERIFY(writePicture(t.root + "/g/a.png", 35));
        QVERIFY(writePicture(t.root + "/k/a.png", 36));
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        auto *d = v.histograms();
        QCOMPARE(d->edgeCount(SetS), 0);
        Node *g = d->nodeByPath(t.root + "/g");
        Node *k = d->nodeByPath(t.root + "/k");
        Edge *e = d->linkScored(std::min(g, k), std::max(g, k), "0.00/0.20/0.10");
        QVERIFY(e);
        v.slotAddNewEdge(e);
        v.flushPendingRows();
        QCOMPARE(v.model()->rowCount(), 0);
        v.slotReView();
        QCOMPARE(v.model()->rowCount(), 1);
        QCOMPARE(v.model()->pairAt(0).baSim, QByteArray("0.00/0.20/0.10"));
    }

    // While a conversion question is open the view is busy: a second
    // conversion, a review or a level change asked meanwhile does nothing,
    // and nothing waits on a lock; the conversion then goes on.
    void busyWhileAsking()
    {
        Tree t;
        QVERIFY(writePicture(t.root + "/x/p.png", 37));
        QVERIFY(writePicture(t.root + "/y/p.png", 37));
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        Node *x = v.histograms()->nodeByPath(t.root + "/x");
        selectItem(&v, x);
        int rowsDuring = -1;
        v.whileAsking = [&] {
            QVERIFY(v.isBusy());
            v.slotPopupFileZip();
            v.slotReView();
            v.slotLevelPlus();
            QCoreApplication::processEvents();
            rowsDuring = v.model()->rowCount();
        };
        QVERIFY(stepAndWait(&v, [&] {
            v.slotPopupFileZip();
            return v.isWorking();
        }));
        QCOMPARE(v.asked.size(), 1);
        QCOMPARE(rowsDuring, 1);
        QVERIFY(QFileInfo(t.root + "/x.zip").isFile());
        QCOMPARE(v.model()->rowCount(), 1);
    }

    // Two of five groups vanished: their rows and items leave in phase 1,
    // whose range stays at the five groups while its value fills up to them.
    void reTargetCountsVanishedGroupsDone()
    {
        Tree t;
        for (int i = 1; i <= 5; ++i)
            QVERIFY(writePicture(t.root + QString("/g%1/a.png").arg(i), 40 + (i + 1) / 2));
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        QCOMPARE(v.getData()->nodeCount(SetS), 5);
        QCOMPARE(v.model()->rowCount(), 2); // g1&g2, g3&g4
        v.getData()->setDirBase(t.root);
        QVERIFY(QDir(t.root + "/g4").removeRecursively());
        QVERIFY(QDir(t.root + "/g5").removeRecursively());
        // The first phase's progress as the status bar gets it.
        QStringList phase1;
        bool inPhase1 = false;
        connect(&v, &Frm::sig_StatusProgressStart, this, [&](const QString &t) { inPhase1 = t.startsWith("Phase 1/2"); });
        connect(&v, &Frm::sig_StatusProgressEnd, this, [&](const QString &) { inPhase1 = false; });
        connect(&v, &Frm::sig_StatusProgressRange, this, [&](int lo, int hi) {
            if (inPhase1)
                phase1 << QString("range %1-%2").arg(lo).arg(hi);
        });
        connect(&v, &Frm::sig_StatusProgressSetVal, this, [&](int n) {
            if (inPhase1 && (phase1.isEmpty() || phase1.last() != QString::number(n)))
                phase1 << QString::number(n);
        });
        QSignalSpy unlock(&v, &Frm::sig_MWMenuUnlock_addTarget);
        QSignalSpy end(&v, &Frm::sig_StatusProgressEnd);
        v.slotReTarget();
        QTRY_COMPARE_WITH_TIMEOUT(unlock.count(), 1, 20000);
        // The end text tells what went and what was read again.
        QVERIFY(!end.isEmpty());
        const QString text = end.last().at(0).toString();
        QVERIFY2(text.endsWith(" [sec] / dropped as gone: 2 / re-read: 3 / added: 0"), qPrintable(text));
        QVERIFY2(phase1.size() >= 3, qPrintable(phase1.join(",")));
        QCOMPARE(phase1.mid(0, 2), QStringList({"range 0-5", "0"}));
        QCOMPARE(phase1.last(), QString("5"));
        QVERIFY2(!phase1.mid(1).join(",").contains("range"), qPrintable(phase1.join(",")));
        QCOMPARE(v.getData()->nodeCount(SetS), 3);
        QCOMPARE(rowSides(&v), QStringList({"g1|g2"}));
    }

    // A load that fails says why, reports failure and keeps the data path
    // of the last good save.
    void failedLoadKeepsDataPath_data()
    {
        QTest::addColumn<bool>("otherMode");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing file") << false << "ERR Failed Open File";
        QTest::newRow("byte group file") << true << "ERR UnSupport Format";
    }
    void failedLoadKeepsDataPath()
    {
        QFETCH(bool, otherMode);
        QFETCH(QString, why);
        Tree t;
        QVERIFY(writePicture(t.root + "/g/a.png", 51));
        QVERIFY(writePicture(t.root + "/h/a.png", 51));
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        const QString saved = t.dir.filePath("groups.kvo");
        QVERIFY(saveAndWait(&v, saved));
        QCOMPARE(v.slotGetDataPath(), saved);
        QString file = t.dir.filePath("missing.kvo");
        if (otherMode) {
            FrmBinGroupResultBase bin;
            QVERIFY(searchAndWait(&bin, {t.root}));
            QVERIFY(saveAndWait(&bin, file));
            releaseUndoTargets();
        }
        QSignalSpy end(&v, &Frm::sig_StatusProgressEnd);
        QString reason;
        QVERIFY(!loadAndWait(&v, file, &reason));
        QVERIFY2(!end.isEmpty() && end.last().at(0).toString().startsWith(why), qPrintable(reason));
        QCOMPARE(v.slotGetDataPath(), saved);
        // The saved file loads back with its pair.
        QVERIFY(stepAndWait(&v, [&] { return v.slotLoad(saved); }));
        v.slotReView();
        QCOMPARE(rowSides(&v), QStringList({"g|h"}));
        QCOMPARE(v.slotGetDataPath(), saved);
    }

    // The column order comes back as stored, and the widths of the shown
    // columns.
    void tableStateRoundTrip()
    {
        const QString state = "3,1,2,0,4,5,6,7//10,20,30,40,50,60,70,80";
        IniMng::instance()->setString(TABLE_STATE, state);
        GroupView v;
        v.applyViewSetting();
        const QHeaderView *h = v.table()->horizontalHeader();
        QCOMPARE(h->visualIndex(0), 3);
        QCOMPARE(h->visualIndex(3), 0);
        QCOMPARE(h->sectionSize(4), 50);
        QCOMPARE(h->sectionSize(6), 70);
        IniMng::instance()->setString(TABLE_STATE, QString());
        v.saveTableState();
        const QStringList saved = IniMng::getString(TABLE_STATE).split("//");
        QCOMPARE(saved.value(0), state.section("//", 0, 0));
        QCOMPARE(saved.value(1).split(',').value(4), QString("50"));
        QCOMPARE(saved.value(1).split(',').value(6), QString("70"));
    }

    void propertyText_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("text");
        QTest::newRow("with images") << 2 << "id:3\npath:/x/g\nlevel:7\nfile.size:2\nfname[0]:a.png\nfeature[0].mapSize:2";
        QTest::newRow("empty group") << 0 << "id:3\npath:/x/g\nlevel:7\nfile.size:0";
    }
    void propertyText()
    {
        QFETCH(int, names);
        QFETCH(QString, text);
        FeatureOpenCV f;
        f.mHist.insert(1, 0.5f);
        f.mHist.insert(9, 0.5f);
        const QList<QString> all = {"a.png", "b.png"};
        const NodeOpenCVGroup item(3, "/x/g", all.mid(0, names), QList<FeatureOpenCV>(names, f), 7);
        QCOMPARE(FrmOpenCVGroupResultBase::nodeInfoText(item), text);
    }

    // The data info counts own items, own pairs and rows whatever COMP_TYPE.
    void dataInfo()
    {
        Tree t;
        QVERIFY(writePicture(t.root + "/g/a.png", 61));
        QVERIFY(writePicture(t.root + "/h/a.png", 61));
        QVERIFY(writePicture(t.root + "/k/a.png", 62));
        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        for (int type : {1, 2}) {
            IniMng::instance()->setInt(COMP_TYPE, type);
            QCOMPARE(v.strViewInfo(), QString("N:3 / E:1 / V:1"));
        }
    }

    // Folder <-> zip: the new group keeps id and level, takes x(1) when x is
    // taken, the source goes into the dust folder once the new one was
    // read back, and the new group is paired again at the default level.
    void conversion_data()
    {
        QTest::addColumn<bool>("fromFolder");
        QTest::addColumn<QString>("target");
        for (const char *t : {"x.zip", "x(1).zip"})
            QTest::addRow("folder to %s", t) << true << QString(t);
        for (const char *t : {"x", "x(1)"})
            QTest::addRow("zip to %s", t) << false << QString(t);
    }
    void conversion()
    {
        QFETCH(bool, fromFolder);
        QFETCH(QString, target);
        Tree t;
        QVERIFY(writePicture(t.root + "/x/p1.png", 71));
        QVERIFY(writePicture(t.root + "/x/sub/p2.png", 72));
        QVERIFY(ImageTree::writeBytes(t.root + "/x/notes.txt", "n"));
        QVERIFY(writePicture(t.root + "/y/p1.png", 71));
        QVERIFY(writePicture(t.root + "/y/p2.png", 72));
        QString source = t.root + "/x";
        if (!fromFolder) {
            QString archive;
            QVERIFY(testCreate(source, &archive));
            QVERIFY(QDir(source).removeRecursively());
            source = archive;
        }
        if (target.contains("(1)"))
            QVERIFY(ImageTree::writeBytes(fromFolder ? t.root + "/x.zip" : t.root + "/x/keep.txt", "taken"));
        const QString expected = t.root + "/" + target;

        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        auto *d = v.histograms();
        Node *item = d->nodeByPath(source);
        QVERIFY(item);
        NodeOpenCVGroup before;
        d->copyNode(item, &before);
        before.cLevel = 7;
        d->updateNode(item, &before);
        Edge *old = d->findEdge(item, d->nodeByPath(t.root + "/y"));
        QVERIFY(old);
        QVERIFY(d->setEdgeLevel(old, 9));
        v.slotReView();
        QCOMPARE(v.model()->rowCount(), 1);
        selectItem(&v, item);
        QVERIFY(stepAndWait(&v, [&] {
            v.slotPopupFileZip();
            return v.isWorking();
        }));
        QCOMPARE(v.asked, QList<bool>({fromFolder}));
        QVERIFY(!QFileInfo::exists(source));
        QVERIFY(QFileInfo::exists(expected));
        QCOMPARE(t.dustEntries().size(), 1);
        Node *fresh = d->nodeByPath(expected);
        QVERIFY(fresh);
        NodeOpenCVGroup after;
        d->copyNode(fresh, &after);
        QCOMPARE(after.nId, before.nId);
        QCOMPARE(int(after.cLevel), 7);
        QCOMPARE(after.bIsDir, !fromFolder);
        // Packed: every file; unpacked: the images only.
        QCOMPARE(after.lFileNames.size(), fromFolder ? 3 : 2);
        Edge *e = d->findEdge(fresh, d->nodeByPath(t.root + "/y"));
        QVERIFY(e);
        QCOMPARE(int(quint8(e->cLevel)), IniMng::getInt(EDGE_LEVEL_DEF));
        QCOMPARE(v.model()->rowCount(), 1);
    }

    // Archives the unpacking must refuse: nothing is written outside the new
    // folder, the new folder is removed, the archive and its group stay, and
    // nothing goes into the dust.
    void craftedArchiveRefused_data()
    {
        QTest::addColumn<Entries>("bad");
        const QByteArray big(4000, 'z');
        QTest::newRow("dot-dot member") << Entries{{"../evil.txt", "x"}};
        QTest::newRow("dot-dot inside") << Entries{{"sub/../../evil.txt", "x"}};
        QTest::newRow("backslash dot-dot") << Entries{{"..\\evil.txt", "x"}};
        QTest::newRow("absolute member") << Entries{{"/tmp/kivo-evil-absolute.txt", "x"}};
        QTest::newRow("drive member") << Entries{{"C:/evil.txt", "x"}};
        ZipWriter::Entry link{"link", "/etc/passwd"};
        link.symlink = true;
        QTest::newRow("link member") << Entries{link};
        QTest::newRow("inflates past its stated size") << Entries{ZipWriter::lying("bomb.bin", big, 100)};
        QTest::newRow("states more than 256 MiB")
            << Entries{ZipWriter::lying("huge.bin", big, quint64(kZipMemberMaxBytes) + 1)};
    }
    void craftedArchiveRefused()
    {
        QFETCH(Entries, bad);
        Tree t;
        const QByteArray picture = pictureBytes(81);
        QVERIFY(ImageTree::writeBytes(t.root + "/y/p.png", picture));
        const QString archive = t.root + "/x.zip";
        QVERIFY(ZipWriter::makeZip(archive, Entries{{"p.png", picture}} + bad));
        const QStringList outside = TreeListing::entriesUnder(t.dir.path());

        GroupView v;
        QVERIFY(searchAndWait(&v, {t.root}));
        Node *item = v.histograms()->nodeByPath(archive);
        QVERIFY(item);
        QCOMPARE(v.model()->rowCount(), 1);
        selectItem(&v, item);
        QSignalSpy message(&v, &Frm::sig_StatusMessage);
        QString why;
        QVERIFY(!stepAndWait(&v, [&] {
            v.slotPopupFileZip();
            return v.isWorking();
        }, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(message.count(), 1);
        QVERIFY(!QFileInfo::exists(t.root + "/x"));
        QVERIFY(!QFileInfo::exists("/tmp/kivo-evil-absolute.txt"));
        QCOMPARE(TreeListing::entriesUnder(t.dir.path()), outside);
        QCOMPARE(v.histograms()->nodeByPath(archive), item);
        QCOMPARE(v.model()->rowCount(), 1);
        QVERIFY(t.dustEntries().isEmpty());
    }

    // Two folders and an archive: one question per form, each before the
    // first item of its form; Cancel on the archive's keeps the folders
    // converted and the archive as it was.
    void questionsOncePerForm_data()
    {
        QTest::addColumn<bool>("unzip");
        QTest::newRow("both OK") << true;
        QTest::newRow("archive cancelled") << false;
    }
    void questionsOncePerForm()
    {
        QFETCH(bool, unzip);
        Tree t;
        for (const char *g : {"/f1", "/f2", "/z"})
            QVERIFY(writePicture(t.root + g + "/p.png", 91));
        QVERIFY(!ImageTree::makeZip(t.root + "/z").isEmpty());
        QVERIFY(QDir(t.root + "/z").removeRecursively());
        GroupView v;
        v.answerUnzip = unzip;
        QVERIFY(searchAndWait(&v, {t.root}));
        auto *d = v.histograms();
        v.table()->clearSelection();
        // Selected in this order: the folders first.
        for (const QString &p : {t.root + "/f1", t.root + "/f2", t.root + "/z.zip"}) {
            Node *n = d->nodeByPath(p);
            QVERIFY(n);
            bool done = false;
            for (int r = 0; r < v.model()->rowCount() && !done; ++r)
                for (int side = 0; side < 2 && !done; ++side)
                    if (v.model()->pairAt(r).pNode[side] == n) {
                        v.table()->selectionModel()->select(v.model()->index(r, side ? COL_NAME_B : COL_NAME_A),
                                                            QItemSelectionModel::Select);
                        done = true;
                    }
        }
        QVERIFY(stepAndWait(&v, [&] {
            v.slotPopupFileZip();
            return v.isWorking();
        }));
        QCOMPARE(v.asked, QList<bool>({true, false}));
        QVERIFY(QFileInfo(t.root + "/f1.zip").isFile());
        QVERIFY(QFileInfo(t.root + "/f2.zip").isFile());
        QCOMPARE(QFileInfo(t.root + "/z").isDir(), unzip);
        QCOMPARE(QFileInfo(t.root + "/z.zip").isFile(), !unzip);
        QCOMPARE(t.dustEntries().size(), unzip ? 3 : 2);
    }
};

QTEST_MAIN(TestOpenCVGroup)
#include "test_opencvgroup.moc"
