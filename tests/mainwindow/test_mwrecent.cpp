// Main window: the recent files after a load, by each way a load starts
// (File > Load, a recent entry, a drop, the batch "load", the automatic load
// at the start). A load that the view refuses or that fails takes its file
// off the list again, which otherwise stays as it was before; a good load
// puts it first.
#include "FileFrm.h"

#include "app/AuxStream.h"
#include "bin/BinFileFixture.h"
#include "core/DataFile.h"
#include "mainwindow/FileDialogs.h"
#include "views/ModeResultView.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// A byte-file data file of pairs pairs, written by a real view.
void writeDataFile(const QString &path, int pairs)
{
    MWKivoBase window;
    auto *view = qobject_cast<ModeResultView *>(window.currentFrm());
    QVERIFY(view);
    auto *data = static_cast<DataBinFile *>(view->getData());
    for (int i = 0; i < pairs; ++i) {
        const QByteArray md5 = QByteArray::number(i).rightJustified(16, '0');
        Node *a = BinFileFixture::addFile(*data, QString("/base/a/f%1.png").arg(i), md5);
        Node *b = BinFileFixture::addFile(*data, QString("/base/b/g%1.png").arg(i), md5);
        data->compareAndLink(a, b, false);
    }
    QSignalSpy ended(view, &Frm::sig_workEnded);
    QVERIFY(view->slotSaveAsComp(path));
    QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 20000);
    QVERIFY(ended.first().at(0).toBool());
}

// A file that begins with magic and goes on with bytes of no format.
void writeMagicFile(const QString &path, const QString &magic)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream out(&f);
    AuxStream::setup(out);
    if (!magic.isEmpty())
        out << magic;
    out << qint32(7) << QString("rest");
}

// Starts the load of path the way start names: "load" (File > Load, the
// dialog answering path), "recent entry", "drop", "batch" or "auto load".
void startLoad(DropWindow &window, const QString &start, const QString &path)
{
    if (start == "load") {
        window.slotFileLoad();
    } else if (start == "recent entry") {
        QAction entry;
        entry.setData(path);
        window.slotFileRecentFile(&entry);
    } else if (start == "drop") {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        window.dropEvent(&event);
    } else if (start == "batch") {
        window.scriptLoad(path);
    } else {
        window.loadFirstRecentFile();
    }
}

} // namespace

