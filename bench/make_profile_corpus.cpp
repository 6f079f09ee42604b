// Writes a corpus for the accuracy benchmark and prints how to measure the
// modes on it:
//
//   make_profile_corpus <folder> [families=20] [seed=1]
//
// The folder receives the picture families and the answer files right.txt,
// similar.txt and identical.txt (see tests/support/ProfileCorpus.h).
#include "support/ProfileCorpus.h"

#include <QDir>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: make_profile_corpus <folder> [families=20] [seed=1]\n");
        return 2;
    }
    const QString folder = QDir(args.at(0)).absolutePath();
    const int families = args.size() > 1 ? args.at(1).toInt() : 20;
    const quint32 seed = args.size() > 2 ? args.at(2).toUInt() : 1;
    if (families < 1) {
        std::fprintf(stderr, "families must be at least 1\n");
        return 2;
    }
    ProfileCorpus::Corpus corpus;
    if (!ProfileCorpus::write(folder, families, seed, &corpus)) {
        std::fprintf(stderr, "could not write the corpus into %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("%d pictures in %d families written to %s\n", corpus.nImages, families, qPrintable(folder));
    std::printf("measure with:\n");
    std::printf("  kivo -prof bf %s -r identical.txt -out\n", qPrintable(folder));
    std::printf("  kivo -prof cf %s -r right.txt -s similar.txt\n", qPrintable(folder));
    std::printf("  kivo -prof opencv 0 %s -r right.txt -s similar.txt\n", qPrintable(folder));
    return 0;
}
