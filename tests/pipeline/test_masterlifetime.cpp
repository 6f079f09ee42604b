// Every pipeline master of the program, started with 8 workers on a small
// tree of pictures, folders and an archive and deleted at once or a little
// later: its destructor stops the run and waits for it before any part of
// the master that the run reads (its fields, its overrides) is gone. A
// master that leaves the wait to a base class aborts this program ("pure
// virtual method called") or reads freed memory, which a sanitizer build
// reports. The readers and the writer of data files, which are no masters,
// likewise.
#include "app/IniMng.h"
#include "bin/DataBinDirFull.h"
#include "bin/DataBinDirPlain.h"
#include "bin/DataBinFile.h"
#include "bin/DataBinGroup.h"
#include "bin/ThreadBinDirFull.h"
#include "bin/ThreadBinDirFullReNode.h"
#include "bin/ThreadBinDirPlain.h"
#include "bin/ThreadBinDirPlainReNode.h"
#include "bin/ThreadBinFile.h"
#include "bin/ThreadBinFileReNode.h"
#include "bin/ThreadBinGroup.h"
#include "bin/ThreadBinGroupReNode.h"
#include "bin/ThreadBinLegacyLoad.h"
#include "bin/ThreadBinReEdge.h"
#include "color/ColorContent.h"
#include "color/ColorPairParts.h"
#include "color/DataColorDirFull.h"
#include "color/DataColorDirPlain.h"
#include "color/DataColorFile.h"
#include "color/ThreadColorLegacyLoad.h"
#include "color/ThreadColorReEdge.h"
#include "color/ThreadColorSearch.h"
#include "core/DataLoadThread.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"
#include "dialogs/ThreadImgListImage.h"
#include "features/ImgFeatureOpenCV.h"
#include "localfeature/DataOpenCVDirFull.h"
#include "localfeature/DataOpenCVDirPlain.h"
#include "localfeature/DataOpenCVFile.h"
#include "localfeature/DataOpenCVGroup.h"
#include "localfeature/ThreadOpenCVLegacyLoad.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "localfeature/ThreadOpenCVSearch.h"
#include "pipeline/ContentRecheck.h"
#include "pipeline/ContentSearch.h"
#include "pipeline/ThreadDataTr.h"
#include "support/ImageFamilies.h"
#include "support/MasterRun.h"
#include "support/TestFiles.h"
#include "support/ZipWriter.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstddef>
#include <memory>

