// Settings store: defaults, setters, both file forms, saving.
#include "app/AuxLeftover.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "platform/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <iostream>
#include <memory>
#include <sstream>

#include <sys/resource.h>

namespace {

// Gives a test a store that holds nothing but defaults. The file path is cleared separately
// because it is kept outside the instance: destroying the store alone would leave the path of the
// previous test. Tests that restart the store take the returned pointer again instead of using the
// one they had.
IniMng *freshStore()
{
    IniMng::destroy();
    IniMng::clearIniPath();
    return IniMng::instance();
}

// Replaces whatever the file held. A QVERIFY here returns only from this helper, so the calling
// test runs on, though it is already marked as failed. The bytes are flushed when f goes out of
// scope, so the store can read them straight after the call.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file. Comparisons with a
// non-empty original therefore also catch a file that has vanished.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// What the store writes to the error stream while it lives.
class ErrorStream
{
public:
    // Swaps the buffer of std::cerr for one in memory and keeps the old one. The destructor puts
    // it back before text is destroyed, so a QVERIFY that leaves the scope early cannot leave
    // std::cerr pointing at a dead buffer.
    ErrorStream() : saved(std::cerr.rdbuf(text.rdbuf())) {}
    ~ErrorStream() { std::cerr.rdbuf(saved); }
    QString lines() const { return QString::fromLocal8Bit(text.str().c_str()); }

private:
    // Must stay declared before saved: members are initialised in declaration order, and the
    // initialiser of saved already hands out the buffer of text.
    std::ostringstream text;
    std::streambuf *saved;
};

// The temp folder made unusable for one scope (QTemporaryFile follows TMPDIR).
class NoTempFolder
{
public:
    // Both members are read before the body overwrites the variable. The value alone is not
    // enough, since qgetenv gives an empty array for an unset variable as well as for an empty
    // one.
    NoTempFolder() : saved(qgetenv("TMPDIR")), had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        qputenv("TMPDIR", "/proc"); // there, and not even root can write it
    }
    ~NoTempFolder()
    {
        if (had)
            qputenv("TMPDIR", saved);
        else
            qunsetenv("TMPDIR");
    }

private:
    QByteArray saved;
    bool had;
};

// Only exit code 0 counts as success. A tool that is missing, crashes or lacks the rights gives
// another value, so the caller can skip its row.
bool chattr(const QString &flag, const QString &path)
{
    return QProcess::execute("chattr", {flag, path}) == 0;
}

// Builds the escaped text of a list whose single element is again a list, 100000 levels deep. The
// doubled backslashes put the escapes themselves into the file, so it is the settings reader that
// turns them into bytes.
QByteArray deeplyNestedVariant()
{
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "\\0\\0\\0\\t\\0\\0\\0\\x1";
    return "@Variant(" + deep + ")";
}