class TestMWRecent : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetSingletons(); }
    void cleanup()
    {
        FileDialogs::setAnswer(nullptr);
        resetSingletons();
    }

    // The folder views and the group view of one local-feature parameter
    // set share the set's data-file suffix: the mode the file's magic names
    // picks the view, by whichever way the load starts. A file whose magic
    // names no mode (an older or a foreign file) goes by the suffix alone,
    // and stays with the current view when that one has it.
    void loadGoesToTheViewOfTheMagic_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("magic"); // "" writes none
        QTest::addColumn<int>("current");   // view index at the start
        QTest::addColumn<int>("loadedBy");  // mode code of the view that loads
        const QString group = dataFileMagic(19, "6_0");
        for (const char *start : {"load", "recent entry", "drop", "batch", "auto load"}) {
            QTest::newRow(qPrintable(QString("%1, group file").arg(start))) << start << group << 0 << 19;
            QTest::newRow(qPrintable(QString("%1, dir full file of version 5").arg(start)))
                << start << dataFileMagic(15, "5_0") << 2 << 15;
        }
        QTest::newRow("recent entry, dir plain file from the group view") << "recent entry" << dataFileMagic(14, "6_0")
                                                                         << 2 << 14;
        QTest::newRow("recent entry, group file in the group view") << "recent entry" << group << 2 << 19;
        QTest::newRow("recent entry, older dir full file stays in the current view of the suffix")
            << "recent entry" << "KIVO_OPENCVDF_4_0" << 2 << 19;
        QTest::newRow("auto load, older file: the first view of the suffix") << "auto load" << "KIVO_OPENCVDF_4_0"
                                                                             << 0 << 14;
        QTest::newRow("recent entry, foreign file stays in the current view") << "recent entry" << "" << 1 << 15;
        QTest::newRow("load, file of a mode without a view stays in the current one")
            << "load" << dataFileMagic(3, "6_0") << 1 << 15;
    }
    void loadGoesToTheViewOfTheMagic()
    {
        QFETCH(QString, start);
        QFETCH(QString, magic);
        QFETCH(int, current);
        QFETCH(int, loadedBy);
        QTemporaryDir dir;
        IniMng *ini = IniMng::instance();
        ini->setStringList(FRM_MODE_LIST, {"OPENCV_DIR_PLAIN.12", "OPENCV_DIR_FULL.12", "OPENCV_GROUP.12"});
        ini->setInt(I_MODE, current);
        FileViews views;
        DropWindow window;
        QCOMPARE(window.dataSuffixes(), (QStringList{".fst_g.kivo", ".fst_g.kivo", ".fst_g.kivo"}));
        QCOMPARE(window.modeIds().value(current), window.modeIds().value(IniMng::getInt(I_MODE)));
        const QString path = dir.filePath("set.fst_g.kivo");
        writeMagicFile(path, magic);
        ini->setStringList(RECENT_FILE_LIST, {path});
        FileDialogs::setAnswer([&](FileDialogs::Kind, const QString &, const QString &) { return path; });
        views.calls.clear();
        startLoad(window, start, path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        QTRY_COMPARE(views.fileCalls().value(0), QString("%1:slotLoadAdd(%2)").arg(loadedBy).arg(path));
        QCOMPARE(window.modeIds().value(IniMng::getInt(I_MODE)), loadedBy);
        QCOMPARE(static_cast<FileFrm *>(window.currentFrm())->nCode, loadedBy);
    }

    void loadAndRecentList_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // "@" is the file loaded; three entries are the most kept.
        for (const char *start : {"load", "recent entry", "drop", "batch", "auto load"}) {
            const bool fromList = QByteArray(start) == "recent entry" || QByteArray(start) == "auto load";
            const QStringList before = !fromList ? QStringList{"x1", "x2", "x3"}
                : QByteArray(start) == "auto load" ? QStringList{"@", "x1", "x2"}
                                                   : QStringList{"x1", "@", "x2"};
            const QStringList gone = fromList ? QStringList{"x1", "x2"} : before;
            QTest::newRow(qPrintable(QString("%1, good file").arg(start)))
                << start << "good" << before << QStringList{"@", "x1", "x2"};
            for (const char *file : {"not a data file", "cut short", "refused by the view"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(start, file))) << start << file << before << gone;
        }
    }
    void loadAndRecentList()
    {
        QFETCH(QString, start);
        QFETCH(QString, file);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        IniMng::instance()->setString(CACHE_MEM_PATH, dir.filePath("cache"));
        const QString path = dir.filePath("data.bf.kivo");
        const auto named = [&](QStringList list) {
            for (QString &e : list)
                e = e == "@" ? path : dir.filePath(e);
            return list;
        };
        writeDataFile(path, 300);
        // Entries that name no file are dropped when the window starts.
        for (const char *other : {"x1", "x2", "x3"}) {
            QFile f(dir.filePath(other));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        if (file == "not a data file" || file == "cut short") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (file == "cut short")
                QVERIFY(f.resize(f.size() / 2));
            else
                QCOMPARE(f.write("not a data file at all"), qint64(22));
        }
        // The refusing view takes the place of the real ones.
        std::optional<FileViews> refusing;
        if (file == "refused by the view")
            refusing.emplace();
        IniMng::instance()->setInt(RECENT_FILE_MAX, 3);
        IniMng::instance()->setStringList(RECENT_FILE_LIST, named(before));
        DropWindow window;
        if (refusing)
            refusing->views.at(0)->bLoadOk = false;
        FileDialogs::setAnswer([&](FileDialogs::Kind, const QString &, const QString &) { return path; });
        startLoad(window, start, path);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isAnyViewWorking(), 20000);
        QTRY_COMPARE(IniMng::getStringList(RECENT_FILE_LIST), named(after));
        if (!refusing)
            QCOMPARE(window.currentFrm()->getData()->edgeCount(SetAll), file == "good" ? 300 : 0);
        else
            QCOMPARE(refusing->fileCalls().value(0), QString("1:slotLoadAdd(%1)").arg(path));
    }
};

QTEST_MAIN(TestMWRecent)
#include "test_mwrecent.moc"