namespace {

// The tree the masters work on: two folders of the same picture files, one
// of other pictures, and a folder holding only an archive of pictures.
struct Tree
{
    QString root;
    QStringList pictures;
};

using Collection = std::unique_ptr<Data> (*)();
using Make = std::unique_ptr<PipelineMaster> (*)(Data *d, const Tree &tree, Data *other);

// One master class: the collection it works on, the search that fills the
// collection first (null: the master starts on an empty one), the second
// collection of a conversion (null: none) and the master itself.
struct MasterKind
{
    const char *name;
    Collection collection;
    Make fill;
    Collection other;
    Make make;
};

template <class D>
std::unique_ptr<Data> plain()
{
    return std::make_unique<D>();
}

// The local-feature collections detect with FAST.
template <class D>
std::unique_ptr<Data> detecting()
{
    auto d = std::make_unique<D>();
    d->setImgFeature(ImgFeatureOpenCV::ofParameterSet(2).release());
    return d;
}

template <class M>
std::unique_ptr<PipelineMaster> search(Data *d, const Tree &tree, Data *)
{
    return std::make_unique<M>(d, QStringList{tree.root}, true);
}

template <class M>
std::unique_ptr<PipelineMaster> recheck(Data *d, const Tree &, Data *)
{
    return std::make_unique<M>(d, QList<Node *>{}, 0);
}

// The rechecks that read their files again only when asked to.
template <class M>
std::unique_ptr<PipelineMaster> rereading(Data *d, const Tree &, Data *)
{
    return std::make_unique<M>(d, QList<Node *>{}, 0, true);
}

std::unique_ptr<PipelineMaster> binRebuild(Data *d, const Tree &, Data *)
{
    return std::make_unique<ThreadBinReEdge>(d, QList<QByteArray>{}, 0);
}

template <class M>
std::unique_ptr<PipelineMaster> rebuild(Data *d, const Tree &, Data *)
{
    return std::make_unique<M>(d, QList<Edge *>{}, 0);
}

// The shared content masters as they are, without a mode's class above them.
std::unique_ptr<PipelineMaster> contentSearch(Data *d, const Tree &tree, Data *)
{
    auto m = std::make_unique<ContentSearchMaster>(d, QStringList{tree.root}, true, ColorContent::forCollection(d));
    useColorPairParts(*m, d);
    return m;
}

std::unique_ptr<PipelineMaster> contentRecheck(Data *d, const Tree &, Data *)
{
    auto m = std::make_unique<ContentRecheckMaster>(d, QList<Node *>{}, 0, ColorContent::forCollection(d));
    useColorPairParts(*m, d);
    return m;
}

std::unique_ptr<PipelineMaster> conversion(Data *d, const Tree &, Data *other)
{
    return std::make_unique<ThreadDataTr>(d, other);
}

std::unique_ptr<PipelineMaster> thumbnails(Data *, const Tree &tree, Data *)
{
    return std::make_unique<ThreadImgListImage>(tree.pictures, 48, 48);
}

const MasterKind kMasters[] = {
    {"ThreadBinFile", plain<DataBinFile>, nullptr, nullptr, search<ThreadBinFile>},
    {"ThreadBinDirFull", plain<DataBinDirFull>, nullptr, nullptr, search<ThreadBinDirFull>},
    {"ThreadBinDirPlain", plain<DataBinDirPlain>, nullptr, nullptr, search<ThreadBinDirPlain>},
    {"ThreadBinGroup", plain<DataBinGroup>, nullptr, nullptr, search<ThreadBinGroup>},
    {"ThreadBinFileReNode", plain<DataBinFile>, search<ThreadBinFile>, nullptr, rereading<ThreadBinFileReNode>},
    {"ThreadBinDirFullReNode", plain<DataBinDirFull>, search<ThreadBinDirFull>, nullptr,
     recheck<ThreadBinDirFullReNode>},
    {"ThreadBinDirPlainReNode", plain<DataBinDirPlain>, search<ThreadBinDirPlain>, nullptr,
     recheck<ThreadBinDirPlainReNode>},
    {"ThreadBinGroupReNode", plain<DataBinGroup>, search<ThreadBinGroup>, nullptr, rereading<ThreadBinGroupReNode>},
    {"ThreadBinReEdge", plain<DataBinFile>, search<ThreadBinFile>, nullptr, binRebuild},
    {"ThreadColorFile", plain<DataColorFile>, nullptr, nullptr, search<ThreadColorFile>},
    {"ThreadColorDirPlain", plain<DataColorDirPlain>, nullptr, nullptr, search<ThreadColorDirPlain>},
    {"ThreadColorDirFull", plain<DataColorDirFull>, nullptr, nullptr, search<ThreadColorDirFull>},
    {"ThreadColorFileReNode", plain<DataColorFile>, search<ThreadColorFile>, nullptr,
     recheck<ThreadColorFileReNode>},
    {"ThreadColorDirPlainReNode", plain<DataColorDirPlain>, search<ThreadColorDirPlain>, nullptr,
     recheck<ThreadColorDirPlainReNode>},
    {"ThreadColorDirFullReNode", plain<DataColorDirFull>, search<ThreadColorDirFull>, nullptr,
     recheck<ThreadColorDirFullReNode>},
    {"ContentSearchMaster", plain<DataColorFile>, nullptr, nullptr, contentSearch},
    {"ContentRecheckMaster", plain<DataColorFile>, search<ThreadColorFile>, nullptr, contentRecheck},
    {"ThreadColorReEdge", plain<DataColorFile>, search<ThreadColorFile>, nullptr, rebuild<ThreadColorReEdge>},
    {"ThreadOpenCVFile", detecting<DataOpenCVFile>, nullptr, nullptr, search<ThreadOpenCVFile>},
    {"ThreadOpenCVDirFull", detecting<DataOpenCVDirFull>, nullptr, nullptr, search<ThreadOpenCVDirFull>},
    {"ThreadOpenCVDirPlain", detecting<DataOpenCVDirPlain>, nullptr, nullptr, search<ThreadOpenCVDirPlain>},
    {"ThreadOpenCVGroup", detecting<DataOpenCVGroup>, nullptr, nullptr, search<ThreadOpenCVGroup>},
    {"ThreadOpenCVFileReNode", detecting<DataOpenCVFile>, search<ThreadOpenCVFile>, nullptr,
     rereading<ThreadOpenCVFileReNode>},
    {"ThreadOpenCVDirFullReNode", detecting<DataOpenCVDirFull>, search<ThreadOpenCVDirFull>, nullptr,
     recheck<ThreadOpenCVDirFullReNode>},
    {"ThreadOpenCVDirPlainReNode", detecting<DataOpenCVDirPlain>, search<ThreadOpenCVDirPlain>, nullptr,
     recheck<ThreadOpenCVDirPlainReNode>},
    {"ThreadOpenCVGroupReNode", detecting<DataOpenCVGroup>, search<ThreadOpenCVGroup>, nullptr,
     rereading<ThreadOpenCVGroupReNode>},
    {"ThreadOpenCVReEdge", detecting<DataOpenCVFile>, search<ThreadOpenCVFile>, nullptr, rebuild<ThreadOpenCVReEdge>},
    {"ThreadDataTr", plain<DataColorDirFull>, search<ThreadColorDirFull>, detecting<DataOpenCVDirFull>, conversion},
    {"ThreadImgListImage", plain<DataBinFile>, nullptr, nullptr, thumbnails},
};

// One thread that reads or writes a data file and the collection it works
// on; a writer is given a path of its own, a reader a picture.
using MakeLoader = std::unique_ptr<QThread> (*)(Data *d, const QString &path);

struct LoaderKind
{
    const char *name;
    Collection collection;
    MakeLoader make;
    bool writes = false;
};

template <class L>
std::unique_ptr<QThread> loader(Data *d, const QString &path)
{
    return std::make_unique<L>(d, path);
}

std::unique_ptr<QThread> saver(Data *d, const QString &path)
{
    return std::make_unique<ThreadDataSave>(d, path, true);
}

const LoaderKind kLoaders[] = {
    {"ThreadBinFileLoad", plain<DataBinFile>, loader<ThreadBinFileLoad>},
    {"ThreadBinDirFullLoad", plain<DataBinDirFull>, loader<ThreadBinDirFullLoad>},
    {"ThreadBinDirPlainLoad", plain<DataBinDirPlain>, loader<ThreadBinDirPlainLoad>},
    {"ThreadBinGroupLoad", plain<DataBinGroup>, loader<ThreadBinGroupLoad>},
    {"ThreadColorFileLoad", plain<DataColorFile>, loader<ThreadColorFileLoad>},
    {"ThreadColorDirPlainLoad", plain<DataColorDirPlain>, loader<ThreadColorDirPlainLoad>},
    {"ThreadColorDirFullLoad", plain<DataColorDirFull>, loader<ThreadColorDirFullLoad>},
    {"ThreadOpenCVFileLoad", detecting<DataOpenCVFile>, loader<ThreadOpenCVFileLoad>},
    {"ThreadOpenCVDirPlainLoad", detecting<DataOpenCVDirPlain>, loader<ThreadOpenCVDirPlainLoad>},
    {"ThreadOpenCVDirFullLoad", detecting<DataOpenCVDirFull>, loader<ThreadOpenCVDirFullLoad>},
    {"ThreadOpenCVGroupLoad", detecting<DataOpenCVGroup>, loader<ThreadOpenCVGroupLoad>},
    {"ThreadDataLoad", plain<DataBinDirFull>, loader<ThreadDataLoad>},
    {"ThreadDataLoad_5_0", plain<DataBinDirFull>, loader<ThreadDataLoad_5_0>},
    {"ThreadDataSave", plain<DataBinDirFull>, saver, true},
};

// Each thread is deleted so many times per delay, on the same collections.
constexpr int kRounds = 4;

// The delays only spread where in its run the deletion lands (before the run
// begins, among its first stages, midway), so that a sanitizer build meets
// each window of a lifetime fault; they order nothing. What is checked holds
// wherever the deletion lands: the run has ended when the destructor
// returns, and the collection stays whole for a later full run.
const int kDelaysUs[] = {0, 200, 1000, 5000};

// The rows: each named thread at once and after each delay.
template <class Kind, std::size_t N>
void addDeletionRows(const Kind (&kinds)[N])
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("delayUs");
    for (int k = 0; k < int(N); ++k) {
        for (int delay : kDelaysUs) {
            const QString when = delay ? QStringLiteral("after %1 us").arg(delay) : QStringLiteral("at once");
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kinds[k].name, when))) << k << delay;
        }
    }
}