// The folder comes from the KIVO_TEST_DATA environment variable. When that is not set the path
// begins at /settings/, and the tests that load a sample file fail.
QString dataFile(const char *name)
{
    return qEnvironmentVariable("KIVO_TEST_DATA") + QStringLiteral("/settings/") + QLatin1String(name);
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table for its
// namesake, which then runs once per row. The store is shared by the whole process, so tests that
// use it begin with freshStore() and cleanup() drops it afterwards.
class TestIniMng : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, also when a check has returned early.
    // Without it, the log opened by saveFailureIsReported and the path of a deleted temp folder
    // would reach into the next test.
    void cleanup() { LogMng::destroy(); IniMng::destroy(); IniMng::clearIniPath(); }

    // Pins the numbers of the keys to their names. Ids 0 and 266 are markers around the real keys,
    // and the first id past the end gives a null pointer rather than a name.
    void keyTable()
    {
        QCOMPARE(iniKeyName(0), "_INI");
        QCOMPARE(iniKeyName(266), "_END");
        QCOMPARE(iniKeyName(267), static_cast<const char *>(nullptr));
        // These pairs fix both ends of the numbered blocks: 22 to 61 and 70 to 109 are 40 ids
        // each, two for each of the 20 numbers. A key inserted or dropped in between shifts the
        // later ids and shows up here.
        QCOMPARE(int(ACT_MODE_OPENCV0_DETECTOR), 22);
        QCOMPARE(int(ACT_MODE_OPENCV19_ETC), 61);
        QCOMPARE(int(USER0_DETECTOR), 70);
        QCOMPARE(int(USER19_FS), 109);
        QCOMPARE(int(KDTREE_NLEAF), 110);
        QCOMPARE(int(DDEBUG), 265);
        // Going from id to name and back also proves the names unique: of two ids that shared a
        // name, one would come back as the other.
        for (int id = 0; id <= 266; ++id)
            QCOMPARE(iniKeyFromName(QLatin1String(iniKeyName(id))), id);
        // The lookup respects case: LANG is a key, "lang" is not, and an unknown name gives -1.
        QCOMPARE(iniKeyFromName("lang"), -1);
    }

    // The expected value is held as a QVariant so that one table can carry texts, numbers and
    // lists. Each row is compared with the stored variant itself, not with what a typed getter
    // makes of it.
    void defaults_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("expected");
        auto row = [](const char *name, int key, const QVariant &v) { QTest::newRow(name) << key << v; };
        row("VERSION", VERSION, QString("4.0.0"));
        row("BIN_DIR", BIN_DIR, QString("./"));
        row("LANG", LANG, QString("ja"));
        row("FC_NSIZE", FC_NSIZE, 128);
        row("FRM_MODE_LIST", FRM_MODE_LIST,
            QStringList{"BIN_FILE", "OPENCV_FILE.2", "--", "BIN_GROUP", "OPENCV_GROUP.12"});
        row("ACT_MODE_OPENCV4_ETC", ACT_MODE_OPENCV4_ETC, QStringList());
        row("ACT_MODE_OPENCV8_DETECTOR", ACT_MODE_OPENCV8_DETECTOR, 5);
        row("ACT_MODE_OPENCV16_DETECTOR", ACT_MODE_OPENCV16_DETECTOR, -1);
        row("ACT_MODE_OPENCV9_ETC", ACT_MODE_OPENCV9_ETC,
            QStringList{QString::fromUtf8("フォルダ - SURF(全て)"), QString::fromUtf8("(モード説明)"), ".srf_df.kivo"});
        row("USER6_DETECTOR", USER6_DETECTOR,
            QStringList{"MSER", "5", "60", "14400", ".25", ".2", "200", "1.01", ".003", "5"});
        row("USER0_FS", USER0_FS, QStringList{"256", "256", "10", "10", "8", "40", "0.90", "0"});
        row("USER1_FS", USER1_FS, QStringList());
        row("IMGF_SIZE_LIMIT_RATE", IMGF_SIZE_LIMIT_RATE, 0.9);
        row("THREAD_BUFSIZE_NODE", THREAD_BUFSIZE_NODE, 10000);
        row("KB_DOUBLE_CLICK", KB_DOUBLE_CLICK, QString(" "));
        row("BROWSER_PATH", BROWSER_PATH, QString("rundll32"));
        row("TABLE_STATE", TABLE_STATE, QString("0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50"));
        row("VIEW_LIMIT_EDGE4", VIEW_LIMIT_EDGE4, -1);
        row("SIM_VAL_FORMAT", SIM_VAL_FORMAT, QString("%4.2f"));
        row("VIEW_EDGE_FILTER_LEVEL_VAL", VIEW_EDGE_FILTER_LEVEL_VAL, 1);
        row("DUST_PATH", DUST_PATH, QString("./dust"));
        row("DRIVE_DUST_PATH", DRIVE_DUST_PATH, QString("temp_dust"));
        row("TOOLBAR_SYS_ID", TOOLBAR_SYS_ID,
            QStringList{"FILE_SAVE", "--", "EDIT_UNDO", "EDIT_REDO", "--", "EDIT_NODE_ZIP"});
        row("COMP_EMP_HEAD", COMP_EMP_HEAD,
            QString("<span style=\"font-weight:bold; background:#ffff00;\">"));
        row("COMP_EMP_TAIL", COMP_EMP_TAIL, QString("</span>"));
        row("DLG_IL_SPLIT_SIZE1", DLG_IL_SPLIT_SIZE1, 100);
        row("OPT_DEF_FONT_WEIGHT", OPT_DEF_FONT_WEIGHT, 50); // Qt 4 scale
        row("INI_VER", INI_VER, 4);
    }
    void defaults()
    {
        QFETCH(int, key);
        QFETCH(QVariant, expected);
        // Each row gets its own store, so a row does not depend on those before it.
        IniMng *ini = freshStore();
        QCOMPARE(ini->valueRef(key), expected);
    }

    // Covers defaults that are worked out from other values, and the helpers that do the working
    // out. The helpers take their input as arguments, so memory size and environment can be made
    // up here.
    void computedDefaults()
    {
        freshStore();
        // One entry for each of the five elements in the default FRM_MODE_LIST, the "--" separator
        // included.
        QCOMPARE(IniMng::getIntList(GRP_SIM_TYPE_LIST), (QList<int>{2, 2, 2, 2, 2}));
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.7, 0.7, 0.7, 0.7, 0.7}));
        // The type follows from the mode name: the plain folder mode gives 1, the full colour one
        // gives 3 even with its ".3" suffix, and the other two, one of them the separator, give 2.
        QCOMPARE(IniMng::grpSimTypesFor({"BIN_DIR_PLAIN", "COLOR_DIR_FULL.3", "BIN_FILE", "--"}),
                 (QList<int>{1, 3, 2, 2}));
        const quint64 mib = 1048576;
        // With 4096 MiB the limit is 100 MiB less: 3996 MiB, or 4190109696 bytes. The cache
        // variant gives half of that, 1998 MiB, or 2095054848 bytes.
        QCOMPARE(IniMng::appMaxSizeFor(4096 * mib), quint64(4190109696));
        QCOMPARE(IniMng::cacheAppMaxSizeFor(4096 * mib), quint64(2095054848));
        // Small amounts come back unchanged. At exactly 100 MiB the subtraction would leave a
        // limit of 0, and below that an unsigned result would wrap round to a huge number.
        QCOMPARE(IniMng::appMaxSizeFor(100 * mib), 100 * mib);
        QCOMPARE(IniMng::cacheAppMaxSizeFor(2 * mib), 2 * mib);
        QCOMPARE(IniMng::appMaxSizeFor(0), quint64(0));
        // Without a Windows variable the path is empty. The variable names match in any case
        // ("WinDir"), the Windows folder wins over the system drive, and the drive alone gives its
        // /windows folder.
        QCOMPARE(IniMng::explorerPathFrom({"PATH=/bin", "HOME=/root"}), QString());
        QCOMPARE(IniMng::explorerPathFrom({"WinDir=/opt/win", "SYSTEMDRIVE=C:"}), QString("/opt/win/explorer.exe"));
        QCOMPARE(IniMng::explorerPathFrom({"SYSTEMDRIVE=C:"}), QString("C:/windows/explorer.exe"));
    }

    // The OPT_DEF_FONT entries are the source and the OPT_FONT entries the copy. A reset must
    // refresh the copy without touching the source.
    void defaultFontKeptAcrossResets()
    {
        IniMng *ini = freshStore();
        // The family depends on the machine, so the test remembers what it finds instead of naming
        // a font.
        const QString first = ini->valString(OPT_DEF_FONT_FAMILY);
        QCOMPARE(ini->valString(OPT_FONT_FAMILY), first);
        QCOMPARE(ini->valInt(OPT_FONT_WEIGHT), 50);
        // A later "Default Option" leaves the default font entries as they
        // are (as loaded, or as set since) and gives them to the font.
        ini->setString(OPT_DEF_FONT_FAMILY, "Changed");
        ini->setInt(OPT_DEF_FONT_POINTSIZE, 31);
        ini->setString(OPT_FONT_FAMILY, "Other");
        // Of the values set above, "Other" is replaced by "Changed", while "Changed" and 31
        // survive as the default font entries.
        ini->setDefaults();
        QCOMPARE(ini->valString(OPT_DEF_FONT_FAMILY), QString("Changed"));
        QCOMPARE(ini->valInt(OPT_DEF_FONT_POINTSIZE), 31);
        QCOMPARE(ini->valString(OPT_FONT_FAMILY), QString("Changed"));
        QCOMPARE(ini->valInt(OPT_FONT_POINTSIZE), 31);
        // A new store has no entries yet: it gets the font of the first call.
        QCOMPARE(freshStore()->valString(OPT_DEF_FONT_FAMILY), first);
        // The static getters read the store that freshStore() has just made, so no pointer is
        // needed here.
        QCOMPARE(IniMng::getString(OPT_FONT_FAMILY), first);
        QCOMPARE(IniMng::getInt(OPT_DEF_FONT_WEIGHT), 50);
        QCOMPARE(IniMng::getInt(OPT_FONT_WEIGHT), 50);
    }

    // The modified flag decides whether the file is written at exit, so writing back an equal
    // value must not raise it.
    void settersMarkOnlyRealChanges()
    {
        IniMng *ini = freshStore();
        QVERIFY(ini->isModified()); // the defaults changed an empty store
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ini");
        // The file holds the default value, 8. What clears the flag is the load itself, which
        // leaves the store in step with the file.
        writeFile(path, "[General]\nRECENT_FILE_MAX=8\n");
        ini->load(path);
        QVERIFY(!ini->isModified());
        ini->setInt(RECENT_FILE_MAX, 8);
        ini->setStringList(FRM_MODE_LIST, ini->valStringList(FRM_MODE_LIST));
        ini->setDoubleList(VIEW_SIM_VAL_VALID_LIST, ini->valDoubleList(VIEW_SIM_VAL_VALID_LIST));
        ini->setUInt64(APP_MAX_SIZE, ini->valUInt64(APP_MAX_SIZE));
        QVERIFY(!ini->isModified());
        // Stored in the setter's type even when the value is the same.
        ini->valueRef(N_THREAD) = QString("1");
        ini->setInt(N_THREAD, 1);
        QVERIFY(!ini->isModified());
        QCOMPARE(ini->valueRef(N_THREAD).typeId(), int(QMetaType::Int));
        // Going from 8 to 9 is the first real change since the load, and the only one that may
        // raise the flag.
        ini->setInt(RECENT_FILE_MAX, 9);
        QVERIFY(ini->isModified());
    }

    // The getters convert element by element and keep the length: an element that is no number
    // becomes 0 in its place. Loading a file differs, as it drops such an element (see the "int
    // list with junk" row).
    void listGettersConvertElements()
    {
        IniMng *ini = freshStore();
        ini->valueRef(GRP_SIM_TYPE_LIST) = QVariantList{QString("1"), QString("x"), 3};
        QCOMPARE(IniMng::getIntList(GRP_SIM_TYPE_LIST), (QList<int>{1, 0, 3}));
        ini->valueRef(VIEW_SIM_VAL_VALID_LIST) = QStringList{"0.5", "y"};
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_VALID_LIST), (QList<double>{0.5, 0.0}));
        // The marker keys carry no value. Asking for one gives the zero or empty value of the
        // getter's type.
        QCOMPARE(IniMng::getInt(INI_KEY_END), 0);
        QCOMPARE(IniMng::getStringList(INI_KEY_BEGIN), QStringList());
    }

    // Writes awkward values, reads them into a new store and compares every key. The values are
    // picked to collide with the syntax of the INI form or with the limits of a type.
    void roundTripKeepsEveryValue()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("round.ini");
        IniMng *ini = freshStore();
        // Commas split lists, quotes and backslashes steer the parser, a semicolon can start a
        // comment and a leading "@" marks a stored variant. All of them must come back as plain
        // text.
        ini->setString(LANG, QString::fromUtf8("ja, \"quoted\" ; \\ @odd"));
        // Blanks at the edge of a value are lost unless the writer quotes them.
        ini->setString(KB_DOUBLE_CLICK, "  ");
        // A zero character in the middle must not cut the text short at "a".
        ini->setString(BROWSER_PATH, QString("a") + QChar(0) + "b");
        ini->setStringList(TOOLBAR_USER1_LBL, {"x", QString("@y") + QChar(0)});
        // Starts like a stored variant but is only text, so the writer has to escape it or the
        // reader would try to decode it.
        ini->setString(EXPLORER_PATH, "@Variant(not one)");
        ini->setString(OPT_FONT_FAMILY, QString::fromUtf8("ＭＳ ゴシック"));
        ini->setBool(B_CACHE_MEM, true);
        ini->setInt(VIEW_LIMIT_EDGE, -7);
        // Needs 41 bits, so a detour through a 32-bit type would show.
        ini->setUInt64(APP_MAX_SIZE, quint64(1) << 40);
        ini->setDouble(VIEW_SIM_VAL_LIMIT_EDGE, 0.123456789);
        ini->setStringList(RECENT_FILE_LIST, {"/a/b,c.bf.kivo", QString::fromUtf8("/写真/x.bg.kivo")});
        ini->setStringList(TOOLBAR_USER0_ID, {"MODE"});
        ini->setStringList(FRM_MODE_LIST, {"BIN_FILE", "--", "BIN_GROUP"});
        ini->setIntList(GRP_SIM_TYPE_LIST, {3, 1});
        ini->setDoubleList(VIEW_SIM_VAL_VALID_LIST, {0.25, 0.5});
        ini->setDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST, {0.85}); // filled up by the repair
        ini->setBoolList(FRM_B_MODE_ORG_LIST, {true});
        ini->setStringList(USER_MODE_SUFFIX_LIST, {".u.kivo", ".v.kivo"});
        // Brings the parallel lists to the number of views before saving. Loading does the same,
        // so without this call the one-element list of limits would come back longer than it was
        // saved and the comparison would fail.
        ini->repairModeLists();
        QVERIFY(ini->save(path));
        QVERIFY(!ini->isModified());

        // The values are copied out because freshStore() destroys the store they live in. The loop
        // starts at 1 and stops before INI_KEY_END, which leaves out both markers.
        QMap<int, QVariant> saved;
        for (int key = 1; key < INI_KEY_END; ++key)
            saved.insert(key, ini->valueRef(key));

        ini = freshStore();
        QVERIFY(ini->load(path));
        for (int key = 1; key < INI_KEY_END; ++key) {
            // These four keys belong to the running program and do not come from the file, so they
            // may differ.
            if (key == VERSION || key == BIN_DIR || key == B_LOG || key == ZUD)
                continue;
            // Compared by hand because a plain QCOMPARE in a loop would not say which key failed.
            // A list of several elements prints as blank text in the message, but its key name is
            // still there.
            if (ini->valueRef(key) != saved.value(key))
                QFAIL(qPrintable(QString("%1: %2 != %3").arg(iniKeyName(key))
                                 .arg(ini->valueRef(key).toString(), saved.value(key).toString())));
        }
        // FRM_MODE_LIST holds two views beside the separator, so the list grew from one element to
        // two, the second being the default 0.8.
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_VIEW_LIST), (QList<double>{0.85, 0.8}));
        // A one-element text list is written as its element alone.
        QVERIFY(readFile(path).contains("\nTOOLBAR_USER0_ID=MODE\n"));
    }

    // The file names all four run-time keys with values unlike the program's own, plus a normal
    // key, an unknown key and a foreign group. Loading must skip the first four and saving must
    // keep the last two.
    void runTimeKeysNeitherSavedNorLoaded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("rt.ini");
        writeFile(path, "[General]\nVERSION=1.0.0\nBIN_DIR=/elsewhere\nB_LOG=true\nZUD=true\n"
                        "DDEBUG=true\nFOO=kept\n\n[Other]\nbar=1\n");
        IniMng *ini = freshStore();
        ini->load(path);
        QCOMPARE(IniMng::getString(VERSION), QString("4.0.0"));
        QCOMPARE(IniMng::getString(BIN_DIR), QString("./"));
        QVERIFY(!IniMng::getBool(B_LOG));
        QVERIFY(!IniMng::getBool(ZUD));
        QVERIFY(IniMng::getBool(DDEBUG));

        // Gives two run-time keys values that would show up in the file if the save wrote them.
        ini->setBool(ZUD, true);
        ini->setBool(B_LOG, true);
        ini->setInt(N_THREAD, 3);
        QVERIFY(ini->save(QString())); // to the loaded file
        // Read back with Qt's own reader rather than with the store, which would hide the run-time
        // keys by ignoring them. Three of them are removed from the file, while ZUD keeps its old
        // line.
        QSettings check(path, QSettings::IniFormat);
        QVERIFY(!check.contains("VERSION"));
        QVERIFY(!check.contains("BIN_DIR"));
        QVERIFY(!check.contains("B_LOG"));
        QCOMPARE(check.value("ZUD").toString(), QString("true")); // neither written nor removed
        QCOMPARE(check.value("N_THREAD").toInt(), 3);
        QCOMPARE(check.value("FOO").toString(), QString("kept"));
        QCOMPARE(check.value("Other/bar").toInt(), 1);
        QCOMPARE(IniMng::iniPath(), path);
    }

    // The other half of the ZUD rule: with no old file to carry the line over, the key must not
    // appear at all, although it is set. The untouched DDEBUG is written with its default, so a
    // new file lists more than the changed keys.
    void freshSaveLeavesOutZud()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("fresh.ini");
        IniMng *ini = freshStore();
        ini->setBool(ZUD, true);
        QVERIFY(ini->save(path));
        const QByteArray text = readFile(path);
        QVERIFY(text.startsWith("[General]"));
        QVERIFY(!text.contains("ZUD"));
        QVERIFY(!text.contains("VERSION"));
        QVERIFY(text.contains("\nDDEBUG=false\n"));
    }

    // The first line alone settles the form: [General] in any case for the INI form, or a key name
    // followed by a tab for the old text form. A byte-order mark or a blank line ahead of it
    // already gives FormatNone.
    void detectFormat_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::newRow("General") << QByteArray("[General]\nA=1\n") << int(IniMng::FormatIni);
        QTest::newRow("lower case, CR LF") << QByteArray("[general]\r\nA=1\r\n") << int(IniMng::FormatIni);
        QTest::newRow("upper case") << QByteArray("[GENERAL]\n") << int(IniMng::FormatIni);
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[General]\n") << int(IniMng::FormatNone);
        QTest::newRow("blank first line") << QByteArray("\n[General]\n") << int(IniMng::FormatNone);
        QTest::newRow("other section") << QByteArray("[Other]\n[General]\n") << int(IniMng::FormatNone);
        QTest::newRow("old text") << QByteArray("LANG\tS\tja\n") << int(IniMng::FormatOldText);
        QTest::newRow("old text, lower") << QByteArray("lang\ts\n") << int(IniMng::FormatOldText);
        QTest::newRow("old text with blank") << QByteArray("LANG S ja\n") << int(IniMng::FormatNone);
        QTest::newRow("empty") << QByteArray() << int(IniMng::FormatNone);
        // The length is given because the bytes begin with a zero, at which a plain C string would
        // end.
        QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe", 4) << int(IniMng::FormatNone);
    }
    void detectFormat()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QTemporaryDir dir;
        const QString path = dir.filePath("f.ini");
        writeFile(path, bytes);
        QCOMPARE(int(IniMng::detectFormat(path)), format);
        // A missing file also gives FormatNone, so that result does not prove a file is there.
        QCOMPARE(int(IniMng::detectFormat(dir.filePath("missing.ini"))), int(IniMng::FormatNone));
    }

    // The order counts: the missing file is tried while the store is still modified from its
    // defaults, because the damaged file later clears that flag.
    void unreadableFilesLeaveDefaults()
    {
        QTemporaryDir dir;
        IniMng *ini = freshStore();
        // Missing: nothing changes, the store stays modified so it is written at exit.
        QVERIFY(!ini->load(dir.filePath("missing.ini")));
        QVERIFY(ini->isModified());
        QCOMPARE(IniMng::iniPath(), dir.filePath("missing.ini"));
        // A folder in place of the file.
        QVERIFY(!ini->load(dir.path()));
        // Damaged: not read, but the file was there.
        const QString damaged = dir.filePath("damaged.ini");
        writeFile(damaged, QByteArray("\xEF\xBB\xBF[General]\nRECENT_FILE_MAX=3\n"));
        // The return value is false for a missing and for a damaged file alike. The modified flag
        // tells them apart: it is cleared here, so a damaged file is not replaced at exit unless a
        // setting changes.
        QVERIFY(!ini->load(damaged));
        QVERIFY(!ini->isModified());
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 8);
    }

    // Each row is a piece of a [General] section and the value one key must have after loading.
    // Text that does not fit the type of the key leaves the default in place.
    void iniValues_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("key");
        QTest::addColumn<QVariant>("expected");
        auto row = [](const char *name, const char *lines, int key, const QVariant &v) {
            QTest::newRow(name) << QByteArray(lines) << key << v;
        };
        row("int not a number", "RECENT_FILE_MAX=abc", RECENT_FILE_MAX, QVariant(8));
        row("int", "RECENT_FILE_MAX=12", RECENT_FILE_MAX, QVariant(12));
        row("double not a number", "VIEW_SIM_VAL_LIMIT_VIEW=x", VIEW_SIM_VAL_LIMIT_VIEW, QVariant(0.8));
        row("u64 above 32 bits", "APP_MAX_SIZE=8589934592", APP_MAX_SIZE, QVariant::fromValue<quint64>(8589934592ULL));
        row("bool", "B_CACHE_MEM=true", B_CACHE_MEM, QVariant(true));
        // Two views are listed, so the two numbers left after dropping "x" match them and the
        // repair adds nothing. With more views, the filled-up entries would hide what the parser
        // did.
        row("int list with junk", "FRM_MODE_LIST=BIN_FILE, BIN_GROUP\nGRP_SIM_TYPE_LIST=1, x, 2",
            GRP_SIM_TYPE_LIST, QVariant(QVariantList{1, 2}));
        // Four names but three views, as "--" is not counted, so a list of three is already
        // complete.
        row("int list", "FRM_MODE_LIST=A, B, --, C\nGRP_SIM_TYPE_LIST=1, 3, 2",
            GRP_SIM_TYPE_LIST, QVariant(QVariantList{1, 3, 2}));
        // A value without a comma reaches the store as a single text. For a list key it must
        // become a list of one element.
        row("one bare list element", "FRM_MODE_LIST=A\nGRP_SIM_TYPE_LIST=3",
            GRP_SIM_TYPE_LIST, QVariant(QVariantList{3}));
        row("empty list keeps default", "TOOLBAR_BIN_ID=@Invalid()", TOOLBAR_BIN_ID,
            QVariant(QStringList{"VIEW_SIM_TYPE"}));
        row("text list one element", "TOOLBAR_BIN_ID=MODE", TOOLBAR_BIN_ID, QVariant(QStringList{"MODE"}));
        // The type of the elements is taken from the default list. An empty default offers none,
        // so the elements stay the texts "true" and "false".
        row("list into an empty default", "FRM_B_MODE_ORG_LIST=true, false", FRM_B_MODE_ORG_LIST,
            QVariant(QVariantList{QString("true"), QString("false")}));
        row("unknown keys ignored", "NOT_A_KEY=1\nN_THREAD=4", N_THREAD, QVariant(4));
    }
    void iniValues()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, key);
        QFETCH(QVariant, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("v.ini");
        writeFile(path, "[General]\n" + lines + "\n");
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(ini->valueRef(key), expected);
        QVERIFY(!ini->isModified());
    }

    // Stored variant streams are outside input: counts that Qt would reserve
    // and lists nested until the stack overflows must not reach its reader,
    // however the "@" is written. Each file must load as the plain one does.
    void hostileStoredValues_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("key");
        QByteArray deep;
        for (int i = 0; i < 100000; ++i)
            deep += "\\0\\0\\0\\t\\0\\0\\0\\x1";
        // A list that claims 2^32-1 elements and holds none. A reader that reserves room by the
        // count would ask for an enormous amount of memory.
        const QByteArray hugeList = "(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)";
        auto row = [](const char *name, const QByteArray &stored, const QByteArray &plain, int key) {
            QTest::newRow(name) << stored << plain << key;
        };
        // An empty plain text means the key must end up with its default, just as if its line were
        // not there.
        row("lists nested 100000 deep", "TOOLBAR_BIN_ID=@Variant(" + deep + ")", "", TOOLBAR_BIN_ID);
        // The key is not in the table and its value is never used, but a reader that decodes
        // values before looking at the names would still overflow. N_THREAD after it must load as
        // usual.
        row("nested, in a key of no one", "NOT_A_KEY=@Variant(" + deep + ")\nN_THREAD=4", "N_THREAD=4",
            N_THREAD);
        row("list count 2^32-1", "TOOLBAR_BIN_ID=@Variant" + hugeList, "", TOOLBAR_BIN_ID);
        row("text list count", "TOOLBAR_BIN_ID=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)", "",
            TOOLBAR_BIN_ID);
        row("map count", "LANG=@Variant(\\0\\0\\0\\b\\x10\\0\\0\\0)", "", LANG);
        // \x40 is the hexadecimal escape for "@", and the next row uses the octal one, \100. A
        // check on the raw line would miss both, so it has to look at the text after the escapes
        // are resolved.
        row("escaped @", "TOOLBAR_BIN_ID=\\x40Variant" + hugeList, "", TOOLBAR_BIN_ID);
        row("octal @, quoted", "TOOLBAR_BIN_ID=\"\\100Variant" + hugeList + "\"", "", TOOLBAR_BIN_ID);
        // Only the bad element goes and the 3 before it stays. Two views are listed, so both files
        // are then filled up to two entries in the same way.
        row("list element", "FRM_MODE_LIST=A, B\nGRP_SIM_TYPE_LIST=3, @Variant" + hugeList,
            "FRM_MODE_LIST=A, B\nGRP_SIM_TYPE_LIST=3", GRP_SIM_TYPE_LIST);
        row("type never stored", "LANG=@Variant(\\0\\0\\0\\x41\\0\\0\\0\\0)", "", LANG);
        // What the checks must leave alone.
        row("one-element list",
            "FRM_MODE_LIST=A\nGRP_SIM_TYPE_LIST=@Variant(\\0\\0\\0\\t\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\0\\0\\x3)",
            "FRM_MODE_LIST=A\nGRP_SIM_TYPE_LIST=3", GRP_SIM_TYPE_LIST);
        // Strings in such a stream are UTF-16 with a length in bytes, so "@" takes two. In the
        // plain file the same text is written "@@", since QSettings escapes a leading "@" by
        // doubling it.
        row("text list",
            "TOOLBAR_BIN_ID=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\x2\\0@\\0\\0\\0\\x2\\0x)",
            "TOOLBAR_BIN_ID=@@, x", TOOLBAR_BIN_ID);
        row("escaped @ text", "LANG=\\x40\\x40ja", "LANG=@@ja", LANG);
        // The file holds two backslashes before 100, which stand for one backslash followed by
        // digits and not for an octal escape. After the second pair, \x41 is a true escape and
        // gives "A".
        row("backslash before digits", "DUST_PATH=D:\\\\100_CANON\\\\\\x41", "DUST_PATH=D:/100_CANON/A",
            DUST_PATH);
    }
    // Loads the harmless file first and takes its value as the expected one, then loads the
    // crafted file into a new store. Both loads must succeed: a bad value costs its key, not the
    // whole file.
    void hostileStoredValues()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, plain);
        QFETCH(int, key);
        QTemporaryDir dir;
        writeFile(dir.filePath("plain.ini"), "[General]\n" + plain + "\n");
        writeFile(dir.filePath("stored.ini"), "[General]\n" + stored + "\n");
        IniMng *ini = freshStore();
        QVERIFY(ini->load(dir.filePath("plain.ini")));
        // A copy, because the next freshStore() destroys the store behind the reference.
        QVariant expected = ini->valueRef(key);
        // The plain row is written with slashes to stay free of escapes. They are turned into
        // backslashes here, so the expected path is D:\100_CANON\A.
        if (key == DUST_PATH)
            expected = expected.toString().replace('/', '\\');
        ini = freshStore();
        QVERIFY(ini->load(dir.filePath("stored.ini")));
        QCOMPARE(ini->valueRef(key), expected);
    }

    // A file that is there but cannot be read is never replaced: the store
    // says so on the error stream and writes nothing over it at close.
    void unreadFileIsNeverSavedOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("user.ini");
        const QByteArray original = "[General]\nRECENT_FILE_MAX=3\nN_THREAD=2\n";
        writeFile(path, original);
        IniMng *ini = freshStore();
        {
            ErrorStream err;
            // Reading goes through a temporary file, so the load fails although the settings file
            // itself is sound and readable.
            NoTempFolder noTemp;
            QVERIFY(!ini->load(path));
            QVERIFY(err.lines().contains("could not be read"));
            QVERIFY(err.lines().contains(path));
        }
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 8);
        ini->setInt(N_THREAD, 5);
        {
            // The temp folder works again by now. The refusal can therefore only come from the
            // store remembering that it failed to read this path.
            ErrorStream err;
            QVERIFY(!ini->save(QString()));
            QVERIFY(err.lines().contains("not saved"));
            // Refusing to write is not a failed write, so the message of the latter must not
            // appear.
            QVERIFY(!err.lines().contains("ERR Failed Write File"));
        }
        QCOMPARE(readFile(path), original);
        QVERIFY(ini->isModified());
        // Another file can still be written, and the file once read is saved again.
        QVERIFY(ini->save(dir.filePath("other.ini")));
        // A successful read lifts the refusal. It also replaces the 5 set above with the file's
        // values, hence the new change before saving.
        QVERIFY(ini->load(path));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 3);
        ini->setInt(N_THREAD, 6);
        QVERIFY(ini->save(path));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("N_THREAD").toInt(), 6);
    }

    // Saving never lets Qt decode the old file's stored values: a crafted
    // value in any group is carried as plain text (or dropped), and the
    // other keys of the file stay.
    void hostileValuesCarriedAsText_data()
    {
        // Each row keeps a harmless Other/bar beside the crafted value, to show that the
        // neighbours survive. The second column names the key under which the text must still be
        // found.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        const QByteArray deep = deeplyNestedVariant();
        const QByteArray huge = "@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)";
        QTest::newRow("other group, nested") << "[General]\nN_THREAD=2\n[Other]\nbar=1\nv=" + deep + "\n"
                                             << QString("Other/v");
        QTest::newRow("general, no setting") << "[General]\nN_THREAD=2\nFOO=" + deep + "\n[Other]\nbar=1\n"
                                             << QString("FOO");
        // No key to look for: LANG is a setting, so the save writes the store's own value over the
        // crafted one.
        QTest::newRow("a setting") << "[General]\nN_THREAD=2\nLANG=" + deep + "\n[Other]\nbar=1\n"
                                   << QString();
        QTest::newRow("other group, huge count") << "[General]\nN_THREAD=2\n[Other]\nbar=1\nv=" + huge + "\n"
                                                 << QString("Other/v");
        // Wrapped in QByteArray because Qt Test stores a bare literal as a QString, which would
        // not match the type of the column.
        QTest::newRow("escaped @, list element")
            << QByteArray("[General]\nN_THREAD=2\n[Other]\nbar=1\nv=a, \\x40Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n")
            << QString("Other/v");
    }
    void hostileValuesCarriedAsText()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QTemporaryDir dir;
        const QString path = dir.filePath("h.ini");
        writeFile(path, file);
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(IniMng::getInt(N_THREAD), 2);
        ini->setInt(RECENT_FILE_MAX, 4);
        QVERIFY(ini->save(QString()));
        // Qt's own reader may now read the file: nothing in it is a stored stream.
        QSettings check(path, QSettings::IniFormat);
        QCOMPARE(check.value("RECENT_FILE_MAX").toInt(), 4);
        QCOMPARE(check.value("N_THREAD").toInt(), 2);
        QCOMPARE(check.value("Other/bar").toInt(), 1);
        if (!key.isEmpty()) {
            // Text with a comma comes back as a list and other text as a single value. Joining
            // covers both, for instance "a" and the variant text in the last row.
            const QVariant carried = check.value(key);
            const QString text = carried.toStringList().join(',');
            QVERIFY(text.contains("@Variant("));
        }
        // Looks at the raw bytes. The marker is still in the value, as checked above, but it must
        // not directly follow the "=", where a reader would take it for a stored stream.
        QVERIFY(!readFile(path).contains("=@Variant("));
        // And the next run reads and saves it again.
        ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 4);
        ini->setInt(RECENT_FILE_MAX, 5);
        QVERIFY(ini->save(QString()));
    }

    // Only a real write failure is one: whatever the old file held, a save
    // that wrote the file whole is a success.
    void completeSaveIsSuccess_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::newRow("old text file") << QByteArray("LANG\tS\tja\nRECENT_FILE_MAX\tI\t5\n");
        QTest::newRow("line without =") << QByteArray("[General]\nRECENT_FILE_MAX=5\njust words\n");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[General]\nRECENT_FILE_MAX=5\n");
        QTest::newRow("empty") << QByteArray();
        // Seven bytes with a zero in front, so the length has to be given.
        QTest::newRow("binary") << QByteArray("\x00\x01[\xff\n=\\", 7);
    }
    void completeSaveIsSuccess()
    {
        QFETCH(QByteArray, old);
        QTemporaryDir dir;
        const QString path = dir.filePath("o.ini");
        writeFile(path, old);
        IniMng *ini = freshStore();
        // The result is left unchecked on purpose: some rows load and others are not recognised.
        // Either way the bytes could be read, which is what allows the save to replace the file,
        // unlike in unreadFileIsNeverSavedOver.
        ini->load(path);
        ini->setInt(N_THREAD, 7);
        ErrorStream err;
        QVERIFY(ini->save(QString()));
        QVERIFY(!ini->isModified());
        QVERIFY(err.lines().isEmpty());
        // Whatever form the old file had, the new one is in the INI form, and the next load has to
        // accept it.
        QVERIFY(readFile(path).startsWith("[General]"));
        ini = freshStore();
        QVERIFY(ini->load(path));
        QCOMPARE(IniMng::getInt(N_THREAD), 7);
        // Hidden entries are listed too, as the work folders have names that start with a dot.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"o.ini"}); // no work files left beside it
    }

    // A settings write killed midway left its work folder beside the file:
    // the next write removes it, but not one that a running write holds, nor
    // one that holds a file the program never writes there, nor other names.
    void killedWriteLeftoversGo_data()
    {
        // The rows vary one condition at a time. A folder goes only if its name is ".kivo-ini-"
        // plus six characters, it holds none but the work files, and no running write has it
        // locked.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("stays");
        QTest::newRow("killed while writing") << ".kivo-ini-Ab12Cd" << QStringList{"read.ini", "write.ini", "write.ini.lock"}
                                              << false << false;
        QTest::newRow("killed after the copy") << ".kivo-ini-zzzzzz" << QStringList{"read.ini"} << false << false;
        QTest::newRow("killed at once") << ".kivo-ini-000000" << QStringList() << false << false;
        QTest::newRow("a write still running") << ".kivo-ini-Ab12Cd" << QStringList{"read.ini"} << true << true;
        QTest::newRow("a user's file inside") << ".kivo-ini-Ab12Cd" << QStringList{"read.ini", "photo.jpg"}
                                              << false << true;
        QTest::newRow("name too short") << ".kivo-ini-Ab1" << QStringList{"read.ini"} << false << true;
        QTest::newRow("no dot") << "kivo-ini-Ab12Cd" << QStringList{"read.ini"} << false << true;
    }
    void killedWriteLeftoversGo()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, files);
        QFETCH(bool, live);
        QFETCH(bool, stays);
        QTemporaryDir dir;
        const QString path = dir.filePath("k.ini");
        const QString left = dir.filePath(folder);
        QVERIFY(QDir().mkpath(left));
        for (const QString &name : files)
            writeFile(left + "/" + name, "[General]\nN_THREAD=3\n");
        // Declared after dir, so the lock is released before the temp folder is removed. It has to
        // be held through the save to pass for a write that is still running.
        std::unique_ptr<WriteLock> running;
        if (live) {
            running = std::make_unique<WriteLock>(left);
            QVERIFY(running->isHeld());
        }
        IniMng *ini = freshStore();
        ini->setInt(N_THREAD, 7);
        // The clean-up is part of saving. There is no k.ini before this call, so it happens on a
        // first save as well.
        QVERIFY(ini->save(path));
        QStringList expected{"k.ini"};
        if (stays)
            expected.append(folder);
        expected.sort();
        QStringList now = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        now.sort();
        QCOMPARE(now, expected);
        // A folder that stays must stay whole: its work files may not be removed one by one before
        // the check that spares the folder.
        if (stays) {
            QStringList inside = QDir(left).entryList(QDir::Files | QDir::Hidden);
            inside.sort();
            files.sort();
            QCOMPARE(inside, files);
        }
    }

    // A file or folder that cannot be written, or a write that fails on the
    // way (through the file-fault layer): the old file stays whole.
    void writeFailureKeepsOldFile_data()
    {
        // The first two rows use a real immutable flag, which needs a file system and rights that
        // allow it. The others inject the error, so they also run where the flag cannot be set.
        QTest::addColumn<QString>("how");
        QTest::newRow("immutable file") << "file";
        QTest::newRow("immutable folder") << "folder";
        QTest::newRow("the new file cannot be made (EACCES)") << "open";
        QTest::newRow("disk full writing the file (ENOSPC)") << "write";
        QTest::newRow("a short write of the file") << "short";
        QTest::newRow("the copy of the old file cannot be written (EIO)") << "copy";
        QTest::newRow("the new file cannot be put in place (EACCES)") << "rename";
    }
    void writeFailureKeepsOldFile()
    {
        QFETCH(QString, how);
        const bool immutable = how == "file" || how == "folder";
        const bool folder = how == "folder";
        QTemporaryDir dir;
        const QString path = dir.filePath("w.ini");
        const QByteArray original = "[General]\nRECENT_FILE_MAX=3\n";
        writeFile(path, original);
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        ini->setInt(N_THREAD, 9);
        const QString locked = folder ? dir.path() : path;
        // Skips only the current row, and does so before anything is locked.
        if (immutable && !chattr("+i", locked))
            QSKIP("chattr +i is not available here; the injected rows cover the failure");
        Platform::FileFault fault;
        fault.op = how == "open"     ? Platform::FileOp::Open
                   : how == "rename" ? Platform::FileOp::Rename
                                     : Platform::FileOp::Write;
        // The copy lies in a work folder with a changing name, so it can be matched only by the
        // end of its path. The other faults aim at the settings file itself.
        fault.path = how == "copy" ? QStringLiteral("/read.ini") : path;
        fault.match = how == "copy" ? Platform::FileFault::Match::EndsWith : Platform::FileFault::Match::Exact;
        // The short write carries no error code: it merely reports one byte too few. The store has
        // to compare the count and cannot rely on an error.
        fault.error = how == "write" ? ENOSPC : how == "copy" ? EIO : how == "short" ? 0 : EACCES;
        fault.shortBy = how == "short" ? 1 : 0;
        std::unique_ptr<Platform::ScopedFileFault> injected;
        // Installed only now, so the fault cannot hit the writing and loading of the file above.
        if (!immutable)
            injected = std::make_unique<Platform::ScopedFileFault>(fault);
        bool saved = true;
        QString errors;
        {
            ErrorStream err;
            saved = ini->save(QString());
            errors = err.lines();
        }
        // Has to come before the checks: a failing one returns from the test, and the temp folder
        // could not be removed while the flag is set.
        if (immutable)
            chattr("-i", locked);
        // Proves that the fault was reached. Without it the row could pass because the save failed
        // for some other reason.
        QVERIFY(!injected || injected->hits() > 0);
        // The checks below open the same path, so the fault must be gone by then.
        injected.reset();
        QVERIFY(!saved);
        QVERIFY(errors.contains("ERR Failed Write File " + path));
        QVERIFY(ini->isModified());
        QCOMPARE(readFile(path), original);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"w.ini"});
    }

    // A sample in the form Qt 4 wrote. It covers quoted and non-Latin text, numbers above 32 bits
    // and lists stored as variants.
    void readsQt4File()
    {
        IniMng *ini = freshStore();
        QVERIFY(ini->load(dataFile("qt4.ini")));
        QCOMPARE(IniMng::getStringList(ACT_MODE_OPENCV0_ETC),
                 (QStringList{QString::fromUtf8("ファイル - EIGEN"), QString::fromUtf8("(モード説明)"), ".egn_f.kivo"}));
        QCOMPARE(IniMng::getString(OPT_FONT_FAMILY), QString::fromUtf8("ＭＳ ゴシック"));
        QCOMPARE(IniMng::getInt(OPT_FONT_WEIGHT), 75); // Qt 4 scale, as stored
        QCOMPARE(IniMng::getUInt64(APP_MAX_SIZE), quint64(8589934592ULL));
        QCOMPARE(IniMng::getString(COMP_EMP_HEAD), QString("<span style=\"font-weight:bold; background:#ffff00;\">"));
        QCOMPARE(IniMng::getString(KB_DOUBLE_CLICK), QString(" "));
        QCOMPARE(IniMng::getString(TABLE_STATE), QString("0,1,2,3,4,5,6,7//100,100,50,100,100,50,100,50"));
        QCOMPARE(IniMng::getString(DUST_PATH), QString("D:/trash"));
        QVERIFY(IniMng::getBool(DDEBUG));
        QCOMPARE(IniMng::getStringList(RECENT_FILE_LIST), QStringList());
        // One-element variant lists; the parallel lists are brought to three views.
        QCOMPARE(IniMng::getIntList(GRP_SIM_TYPE_LIST), (QList<int>{3, 2, 2}));
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_LIMIT_EDGE_LIST), (QList<double>{0.85, 0.7, 0.7}));
        QCOMPARE(IniMng::getDoubleList(VIEW_SIM_VAL_VALID_LIST), (QList<double>{0.5, 0.6, 0.7}));
        // This list keeps its single element although there are three views, unlike the parallel
        // lists checked around it.
        QCOMPARE(ini->valueRef(FRM_B_MODE_ORG_LIST), QVariant(QVariantList{true}));
        QCOMPARE(IniMng::getStringList(USER_MODE_SUFFIX_LIST), (QStringList{".a.kivo", ".x.kivo", ".x.kivo"}));
        // Run-time keys stay this program's.
        QCOMPARE(IniMng::getString(VERSION), QString("4.0.0"));
        QCOMPARE(IniMng::getString(BIN_DIR), QString("./"));
        QVERIFY(!IniMng::getBool(B_LOG));
        QVERIFY(!IniMng::getBool(ZUD));
    }

    // The old form has one setting per line: name, type code and value, parted by tabs.
    void readsOldTextFile()
    {
        IniMng *ini = freshStore();
        QVERIFY(ini->load(dataFile("oldtext.txt")));
        QCOMPARE(IniMng::getString(LANG), QString("ja"));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 5);
        QCOMPARE(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW), 0.75);
        // The value itself contains a tab, the character that parts the fields, so it must not be
        // cut there.
        QCOMPARE(IniMng::getString(EXPLORER_PATH), QString("C:/Program Files/Explorer\tTool/x.exe"));
        QVERIFY(IniMng::getBool(B_CACHE_MEM));
        QVERIFY(!IniMng::getBool(LOAD_SAFE));
        QCOMPARE(IniMng::getStringList(FRM_MODE_LIST), (QStringList{"BIN_FILE", "--", "BIN_GROUP"}));
        QCOMPARE(IniMng::getIntList(GRP_SIM_TYPE_LIST), (QList<int>{1, 3}));
        QCOMPARE(IniMng::getInt(NE_MAX), 10);         // unknown type code
        // An empty text is a value in its own right and replaces the default "</span>".
        QCOMPARE(IniMng::getString(COMP_EMP_TAIL), QString());
        QCOMPARE(IniMng::getInt(N_CACHE_BLOCK), 0);   // not a number
        QCOMPARE(IniMng::getString(VERSION), QString("4.0.0"));
        QVERIFY(!IniMng::getBool(ZUD));
        QVERIFY(!ini->isModified());
    }

    // Checks the log file, where the other failure tests read the error stream. The path lies
    // below /proc, where no folder can be made, so the save fails whatever rights the test has.
    void saveFailureIsReported()
    {
        QTemporaryDir dir;
        IniMng *ini = freshStore();
        ini->setBool(B_LOG, true);
        const QString log = dir.filePath("log.txt");
        LogMng::create(log);
        const QString bad = "/proc/kivo-no-such-folder/kivo.ini";
        QVERIFY(!ini->save(bad));
        QVERIFY(ini->isModified());
        QVERIFY(readFile(log).contains("WARNING  ERR Failed Write File " + bad.toUtf8()));
    }

    // A disk too full for the copy of the old file that the save reads is a
    // write failure, not an unreadable file; the old file stays as it was.
    // (A file size limit stands in for the full disk.)
    void fullDiskIsAWriteFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("kivo.ini");
        // The long NOTE makes the file over 4000 bytes, well above the limit of 1024 set below. It
        // sits in a group the store does not know, so it also shows that the later save carries it
        // over.
        const QByteArray old = "[General]\nRECENT_FILE_MAX=3\n\n[Other]\nNOTE=" + QByteArray(4000, 'x') + "\n";
        writeFile(path, old);
        IniMng *ini = freshStore();
        QVERIFY(ini->load(path));
        ini->setInt(RECENT_FILE_MAX, 5);
        // Both start as true, so the checks hold only if the call really reports false for each.
        bool unreadable = true;
        bool saved = true;
        {
            // Passing the size limit raises SIGXFSZ, which by default ends the process. Once
            // ignored, the write fails with an error that the store can handle.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit previous {};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
            rlimit small = previous;
            // Only the soft limit is lowered. The hard one stays, so the old value can be restored
            // without special rights.
            small.rlim_cur = 1024;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
            // Called directly rather than through save(), because only this call tells an
            // unreadable file from a failed write.
            saved = ini->saveIni(path, &unreadable);
            // Undone before the checks, as the limit applies to the whole process, including any
            // file the test program writes its results to.
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, oldHandler);
        }
        QVERIFY(!saved);
        QVERIFY(!unreadable);
        QCOMPARE(readFile(path), old);
        QVERIFY(ini->saveIni(path, &unreadable)); // room again: saved
        QVERIFY(readFile(path).contains("NOTE="));
    }

    // A file far larger than any settings file (or a device in its place) is
    // not read whole and never saved over.
    void hugeOrSpecialFileIsNeitherReadNorSavedOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.ini");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write("[General]\nRECENT_FILE_MAX=3\n") > 0);
            // 17 MiB, or 17825792 bytes. The first lines are valid settings, so only the size can
            // be the reason for the refusal.
            QVERIFY(f.resize(qint64(17) << 20)); // sparse: zeros after the lines
        }
        IniMng *ini = freshStore();
        QVERIFY(!ini->load(path));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 8);
        ini->setInt(RECENT_FILE_MAX, 5);
        QVERIFY(!ini->save(path));
        // Comparing the size is enough to show the file was not replaced, as a saved settings file
        // would be far smaller.
        QCOMPARE(QFileInfo(path).size(), qint64(17) << 20);

        ini = freshStore();
        // Opening and reading the device works and gives no bytes, just like an empty file. Yet an
        // empty regular file may be saved over (see completeSaveIsSuccess) and a device may not.
        QVERIFY(!ini->load("/dev/null"));
        ini->setInt(RECENT_FILE_MAX, 5);
        QVERIFY(!ini->save("/dev/null"));
    }

    void defaultFileLocation()
    {
        QTemporaryDir dir;
        // A folder that exists is used as it is. For one that does not, the file name stays the
        // same but the path leads somewhere else altogether.
        QCOMPARE(IniMng::defaultIniPath(dir.path()), dir.filePath("kivo.ini"));
        const QString fallback = IniMng::defaultIniPath(dir.filePath("no-such-folder"));
        QVERIFY(fallback.endsWith("/kivo.ini"));
        QVERIFY(!fallback.startsWith(dir.path()));

        // An empty path reads kivo.ini of the program folder (BIN_DIR).
        writeFile(dir.filePath("kivo.ini"), "[General]\nRECENT_FILE_MAX=3\n");
        IniMng *ini = freshStore();
        // Set after freshStore(), which puts BIN_DIR back to "./", and before the load, which
        // looks there.
        ini->setString(BIN_DIR, dir.path());
        QVERIFY(ini->load(QString()));
        QCOMPARE(IniMng::getInt(RECENT_FILE_MAX), 3);
        // The store remembers the path as it was given, here empty, and not the file it worked out
        // from it.
        QCOMPARE(IniMng::iniPath(), QString());
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestIniMng)
#include "test_inimng.moc"
