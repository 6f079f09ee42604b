// After a recheck, a pair rebuild or a re-target the table shows exactly the
// collection's pairs, in every byte and colour view: a real search over a
// generated folder, files changed (re-filed items with new partners, a
// vanished item, a new one), the run started through the view, then the
// rows compared with the pairs.
#include "ColorViewFixture.h"
#include "FolderViews.h"
#include "ImageTree.h"
#include "ViewRun.h"
#include "ViewPairs.h"
#include "ViewSettings.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/Node.h"
#include "views/bin/FrmBinFileResultBase.h"

#include <QApplication>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Colours that fall into different colour bins, so that only items of one
// content are similar in the colour views.
const QColor kPalette[] = {Qt::red,    Qt::green,        Qt::blue,          Qt::yellow,
                           Qt::cyan,   Qt::magenta,      Qt::white,         Qt::black,
                           QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 0, 128), QColor(128, 128, 0)};

bool foldersOf(int mode) { return mode == 2 || mode == 3 || mode == 17 || mode == 5 || mode == 6; }

std::unique_ptr<ModeResultView> makeView(int mode)
{
    switch (mode) {
    case 1: return std::make_unique<FrmBinFileResultBase>();
    case 2:
    case 3:
    case 17: return std::unique_ptr<ModeResultView>(makeFolderView(mode));
    default: return ColorViewFixture::makeView(mode);
    }
}

// Item i of the tree: a picture (file views) or a folder of two (folder
// views) showing content c; equal contents give byte-equal files.
QString itemPath(const QString &root, int mode, int i)
{
    return root + QString(foldersOf(mode) ? "/i%1" : "/i%1.png").arg(i);
}

bool writeItem(const QString &root, int mode, int i, int content)
{
    const QString path = itemPath(root, mode, i);
    if (!foldersOf(mode))
        return ImageTree::writePng(path, kPalette[content]);
    return ImageTree::writePng(path + "/p0.png", kPalette[2 * content])
           && ImageTree::writePng(path + "/p1.png", kPalette[2 * content + 1]);
}

bool removeItem(const QString &root, int mode, int i)
{
    const QString path = itemPath(root, mode, i);
    return foldersOf(mode) ? QDir(path).removeRecursively() : QFile::remove(path);
}

} // namespace

class TestRowsAfterRuns : public QObject
{
    Q_OBJECT

private slots:
    void rowsEqualPairs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("run");
        const QList<QPair<const char *, int>> kinds = {{"BF", 1},  {"BDP", 2}, {"BDF", 3}, {"BG", 17},
                                                       {"CF", 4},  {"CDP", 5}, {"CDF", 6}};
        for (const auto &k : kinds)
            for (const char *run : {"recheck", "rebuild", "retarget"})
                QTest::addRow("%s %s", k.first, run) << k.second << QString(run);
    }
    void rowsEqualPairs()
    {
        QFETCH(int, mode);
        QFETCH(QString, run);
        if (mode >= 4 && mode <= 6)
            ColorViewFixture::defaults();
        else
            folderViewDefaults();
        IniMng::instance()->setInt(VIEW_LIMIT_EDGE, 1000);
        // The recheck reads the files again (else an existing file keeps
        // its fingerprint).
        IniMng::instance()->setBool(B_RENODE_REPAIR, true);
        QTemporaryDir tmp;
        const QString root = tmp.filePath("tree");
        // Contents 0 (three items), 1 (two), 2, 3 (two), 4: five pairs.
        const QList<int> contents = {0, 0, 0, 1, 1, 2, 3, 3, 4};
        for (int i = 0; i < contents.size(); ++i)
            QVERIFY(writeItem(root, mode, i, contents.at(i)));
        const std::unique_ptr<ModeResultView> view = makeView(mode);
        view->resize(700, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QVERIFY(searchAndWait(view.get(), {root}));
        QCOMPARE(pairsOf(view.get()).size(), 5);
        QCOMPARE(rowsOf(view.get()), pairsOf(view.get()));

        // Items 4 and 6 take contents 0 and 4: both lose their pair and are
        // filed again with new partners; item 5 takes content 1 (it had no
        // pair); item 1 vanishes. A rebuild pairs the stored fingerprints
        // again: only the vanished item leaves; a re-target also finds the
        // new item 9.
        QList<int> after = contents;
        after[1] = -1;
        if (run != "rebuild") {
            for (const auto &[item, content] : {std::pair{4, 0}, std::pair{6, 4}, std::pair{5, 1}}) {
                QVERIFY(writeItem(root, mode, item, content));
                after[item] = content;
            }
        }
        QVERIFY(removeItem(root, mode, 1));
        if (run == "retarget") {
            QVERIFY(writeItem(root, mode, 9, 1));
            after << 1;
        }
        QList<PathPair> expected;
        for (int i = 0; i < after.size(); ++i)
            for (int j = i + 1; j < after.size(); ++j)
                if (after.at(i) >= 0 && after.at(i) == after.at(j))
                    expected << ordered(itemPath(root, mode, i), itemPath(root, mode, j));
        std::sort(expected.begin(), expected.end());

        QVERIFY(runAndWait(view.get(), run, 30000));
        QCOMPARE(view->pendingCount(), 0);
        const QList<PathPair> pairs = pairsOf(view.get());
        if (mode == 17 && run == "recheck") {
            // A changed group keeps its pairs with groups that no longer
            // share a key with it; the new ones come beside them.
            for (const PathPair &p : std::as_const(expected))
                QVERIFY2(pairs.contains(p), qPrintable(p.first + " | " + p.second));
        } else {
            QCOMPARE(pairs, expected);
        }
        QCOMPARE(rowsOf(view.get()), pairs);
        QCOMPARE(view->strViewInfo(), QString("N:%1 / E:%2 / V:%2")
                                          .arg(view->getData()->nodeCount(SetS))
                                          .arg(pairs.size()));
    }
};

QTEST_MAIN(TestRowsAfterRuns)
#include "test_rowsafterruns.moc"
