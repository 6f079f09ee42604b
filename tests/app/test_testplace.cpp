// The place every test runs in: its own HOME, temp, working and program
// folders, none of them the user's home or inside the build folder.
#include "app/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Both paths are made canonical first, so a symlink or ".." cannot hide where a folder lies. A
// path that does not exist becomes empty and counts as not inside. The added slash keeps siblings
// apart: "/home/ann2" is not inside "/home/ann".
bool isInside(const QString &path, const QString &folder)
{
    const QString p = QFileInfo(path).canonicalFilePath();
    const QString f = QFileInfo(folder).canonicalFilePath();
    return !p.isEmpty() && !f.isEmpty() && (p == f || p.startsWith(f + QLatin1Char('/')));
}

QString userHome()
{
    // Asks the user database, because QDir::homePath() follows HOME, which is itself under test
    // here.
    const passwd *pw = getpwuid(getuid());
    return pw ? QString::fromLocal8Bit(pw->pw_dir) : QString();
}

// The build folder: the one that holds the program the tests start.
QString buildFolder()
{
    return QFileInfo(qEnvironmentVariable("KIVO_BIN")).absolutePath();
}

} // namespace

class TestTestPlace : public QObject
{
    Q_OBJECT

private slots:
    void foldersOfItsOwn_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("home") << QDir::homePath();
        QTest::newRow("temp") << QDir::tempPath();
        QTest::newRow("working") << QDir::currentPath();
        QTest::newRow("program") << StartUp::programFolder();
    }
    void foldersOfItsOwn()
    {
        QFETCH(QString, folder);
        // Must come first: isInside() answers false for a missing folder, so the three checks
        // below would pass for it.
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY2(!isInside(folder, buildFolder()), qPrintable(folder));
        QVERIFY2(!isInside(folder, userHome()), qPrintable(folder));
        QVERIFY2(!isInside(folder, QCoreApplication::applicationDirPath()), qPrintable(folder));
    }

    void startsEmpty()
    {
        // Hidden and System make dot files and broken links count too; without NoDotAndDotDot the
        // listing would hold "." and "..".
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QVERIFY(QDir::current().entryList(all).isEmpty());
        QVERIFY(QDir(StartUp::programFolder()).entryList(all).isEmpty());
    }

    void programFolderFollowsTheVariable()
    {
        // The variable belongs to the whole process, so its value is put back at the end.
        const QByteArray saved = qgetenv("KIVO_PROGRAM_DIR");
        qunsetenv("KIVO_PROGRAM_DIR");
        QCOMPARE(StartUp::programFolder(), QCoreApplication::applicationDirPath());
        qputenv("KIVO_PROGRAM_DIR", "/somewhere/else");
        QCOMPARE(StartUp::programFolder(), QString("/somewhere/else"));
        qputenv("KIVO_PROGRAM_DIR", saved);
    }
};

QTEST_GUILESS_MAIN(TestTestPlace)
#include "test_testplace.moc"
