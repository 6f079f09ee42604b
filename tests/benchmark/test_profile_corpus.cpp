// The built program's "-prof" on a generated corpus (support/ProfileCorpus.h):
// the byte benchmark finds exactly the byte copies, the colour and
// local-feature benchmarks reach the precision and recall stated below, the
// hits they report are the listed pairs found in the answer files, and every
// run ends with 0.
#include "support/ProfileCorpus.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Output
{
    int exitCode = -1;
    QStringList out;
    QStringList err;
};

QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = QString::fromLocal8Bit(bytes).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The figures of one scored run with "-out".
struct Figures
{
    QSet<QString> found; // listed keys
    int rightHits = 0;
    int similarHits = 0;
    int rightLeft = 0;
    int similarLeft = 0;
};

Figures figuresOf(const QStringList &out, int keyFields)
{
    Figures f;
    const int header = int(out.indexOf("nRightHit,nSimiHit,total"));
    const int ign = int(out.indexOf("nRightIgn,nSimiIgn,total"));
    for (int i = 2; i < header; ++i)
        if (!out[i].startsWith("count,"))
            f.found << out[i].section(',', 0, keyFields - 1);
    for (int i = header + 1; i < ign; ++i) {
        const QStringList n = out[i].split(',');
        f.rightHits += n.value(n.size() - 3).toInt();
        f.similarHits += n.value(n.size() - 2).toInt();
    }
    const QStringList left = out.value(ign + 1).split(',');
    f.rightLeft = left.value(0).toInt();
    f.similarLeft = left.value(1).toInt();
    return f;
}

} // namespace