// Starts the thread, deletes it after delayUs and tells whether its run had
// ended (finished() sent) by the time the destructor returned: true however
// far the run had got.
template <class T>
bool deletedAfterItsRun(std::unique_ptr<T> thread, int delayUs)
{
    bool ended = false;
    QObject::connect(thread.get(), &QThread::finished, thread.get(), [&ended] { ended = true; },
                     Qt::DirectConnection);
    thread->start();
    if (delayUs > 0)
        QThread::usleep(ulong(delayUs));
    thread.reset();
    return ended;
}

} // namespace

class TestMasterLifetime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deletedWhileRunningWaitsForItsRun_data();
    void deletedWhileRunningWaitsForItsRun();
    void deletedLoaderWaitsForItsRun_data();
    void deletedLoaderWaitsForItsRun();

private:
    QTemporaryDir tmp;
    Tree tree;
};

void TestMasterLifetime::initTestCase()
{
    QVERIFY(tmp.isValid());
    IniMng::instance()->setDefaults();
    tree.root = tmp.filePath(QStringLiteral("tree"));
    const QString a = tree.root + "/A";
    const QString b = tree.root + "/B";
    const QStringList first = ImageFamilies::writeFamily(a, QStringLiteral("f1"), 1, 120, 90, "png");
    QVERIFY(!first.isEmpty());
    QVERIFY(!ImageFamilies::writeFamily(tree.root + "/C", QStringLiteral("f2"), 2, 120, 90, "png").isEmpty());
    QVERIFY(QDir().mkpath(b));
    QList<ZipWriter::Entry> members;
    for (const QString &path : first) {
        const QByteArray bytes = TestFiles::readFile(path);
        const QString name = QFileInfo(path).fileName();
        QVERIFY(TestFiles::writeFile(b + "/" + name, bytes));
        members.append({name, bytes});
        tree.pictures << path << b + "/" + name;
    }
    QVERIFY(QDir().mkpath(tree.root + "/Z"));
    QVERIFY(ZipWriter::makeZip(tree.root + "/Z/f1.zip", members));
}

