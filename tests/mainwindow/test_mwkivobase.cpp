// Main window: geometry from the settings, and the order of its close handling.
#include "support/TestFiles.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "mainwindow/MWKivoBase.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using TestFiles::readLines;

class TestMWKivoBase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        LogMng::destroy();
        IniMng::destroy();
        IniMng::clearIniPath();
    }
    void cleanup() { init(); }

    void runWithoutSettingsFileWritesOne()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("kivo.ini");
        IniMng::instance()->load(ini); // no file: the defaults stay unsaved
        MWKivoBase window;
        window.show();
        window.resize(640, 300);
        QVERIFY(window.close());
        QVERIFY(QFile::exists(ini));
        QSettings saved(ini, QSettings::IniFormat);
        QCOMPARE(saved.value("MAINWINDOW_WIDTH").toInt(), 640);
        QCOMPARE(saved.value("MAINWINDOW_HEIGHT").toInt(), 300);
        QVERIFY(saved.contains("MAINWINDOW_STATE"));
        QVERIFY(!saved.contains("VERSION"));
    }

    void geometryFromSettings()
    {
        IniMng *ini = IniMng::instance();
        ini->setInt(MAINWINDOW_WIDTH, 520);
        ini->setInt(MAINWINDOW_HEIGHT, 260);
        MWKivoBase window;
        QCOMPARE(window.size(), QSize(520, 260));
    }

    void closeOrder()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("a.ini");
        const QString log = dir.filePath("log.txt");
        IniMng::instance()->load(ini);
        IniMng::instance()->setBool(B_LOG, true);
        IniMng::instance()->setInt(RECENT_FILE_MAX, 5);
        LogMng::create(log);
        LogMng::writeStartLines();

        MWKivoBase window;
        window.show();
        QVERIFY(window.close());

        // Settings saved, then the end lines, then every singleton gone.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("RECENT_FILE_MAX").toInt(), 5);
        const QStringList lines = readLines(log);
        QCOMPARE(lines.size(), 4 + 9);
        QVERIFY(lines.at(4).startsWith("INFO     end at "));
        QVERIFY(lines.at(5).startsWith("INFO       WorkingSetSize            :"));
        QVERIFY(lines.at(12).startsWith("INFO       PeakPagefileUsage         :"));
        QVERIFY(!LogMng::exists());
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 8); // a fresh store
        IniMng::destroy();

        // A second close must not write a store of defaults over the file.
        window.close();
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value("RECENT_FILE_MAX").toInt(), 5);
        QCOMPARE(readLines(log).size(), 13);
    }
};

QTEST_MAIN(TestMWKivoBase)
#include "test_mwkivobase.moc"
