// Throughput of AuxFile::md5 over a folder of files, as a ratio to md5sum
// over the same files in the same run (target: ratio <= 1.1).
//
//   bench_md5 [folder] [rounds]
//
// Without a folder, a temporary folder with files from 1 KiB to 45 MB (about
// 400 MB in all) is written first. Each round hashes every file both ways,
// in alternating order; the best round of each counts, so both read from a
// warm page cache. The digests of both are compared.
//
// Then the hash functions alone, over bytes in memory: Qt's QCryptographicHash
// against libcrypto's MD5 (when OpenSSL was found at configure time), for a
// large buffer in 20,000,000-byte blocks and for pieces of 100 KB each hashed
// on its own (the size of a typical image file).
#include "BenchDigest.h"
#include "app/AuxDir.h"
#include "app/AuxFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#ifdef KIVO_BENCH_LIBCRYPTO
#include <openssl/evp.h>
#endif

namespace {

QStringList makeFiles(const QString &folder)
{
    const qint64 sizes[] = {1024, 65536, 500000, 3000000, 19999999, 20000000, 45000000};
    QStringList paths;
    QRandomGenerator gen(11);
    int n = 0;
    for (int copy = 0; copy < 4; ++copy) {
        for (qint64 size : sizes) {
            QByteArray data(int(size), Qt::Uninitialized);
            gen.fillRange(reinterpret_cast<quint32 *>(data.data()), int(size / 4));
            const QString path = QStringLiteral("%1/f%2.bin").arg(folder).arg(n++, 3, 10, QLatin1Char('0'));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size())
                paths << path;
        }
    }
    return paths;
}

double ours(const QStringList &files, QStringList *digests)
{
    QElapsedTimer t;
    t.start();
    digests->clear();
    for (const QString &f : files)
        digests->append(QString::fromLatin1(AuxFile::md5(f).toHex()));
    return t.nsecsElapsed() / 1e9;
}

// The best of the rounds of hashing `bytes` in pieces of `piece` bytes, each
// piece its own digest fed in blocks of at most `block` bytes; the digest of
// the last piece goes to *last.
using HashFn = std::function<QByteArray(const char *, qint64, qint64)>;

double hashSeconds(const QByteArray &bytes, qint64 piece, qint64 block, int rounds, const HashFn &hash,
                   QByteArray *last)
{
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        for (qint64 at = 0; at < bytes.size(); at += piece)
            *last = hash(bytes.constData() + at, qMin(piece, bytes.size() - at), block);
        best = qMin(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

QByteArray qtMd5(const char *data, qint64 size, qint64 block)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    for (qint64 at = 0; at < size; at += block)
        h.addData(QByteArrayView(data + at, qMin(block, size - at)));
    return h.result();
}

#ifdef KIVO_BENCH_LIBCRYPTO
// One fetched MD5 for all digests: an implicit fetch per digest costs a
// provider look-up under a lock.
QByteArray cryptoMd5(const char *data, qint64 size, qint64 block)
{
    static EVP_MD *md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static thread_local EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestInit_ex(ctx, md, nullptr);
    for (qint64 at = 0; at < size; at += block)
        EVP_DigestUpdate(ctx, data + at, size_t(qMin(block, size - at)));
    EVP_DigestFinal_ex(ctx, out, &len);
    return QByteArray(reinterpret_cast<const char *>(out), int(len));
}
#endif

void compareHashFunctions(int rounds)
{
    QByteArray bytes(200000000, Qt::Uninitialized);
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32 *>(bytes.data()), int(bytes.size() / 4));
    const struct {
        const char *name;
        qint64 piece;
    } cases[] = {{"one 200 MB buffer", bytes.size()}, {"100 KB pieces", 100000}};
    const double mb = bytes.size() / 1e6;
    for (const auto &c : cases) {
        QByteArray qtLast;
        const double qt = hashSeconds(bytes, c.piece, 20000000, rounds, qtMd5, &qtLast);
        std::printf("%-18s QCryptographicHash: %.3f s, %.1f MB/s\n", c.name, qt, mb / qt);
#ifdef KIVO_BENCH_LIBCRYPTO
        QByteArray cryptoLast;
        const double crypto = hashSeconds(bytes, c.piece, 20000000, rounds, cryptoMd5, &cryptoLast);
        std::printf("%-18s libcrypto MD5:      %.3f s, %.1f MB/s, time ratio libcrypto / Qt %.3f, digests %s\n",
                    c.name, crypto, mb / crypto, crypto / qt, cryptoLast == qtLast ? "equal" : "DIFFER");
#endif
    }
#ifndef KIVO_BENCH_LIBCRYPTO
    std::printf("libcrypto: not found at configure time\n");
#endif
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTemporaryDir tmp;
    QStringList files;
    if (args.size() > 1) {
        fileList(args.at(1), &files, true, true);
    } else {
        std::printf("writing test files to %s ...\n", qPrintable(tmp.path()));
        files = makeFiles(tmp.path());
    }
    const int rounds = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;
    const qint64 bytes = BenchDigest::totalBytes(files);
    if (files.isEmpty()) {
        std::printf("no files\n");
        return 1;
    }

    double bestOurs = 1e30, bestRef = 1e30;
    QStringList ourDigests, refDigests;
    for (int r = 0; r < rounds; ++r) {
        // Alternate the order so neither side always runs on a cache the other warmed.
        if (r % 2 == 0) {
            bestOurs = qMin(bestOurs, ours(files, &ourDigests));
            bestRef = qMin(bestRef, BenchDigest::md5sumSeconds(files, &refDigests));
        } else {
            bestRef = qMin(bestRef, BenchDigest::md5sumSeconds(files, &refDigests));
            bestOurs = qMin(bestOurs, ours(files, &ourDigests));
        }
        if (bestRef < 0) {
            std::printf("md5sum could not be run\n");
            return 1;
        }
    }
    const double mb = bytes / 1e6;
    std::printf("files: %lld, bytes: %lld, rounds: %d\n", qint64(files.size()), bytes, rounds);
    std::printf("AuxFile::md5: %.3f s, %.1f MB/s\n", bestOurs, mb / bestOurs);
    std::printf("md5sum:       %.3f s, %.1f MB/s\n", bestRef, mb / bestRef);
    std::printf("digests equal: %s\n", ourDigests == refDigests ? "yes" : "NO");
    std::printf("time ratio AuxFile::md5 / md5sum: %.3f (target <= 1.1)\n", bestOurs / bestRef);
    compareHashFunctions(rounds);
    return ourDigests == refDigests ? 0 : 2;
}
