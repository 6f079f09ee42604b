// The one-file rule on real trees: a path and a symbolic link to it, two
// hard links, a folder and a folder of links to its files are the same
// files; real copies, a folder with a file of its own and anything that
// cannot be looked at are not.
#include "core/SameFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestSameFiles : public QObject
{
    Q_OBJECT

private slots:
    void itemsAreTheSameFiles_data();
    void itemsAreTheSameFiles();
};

namespace {

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool hardLink(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool symLink(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    return QFile::link(from, to);
}

} // namespace

void TestSameFiles::itemsAreTheSameFiles_data()
{
    // Each side: "path" for a file item, "path:n1,n2" for a folder item.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("file and itself") << "x/p1" << "x/p1" << true;
    QTest::newRow("file and a link to it") << "x/p1" << "y/p1" << true;
    QTest::newRow("file and a hard link") << "x/p1" << "h/p1" << true;
    QTest::newRow("link and hard link") << "y/p1" << "h/p1" << true;
    QTest::newRow("file and a real copy") << "x/p1" << "z/p1" << false;
    QTest::newRow("two files") << "x/p1" << "x/p2" << false;
    QTest::newRow("file gone") << "x/gone" << "x/gone" << false;
    QTest::newRow("link gone") << "dangling/p1" << "x/p1" << false;
    QTest::newRow("folder and its links") << "x:p1,p2,p3" << "y:p1,p2,p3" << true;
    QTest::newRow("folder and its hard links") << "x:p1,p2,p3" << "h:p1,p2,p3" << true;
    QTest::newRow("links listed in another order") << "x:p1,p2,p3" << "y:p3,p1,p2" << true;
    QTest::newRow("links to a part of it") << "x:p1,p2,p3" << "y:p1,p2" << true;
    QTest::newRow("links and a file of its own") << "x:p1,p2,p3" << "m:p1,p2,own" << false;
    QTest::newRow("folder and real copies") << "x:p1,p2,p3" << "z:p1,p2,p3" << false;
    QTest::newRow("folder with a file gone") << "x:p1,p2,p3" << "y:p1,gone" << false;
    QTest::newRow("archive and a link to it") << "a.zip:m1,m2" << "b.zip:m1,m2" << true;
    QTest::newRow("archive and a copy") << "a.zip:m1,m2" << "c.zip:m1,m2" << false;
}

void TestSameFiles::itemsAreTheSameFiles()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QTemporaryDir tmp;
    const QString root = tmp.path();
    for (const char *n : {"p1", "p2", "p3"}) {
        const QString name = QString::fromLatin1(n);
        QVERIFY(write(root + "/x/" + name, name.toLatin1()));
        QVERIFY(symLink(root + "/x/" + name, root + "/y/" + name));
        QVERIFY(hardLink(root + "/x/" + name, root + "/h/" + name));
        QVERIFY(write(root + "/z/" + name, name.toLatin1()));
    }
    QVERIFY(symLink(root + "/x/p1", root + "/m/p1"));
    QVERIFY(symLink(root + "/x/p2", root + "/m/p2"));
    QVERIFY(write(root + "/m/own", "own"));
    QVERIFY(symLink(root + "/nowhere", root + "/dangling/p1"));
    QVERIFY(write(root + "/a.zip", "zip"));
    QVERIFY(symLink(root + "/a.zip", root + "/b.zip"));
    QVERIFY(write(root + "/c.zip", "zip"));

    const auto item = [&](const QString &side) {
        const QString path = root + "/" + side.section(':', 0, 0);
        const QString names = side.section(':', 1);
        return ItemFiles::of(path, names.isEmpty() ? QStringList() : names.split(','));
    };
    QCOMPARE(item(a).sameFilesAs(item(b)), same);
    QCOMPARE(item(b).sameFilesAs(item(a)), same);
    if (!a.contains(':'))
        QCOMPARE(sameFile(root + "/" + a, root + "/" + b), same);
}

QTEST_APPLESS_MAIN(TestSameFiles)
#include "test_samefiles.moc"