class TestProfileCorpus : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QTemporaryDir runtime;
    QString corpus;
    QString ini;
    ProfileCorpus::Corpus answers;
    static constexpr int nFamilies = 6;

    // The settings the figures below were measured with; pairs are linked
    // from limit on.
    QString settingsWith(double limit)
    {
        const QString path = tmp.filePath(QString("limit%1.ini").arg(limit));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write("[General]\nDUST_PATH=" + tmp.filePath("dust").toUtf8() + "\nVIEW_SIM_VAL_LIMIT_EDGE="
                + QByteArray::number(limit) + "\nNE_MAX=10\nSIM_VAL_FORMAT=%4.2f\nINIT_AUTO_LOAD=false\n");
        return path;
    }

    Output kivo(const QStringList &profileArgs) { return kivoWith(ini, profileArgs); }
    Output kivoWith(const QString &settings, const QStringList &profileArgs)
    {
        QProcess p;
        p.setProgram(qEnvironmentVariable("KIVO_BIN"));
        p.setArguments(QStringList{"-ini", settings, "-prof"} + profileArgs);
        // Qt warns on the error stream when it has no runtime folder.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        p.setProcessEnvironment(env);
        p.start();
        Output o;
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
            return o;
        o.exitCode = p.exitCode();
        o.out = linesOf(p.readAllStandardOutput());
        o.err = linesOf(p.readAllStandardError());
        return o;
    }

    QSet<QString> absoluteKeys(const QStringList &relative) const
    {
        QSet<QString> out;
        for (const QString &k : relative) {
            QString a = corpus + "/" + k.section(',', 0, 0);
            QString b = corpus + "/" + k.section(',', 1, 1);
            out << (b < a ? b + "," + a : a + "," + b);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(qEnvironmentVariable("KIVO_BIN")), "KIVO_BIN names no program");
        corpus = tmp.filePath("corpus");
        QVERIFY(ProfileCorpus::write(corpus, nFamilies, 7, &answers));
        QVERIFY(QDir(tmp.path()).mkdir("dust"));
        ini = settingsWith(0.7);
        QVERIFY(!ini.isEmpty());
    }

    // The program ends with 0 whatever the benchmark printed.
    void endsWithZero_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("err");
        QTest::newRow("-prof last") << QStringList{} << QStringList{};
        QTest::newRow("keyword and folder only")
            << QStringList{"bf", corpus}
            << QStringList{"arg error", " -prof \"bf\" (targetPath)", "   [-r (ansRight)]", "   [-s (ansSimi)]"};
        QTest::newRow("-r last") << QStringList{"cf", corpus, "-r"} << QStringList{"Err: no arg after -r"};
    }
    void endsWithZero()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, err);
        const Output o = kivo(args);
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, err);
        if (args.size() < 3) {
            QCOMPARE(o.out, QStringList{});
            return;
        }
        QCOMPARE(o.out.size(), 2);
        QCOMPARE(o.out.value(0) + "|" + o.out.value(1).section(',', 0, 0),
                 QString("  nNode,%1|  nEdge").arg(answers.nImages + 2));
    }

    // Normal and brute force alike: the byte copies and nothing else.
    void bytesFindTheCopies_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("search") << QStringList{};
        QTest::newRow("brute force") << QStringList{"-bootforce"};
    }
    void bytesFindTheCopies()
    {
        QFETCH(QStringList, extra);
        const Output o = kivo(QStringList{"bf", corpus, "-r", "identical.txt", "-out"} + extra);
        QCOMPARE(o.exitCode, 0);
        QCOMPARE(o.err, QStringList{});
        QCOMPARE(o.out.mid(0, 2),
                 (QStringList{QString("  nNode,%1").arg(answers.nImages + 2), QString("  nEdge,%1").arg(nFamilies)}));
        const Figures f = figuresOf(o.out, 2);
        QCOMPARE(f.found, absoluteKeys(answers.identical));
        QVERIFY(o.out.contains(QString("count,%1").arg(nFamilies)));
        QCOMPARE(o.out.mid(o.out.size() - 4),
                 (QStringList{"nRightHit,nSimiHit,total", QString("%1,0,%1").arg(nFamilies),
                              "nRightIgn,nSimiIgn,total", "0,0,0"}));
    }

    // Precision: listed pairs that are answer pairs, over all listed pairs.
    // Recall: listed pairs that are answer pairs of a file, over the pairs
    // of that file; the hits and the pairs left that the program reports
    // must be these same counts. The floors sit a little below what each
    // mode measured on this corpus, high enough that a matcher that loses a
    // good part of its pairs fails. A floor below 0 scores the mode against
    // the right pairs only: at that limit it finds none of the crops.
    void precisionAndRecall_data()
    {
        QTest::addColumn<QStringList>("mode");
        QTest::addColumn<double>("limit");
        QTest::addColumn<double>("minPrecision");
        QTest::addColumn<double>("minRecallRight");
        QTest::addColumn<double>("minRecallSimilar");
        // 1.000, 0.600 (36/60: the brightened copies are missed), 0.400
        // (12/30: the crops pair with base, copy and JPEG only).
        QTest::newRow("cf") << QStringList{"cf"} << 0.7 << 0.95 << 0.55 << 0.35;
        // The default local-feature file mode's set (FAST): 1.000, 0.300
        // (18/60: byte copy, half size and JPEG); the crops score 0.40 at most.
        QTest::newRow("opencv 2") << QStringList{"opencv", "2"} << 0.7 << 0.95 << 0.25 << -1.0;
        // Linking from 0.35 on reaches the crops at the price of precision:
        // 0.310 (126 pairs), 0.483 (29/60), 0.333 (10/30).
        QTest::newRow("opencv 2, loose limit") << QStringList{"opencv", "2"} << 0.35 << 0.25 << 0.40 << 0.20;
    }
    void precisionAndRecall()
    {
        QFETCH(QStringList, mode);
        QFETCH(double, limit);
        QFETCH(double, minPrecision);
        QFETCH(double, minRecallRight);
        QFETCH(double, minRecallSimilar);
        const bool scoreSimilar = minRecallSimilar >= 0;
        const QString settings = settingsWith(limit);
        QVERIFY(!settings.isEmpty());
        QStringList args = mode + QStringList{corpus, "-r", "right.txt", "-out"};
        if (scoreSimilar)
            args << "-s" << "similar.txt";
        const Output o = kivoWith(settings, args);
        QCOMPARE(o.exitCode, 0);
        // The search names the corpus's two files that are no pictures; nothing else is printed.
        for (const QString &line : o.err)
            QVERIFY2(line.startsWith("No fingerprint for 2 pictures that cannot be decoded: ") && line.endsWith("/empty.jpg, "
                         + corpus + "/notimage.jpg"), qPrintable(line));
        const Figures f = figuresOf(o.out, 2);
        QVERIFY(o.out.contains(QString("count,%1").arg(f.found.size())));

        const QSet<QString> right = absoluteKeys(answers.right);
        const QSet<QString> similar = scoreSimilar ? absoluteKeys(answers.similar) : QSet<QString>{};
        const int nRight = int(answers.right.size());
        const int nSimilar = scoreSimilar ? int(answers.similar.size()) : 0;
        QCOMPARE(right.size(), nRight);
        QCOMPARE(similar.size(), nSimilar);
        const int rightHits = int(QSet<QString>(f.found).intersect(right).size());
        const int similarHits = int(QSet<QString>(f.found).intersect(similar).size());
        const int good = int(QSet<QString>(f.found).intersect(right + similar).size());
        const double precision = f.found.isEmpty() ? 0 : double(good) / f.found.size();
        const double recallRight = double(rightHits) / nRight;
        qInfo("%s, limit %g, on %d pictures: %d pairs, precision %.3f, recall right %.3f (%d/%d), similar %d/%d",
              qPrintable(mode.join(' ')), limit, answers.nImages, int(f.found.size()), precision, recallRight,
              rightHits, nRight, similarHits, nSimilar);
        QCOMPARE(f.rightHits, rightHits);
        QCOMPARE(f.similarHits, similarHits);
        QCOMPARE(f.rightLeft, nRight - rightHits);
        QCOMPARE(f.similarLeft, nSimilar - similarHits);
        QVERIFY2(precision >= minPrecision, qPrintable(QString::number(precision)));
        QVERIFY2(recallRight >= minRecallRight, qPrintable(QString::number(recallRight)));
        if (scoreSimilar) {
            const double recallSimilar = double(similarHits) / nSimilar;
            QVERIFY2(recallSimilar >= minRecallSimilar, qPrintable(QString::number(recallSimilar)));
        }
    }
};

QTEST_GUILESS_MAIN(TestProfileCorpus)
#include "test_profile_corpus.moc"