void TestMasterLifetime::cleanupTestCase()
{
    IniMng::destroy();
}

void TestMasterLifetime::deletedWhileRunningWaitsForItsRun_data()
{
    addDeletionRows(kMasters);
}

void TestMasterLifetime::deletedWhileRunningWaitsForItsRun()
{
    QFETCH(int, kind);
    QFETCH(int, delayUs);
    const MasterKind &m = kMasters[kind];
    std::unique_ptr<Data> data = m.collection();
    std::unique_ptr<Data> other = m.other ? m.other() : nullptr;
    if (m.fill) {
        QVERIFY(runToEnd(*m.fill(data.get(), tree, nullptr), 2).completed);
        QVERIFY(data->nodeCount(SetAll) > 0);
    }
    PipelineConfig cfg = PipelineConfig::fromSettings();
    cfg.nWorkers = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::unique_ptr<PipelineMaster> master = m.make(data.get(), tree, other.get());
        master->setConfig(cfg);
        QVERIFY(deletedAfterItsRun(std::move(master), delayUs));
    }
    // What the stopped runs left is whole: a run to the end still completes.
    QVERIFY(runToEnd(*m.make(data.get(), tree, other.get()), 8).completed);
}

void TestMasterLifetime::deletedLoaderWaitsForItsRun_data()
{
    addDeletionRows(kLoaders);
}

// A reader deleted before its run has begun must still end that run: a run
// that begins once the reader's own part is gone runs the thread's event
// loop instead, and the wait never returns.
void TestMasterLifetime::deletedLoaderWaitsForItsRun()
{
    QFETCH(int, kind);
    QFETCH(int, delayUs);
    const LoaderKind &l = kLoaders[kind];
    std::unique_ptr<Data> data = l.collection();
    // A picture is no data file: the read ends as soon as it has the magic.
    const QString path = l.writes ? tmp.filePath(QStringLiteral("saved.kivo")) : tree.pictures.first();
    for (int round = 0; round < kRounds; ++round)
        QVERIFY(deletedAfterItsRun(l.make(data.get(), path), delayUs));
}

QTEST_MAIN(TestMasterLifetime)
#include "test_masterlifetime.moc"
