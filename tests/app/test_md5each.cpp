#include "app/AuxFile.h"
#include "app/FileRing.h"
#include "app/Md5Lanes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {
QByteArray md5Of(const QByteArray &b) { return QCryptographicHash::hash(b, QCryptographicHash::Md5); }

// The descriptors the process holds open.
int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// A file entry of a row: its size, or one of these for what is no file
// (kFifoFed: a FIFO that holds a few bytes, its writer still there).
constexpr int kMissing = -1, kFolder = -2, kFifo = -3, kFifoFed = -4;

// A row's vector kernel and way of opening files, the defaults again when
// the test ends.
struct KernelAndRing
{
    KernelAndRing(int kernel, bool ring)
    {
        Md5Lanes::useKernel(Md5Lanes::Kernel(kernel));
        FileRing::setEnabled(ring);
    }
    ~KernelAndRing()
    {
        Md5Lanes::useKernel(Md5Lanes::bestKernel());
        FileRing::setEnabled(true);
    }
    KernelAndRing(const KernelAndRing &) = delete;
    KernelAndRing &operator=(const KernelAndRing &) = delete;
};
} // namespace

// md5Each gives every file the digest md5() gives it, whatever the files'
// sizes beside the 64-byte blocks and the lanes' pieces, and however many
// files share the lanes; open is called in order and few files are open at
// once. The same with the files opened and read by the batch (FileRing) and
// one by one.
class TestMd5Each : public QObject
{
    Q_OBJECT
private slots:
    void digestsOfEachFile_data()
    {
        QTest::addColumn<int>("kernel");
        QTest::addColumn<QList<int>>("sizes");
        // 0: the whole list at once; else the list grows by so many files
        // each time the lanes ask for more (the next folder's files).
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("ring");
        const int piece = 64 * 1024;
        const int half = 16 * 1024; // what a batched open reads first
        QList<int> many;
        for (int i = 0; i < 40; ++i)
            many << (i * 9973) % 150001;
        const QList<QPair<const char *, QList<int>>> cases{
            {"one file", {1000}},
            {"around a block", {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129}},
            {"around a piece", {piece - 1, piece, piece + 1, piece - 63, piece + 64, 3 * piece + 7, 2 * piece, 9}},
            {"one long among short", {1, 3000000, 2, 64, 100, 1000, 10000, 5, 0, 70000}},
            {"around the first reads", {half - 1, half, half + 1, 2 * half - 1, 2 * half, 2 * half + 1, 0, 1,
                                        2 * half + 64, 4 * half, half - 64, 3 * half}},
            {"more files than lanes", many},
            // The AVX2 kernel hashes only the halves of eight lanes in use.
            {"long files in the upper lanes", {100, 1, 64, 0, 5, 70, 128, 3, 200001, 300002, 200003, 250004,
                                               200005, 200006, 300007, 200008}},
            {"a long file in each half", {300000, 1, 2, 3, 4, 5, 6, 7, 300001, 9, 10, 11, 12, 13, 14, 15}},
            // ... and the last ones of the upper half move to the lower one.
            {"long files left in both halves", {400000, 100001, 100002, 100003, 100004, 100005, 100006, 100007,
                                                400008, 400009, 400010, 100011, 100012, 100013, 100014, 100015}},
            {"no files to read", {kMissing, 10, kFolder, 200, kFifo, kMissing, 0, 130, kFolder, 65, kFifo, 7}},
            {"none readable", {kMissing, kFolder, kFifo, kFifoFed}},
            {"FIFOs with bytes among files", {kFifoFed, 10, 100, kFifoFed, 0, 3 * half, kFifoFed, 5}},
            {"no files", {}},
        };
        const QList<QPair<const char *, Md5Lanes::Kernel>> kernels{
            {"one by one", Md5Lanes::Kernel::None},
            {"AVX2", Md5Lanes::Kernel::Avx2},
            {"AVX-512", Md5Lanes::Kernel::Avx512}};
        for (bool ring : {true, false}) {
            const char *opens = ring ? "by the batch" : "one by one";
            for (const auto &[kernelName, kernel] : kernels) {
                for (const auto &[name, sizes] : cases) {
                    QTest::addRow("%s, %s, opened %s", kernelName, name, opens) << int(kernel) << sizes << 0 << ring;
                    for (int part : {1, 3, 17}) {
                        QTest::addRow("%s, %s, growing by %d, opened %s", kernelName, name, part, opens)
                            << int(kernel) << sizes << part << ring;
                    }
                }
            }
        }
    }
    void digestsOfEachFile()
    {
        QFETCH(int, kernel);
        QFETCH(QList<int>, sizes);
        QFETCH(int, part);
        QFETCH(bool, ring);
        if (kernel > int(Md5Lanes::bestKernel()))
            QSKIP("the CPU has no such vector unit");
        const KernelAndRing chosen(kernel, ring);
        if (ring && !FileRing::Ring::forThread())
            QSKIP("the kernel gives no ring");
        std::vector<int> writers; // of the FIFOs fed
        const auto closeWriters = qScopeGuard([&] {
            for (int fd : writers)
                ::close(fd);
        });
        QTemporaryDir tmp;
        QStringList paths;
        QList<QByteArray> expected;
        for (int i = 0; i < sizes.size(); ++i) {
            const QString path = tmp.filePath(QStringLiteral("f%1").arg(i));
            paths << path;
            const int size = sizes.at(i);
            if (size == kMissing) {
                expected << QByteArray();
            } else if (size == kFolder) {
                QVERIFY(QDir().mkdir(path));
                expected << QByteArray();
            } else if (size == kFifo || size == kFifoFed) {
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                if (size == kFifoFed) {
                    // Read and write: the open does not wait for a reader.
                    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NONBLOCK);
                    QVERIFY(fd >= 0);
                    writers.push_back(fd);
                    QCOMPARE(::write(fd, "bytes", 5), 5);
                }
                expected << QByteArray();
            } else {
                QByteArray data((size + 3) / 4 * 4, Qt::Uninitialized);
                QRandomGenerator gen{quint32(size + i)};
                gen.fillRange(reinterpret_cast<quint32 *>(data.data()), data.size() / 4);
                data.truncate(size);
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
                expected << md5Of(data);
            }
        }
        QList<QByteArray> got(sizes.size());
        QList<int> calls(sizes.size());
        int opened = 0, open = 0, mostOpen = 0;
        bool inOrder = true;
        // The list as given so far; more() is asked only once all of it is
        // opened, and not again once it gave nothing.
        int given = part == 0 ? int(sizes.size()) : qMin(part, int(sizes.size()));
        bool askedEarly = false, askedAfterEnd = false, ended = false;
        const std::function<int(qint64)> more = [&](qint64) {
            askedEarly = askedEarly || opened < given;
            askedAfterEnd = askedAfterEnd || ended;
            const int before = given;
            given = qMin(given + part, int(sizes.size()));
            ended = given == before;
            return given;
        };
        const int descriptors = openDescriptors();
        AuxFile::md5Each(
            given, part == 0 ? std::function<int(qint64)>() : more,
            [&](int i) {
                inOrder = inOrder && i == opened;
                ++opened;
                mostOpen = qMax(mostOpen, ++open);
                return AuxFile::digestTarget(paths.at(i));
            },
            [&](int i, QByteArray digest) {
                --open;
                ++calls[i];
                got[i] = std::move(digest);
            });
        QCOMPARE(openDescriptors(), descriptors); // every one is closed at the end
        QVERIFY(inOrder);
        QVERIFY(!askedEarly);
        QVERIFY(!askedAfterEnd);
        QCOMPARE(given, sizes.size());
        QCOMPARE(opened, sizes.size());
        QCOMPARE(calls, QList<int>(sizes.size(), 1));
        QVERIFY(mostOpen <= 2 * Md5Lanes::kLanes);
        QCOMPARE(int(Md5Lanes::kernel()), kernel);
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(got.at(i), expected.at(i));
            QCOMPARE(AuxFile::md5(paths.at(i)), expected.at(i));
        }
    }

    // more() is told what the long file in a lane has left to hash, so that
    // a caller can bring in company for it: nearly all of it once the short
    // files beside it end, less as it is hashed.
    void moreIsToldWhatIsLeft_data()
    {
        QTest::addColumn<int>("kernel");
        QTest::addColumn<bool>("ring");
        for (bool ring : {true, false}) {
            QTest::addRow("AVX2, opened %s", ring ? "by the batch" : "one by one") << int(Md5Lanes::Kernel::Avx2) << ring;
            QTest::addRow("AVX-512, opened %s", ring ? "by the batch" : "one by one")
                << int(Md5Lanes::Kernel::Avx512) << ring;
        }
    }
    void moreIsToldWhatIsLeft()
    {
        QFETCH(int, kernel);
        QFETCH(bool, ring);
        if (kernel > int(Md5Lanes::bestKernel()))
            QSKIP("the CPU has no such vector unit");
        const KernelAndRing chosen(kernel, ring);
        constexpr int kLong = 3000000;
        QTemporaryDir tmp;
        QStringList paths;
        for (int i = 0; i < 31; ++i) {
            paths << tmp.filePath(QStringLiteral("f%1").arg(i));
            QFile f(paths.last());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(i == 0 ? kLong : 100, char(i))) > 0);
        }
        QList<qint64> told;
        int given = Md5Lanes::kLanes; // a folder of one long file and short ones
        const int first = given;
        AuxFile::md5Each(
            given,
            [&](qint64 left) {
                told << left;
                given = qMin(given + 1, int(paths.size()));
                return given;
            },
            [&](int i) { return AuxFile::digestTarget(paths.at(i)); }, [](int, QByteArray) {});
        QVERIFY(told.size() >= paths.size() - first);
        QVERIFY2(told.first() <= kLong && told.first() > kLong - 1024, qPrintable(QString::number(told.first())));
        for (qsizetype i = 1; i < told.size() - 1; ++i) {
            QVERIFY2(told.at(i) <= told.at(i - 1), qPrintable(QString::number(i)));
            QVERIFY(told.at(i) > kLong / 2); // the short files took a pass each
        }
    }
};

QTEST_GUILESS_MAIN(TestMd5Each)
#include "test_md5each.moc"
