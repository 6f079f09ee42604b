// Cost of data files: saves a collection of 100,000 byte items with 500,000
// pairs with ThreadDataSave and loads it back with ThreadDataLoad. Prints
// seconds and MB/s of each beside a reference measured in the same run: the
// same number of bytes written in one piece (and flushed to the disk), and the
// file read whole.
#include "app/IniMng.h"
#include "core/Data.h"
#include "core/Edge.h"
#include "core/NodeBinFile.h"
#include "core/ThreadDataLoad.h"
#include "core/ThreadDataSave.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

// Gives about 10 pair ends per item, and with 100 items to a folder, 1,000 folder names.
constexpr int kItems = 100000;
constexpr int kPairs = 500000;

class BenchCollection : public Data
{
public:
    ~BenchCollection() override
    {
        clearData();
        freeRetired();
    }
    QList<Node *> candidatesOf(Node *) override { return {}; }
    bool isSimilar(Node *, Node *, QByteArray &) override { return false; }

    // List and path map are filled under the same lock, so they agree for whoever holds the mutex.
    void file(Node *n)
    {
        QMutexLocker lock(&mutex);
        sNs.append(n);
        mPathNode.insert(n->strPath, n);
    }
};
KIVO_REGISTER_DATA_MODE(BenchCollection, 1);

// MB means 10^6 bytes, and the ratio compares times, so above 1 is slower than the reference: 50
// MB in 0.5 s against 0.25 s prints 100 and 200 MB/s, ratio 2.00.
void row(const char *what, double seconds, qint64 bytes, double refSeconds)
{
    const double mb = double(bytes) / 1e6;
    std::printf("%-6s %8.3f s  %8.1f MB/s   reference %8.3f s  %8.1f MB/s   ratio %6.2f\n", what,
                seconds, mb / seconds, refSeconds, mb / refSeconds, seconds / refSeconds);
}

// Runs the thread to its end and returns the wall time, including thread start and the final event
// processing. The lambda has no context object, so it runs directly in the thread that emits the
// signal; wait() comes before the caller reads *end. The connection lasts as long as the thread
// object, so the string must stay alive too.
template <class T>
double timed(T &thread, QString *end)
{
    QObject::connect(&thread, &T::sig_StatusProgressEnd, [end](const QString &t) { *end = t; });
    QElapsedTimer timer;
    timer.start();
    thread.start();
    thread.wait();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    // Keeps the cache path inside the temporary folder, which is removed when tmp is destroyed. It
    // is set before the collection and the threads are created.
    IniMng::instance()->setString(CACHE_MEM_PATH, tmp.path() + "/cache");
    IniMng::instance()->setBool(LOAD_SAFE, false);

    QRandomGenerator rng(20261215);
    BenchCollection d;
    d.setDirBase(tmp.path());
    QList<Node *> nodes;
    for (int i = 0; i < kItems; ++i) {
        QByteArray md5(16, Qt::Uninitialized);
        for (char &c : md5)
            c = char(rng.bounded(256));
        // Item 12345 becomes dir0123/IMG_012345.jpg below the base folder set above.
        const QString path = QStringLiteral("%1/dir%2/IMG_%3.jpg")
                                 .arg(tmp.path())
                                 .arg(i / 100, 4, 10, QLatin1Char('0'))
                                 .arg(i, 6, 10, QLatin1Char('0'));
        Node *n = new NodeBinFile(d.newNodeId(), path, md5, 0);
        d.file(n);
        nodes << n;
    }
    for (int i = 0; i < kPairs; ++i) {
        const int a = int(rng.bounded(kItems));
        // The offset runs from 1 to kItems - 1, so b never equals a: a = 99990 with a draw of 14
        // gives 100005 % 100000 = 5. The same two items can still be drawn more than once.
        const int b = (a + 1 + int(rng.bounded(kItems - 1))) % kItems;
        d.addEdge(nodes.at(a), nodes.at(b), new Edge(d.newEdgeId(), "1:1", 0));
    }

    const QString path = tmp.path() + "/bench.bf.kivo";
    QString end;
    ThreadDataSave save(&d, path, true);
    const double saveSeconds = timed(save, &end);
    // Both rows use this size, so each MB/s figure and its reference refer to the same bytes.
    const qint64 bytes = QFileInfo(path).size();
    std::printf("save: %s, %lld bytes\n", qPrintable(end), bytes);

    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QElapsedTimer timer;
    timer.start();
    const QByteArray all = f.readAll();
    const double readSeconds = double(timer.nsecsElapsed()) / 1e9;
    f.close();

    QFile copy(tmp.path() + "/reference");
    timer.restart();
    copy.open(QIODevice::WriteOnly);
    copy.write(all);
    // flush() hands Qt's buffer to the system and must precede fsync, which waits for the disk.
    // Without the sync the reference could time little more than a copy into memory.
    copy.flush();
    ::fsync(copy.handle());
    copy.close();
    const double writeSeconds = double(timer.nsecsElapsed()) / 1e9;

    // Starts empty, so the counts printed after loading come from the file and not from d.
    BenchCollection back;
    ThreadDataLoad load(&back, path);
    const double loadSeconds = timed(load, &end);
    std::printf("load: %s, %d items, %d pairs\n", qPrintable(end), back.nodeCount(SetS),
                back.edgeCount(SetS));

    row("save", saveSeconds, bytes, writeSeconds);
    row("load", loadSeconds, bytes, readSeconds);
    return 0;
}
