// Mode registry: codes, names, texts, action ids.
#include "app/ModeMng.h"

#include <QTest>

// Checks the mode registry as a table of fixed answers. Each row of modes_data() gives one mode
// number with its five expected strings, and modes() asks for them through the free functions and
// the static ModeMng lookups, then turns the name back into the number. lookups() covers input
// that matches nothing, and rebuiltAfterDestroy() the registry's life cycle. The registry is
// shared by the whole process, so cleanup() destroys it after every function and data row, and no
// case depends on what an earlier one left.
class TestModeMng : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ModeMng::destroy(); }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("explain");
        // Mode 0 has a name but no code, suffix or texts. Its number is also the answer for an
        // unknown name, so a caller cannot tell "NON" from a failed lookup.
        QTest::newRow("0") << 0 << "NON" << "" << "" << "" << "";
        QTest::newRow("1") << 1 << "BIN_FILE" << "BF" << ".bf.kivo" << "File-Binary" << "Every file, Compare MD5 of file";
        QTest::newRow("2") << 2 << "BIN_DIR_PLAIN" << "BDP" << ".bdp.kivo" << "Dir-Binary (Plain Check)"
                           << "Every dir, Compare MD5 of 1st file in the dir";
        QTest::newRow("3") << 3 << "BIN_DIR_FULL" << "BDF" << ".bdf.kivo" << "Dir-Binary (Full)"
                           << "Every dir, Compare MD5 of all files in the dir";
        QTest::newRow("4") << 4 << "COLOR_FILE" << "CF" << ".cf.kivo" << "File-Color"
                           << "Every file, Compare full color feature of file";
        QTest::newRow("5") << 5 << "COLOR_DIR_PLAIN" << "CDP" << ".cdp.kivo" << "Dir-Color (Plain Check)"
                           << "Every dir, Compare full color feature of 1st file in the dir";
        QTest::newRow("6") << 6 << "COLOR_DIR_FULL" << "CDF" << ".cdf.kivo" << "Dir-Color (Full)"
                           << "Eery dir, Compare full color feature of all files in the dir";
        QTest::newRow("9") << 9 << "Y_DIR_FULL" << "" << "" << "" << "";
        QTest::newRow("12") << 12 << "SURF_DIR_FULL" << "" << "" << "" << "";
        QTest::newRow("13") << 13 << "OPENCV_FILE" << "OPENCVF" << ".ocv%1.kivo" << "" << "";
        // Modes 13 to 15 share one suffix pattern, so the suffix alone does not tell them apart.
        // The lookup hands out "%1" unfilled.
        QTest::newRow("14") << 14 << "OPENCV_DIR_PLAIN" << "OPENCVDP" << ".ocv%1.kivo" << "" << "";
        QTest::newRow("15") << 15 << "OPENCV_DIR_FULL" << "OPENCVDF" << ".ocv%1.kivo" << "" << "";
        QTest::newRow("16") << 16 << "RE_DIR" << "" << "" << "" << "";
        QTest::newRow("17") << 17 << "BIN_GROUP" << "BG" << ".bg.kivo" << "DirZip-Binary"
                            << "Every dir/zip, Compare MD5 of the dir/zip";
        QTest::newRow("18") << 18 << "COLOR_GROUP" << "CG" << ".cg.kivo" << "DirZip-Color"
                            << "Every dir/zip, Compare full color feature of the dir/zip";
        QTest::newRow("19") << 19 << "OPENCV_GROUP" << "OG" << ".og.kivo" << "DirZip-" << "";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, suffix);
        QFETCH(QString, title);
        QFETCH(QString, explain);
        QCOMPARE(QString::fromLatin1(modeName(mode)), name);
        // The way back from the name must give the same number, so two modes may not share a name.
        QCOMPARE(modeFromName(name.toLatin1().constData()), mode);
        QCOMPARE(ModeMng::modeCode(mode), code);
        QCOMPARE(ModeMng::modeSuffix(mode), suffix);
        QCOMPARE(ModeMng::modeTitle(mode), title);
        QCOMPARE(ModeMng::modeExplain(mode), explain);
    }

    void lookups()
    {
        // Names match by exact letter case: "BIN_FILE" is 1, but this spelling is unknown and
        // gives 0.
        QCOMPARE(modeFromName("bin_file"), 0);
        QCOMPARE(modeFromName("_END"), 0);
        QCOMPARE(modeFromName(nullptr), 0);
        // The end marker is one-way: 20 gives "_END", but "_END" does not give 20. From 21 on the
        // name is empty.
        QCOMPARE(modeName(20), "_END");
        QCOMPARE(modeName(21), "");
        QCOMPARE(menuIdFromName("--"), 27);
        QCOMPARE(menuIdFromName("MODE"), 1);
        QCOMPARE(menuIdFromName("HELP_VERSION"), 26);
        QCOMPARE(menuIdFromName("EDIT_NODE_ZIP"), 20);
        QCOMPARE(menuIdFromName("_END"), 0);
        // The trailing space alone makes this name unknown, since nothing is trimmed.
        QCOMPARE(menuIdFromName("FILE_SAVE "), 0);
        QCOMPARE(menuIdFromName(nullptr), 0);
        QCOMPARE(ModeMng::modeCode(20), QString());
    }

    void rebuiltAfterDestroy()
    {
        QCOMPARE(ModeMng::modeCode(19), QString("OG"));
        ModeMng::destroy();
        // No create call stands between destroy() and this lookup, so the lookup itself has to
        // build the registry again.
        QCOMPARE(ModeMng::modeCode(19), QString("OG"));
        QCOMPARE(ModeMng::modeTitle(1), QString("File-Binary"));
    }
};

QTEST_GUILESS_MAIN(TestModeMng)
#include "test_modemng.moc"
