// Random mutations of settings files in both forms (INI as Qt 4 and this
// program write it, and the old "lang\tS" text form): every load must end,
// never crash or allocate by a stored count, and leave a store whose values
// all read and whose mode lists are repaired; saving over the file and
// reading it again must work as well.
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "support/Mutation.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

IniMng *freshStore()
{
    IniMng::destroy();
    IniMng::clearIniPath();
    return IniMng::instance();
}

// The pieces the INI reader gives meaning to; a mutation that inserts one
// reaches its paths more often than random bytes do.
QByteArray withToken(const QByteArray &b, QRandomGenerator &rng)
{
    static const char *const tokens[] = {"@Variant(", "@Invalid()", "@@", "@ByteArray(", "\\x40",
                                         "\\100", "\\0\\0\\0\\t", "\\xff\\xff\\xff\\xff", "\\",
                                         "\"", ",", ";", "=", "\n", "\r\n", "[General]\n", ")",
                                         "\\0\\0\\0\\v", "\\0\\0\\0\\x43", "\t", "\tSL\t", "\tCL\t"};
    const int n = int(sizeof(tokens) / sizeof(tokens[0]));
    QByteArray out = b;
    out.insert(rng.bounded(int(out.size()) + 1), tokens[rng.bounded(n)]);
    return out;
}

// Every value read through the getter of its kind.
void readEveryValue()
{
    for (int key = INI_KEY_BEGIN + 1; key < INI_KEY_END; ++key) {
        IniMng::getString(key);
        IniMng::getInt(key);
        IniMng::getDouble(key);
        IniMng::getStringList(key);
        IniMng::getIntList(key);
        IniMng::getDoubleList(key);
    }
}

} // namespace

class TestSettingsFuzz : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        LogMng::destroy();
        IniMng::destroy();
        IniMng::clearIniPath();
    }

    void mutatedFiles_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::newRow("Qt 4 INI") << "qt4.ini";
        QTest::newRow("own INI") << "";
        QTest::newRow("old text") << "oldtext.txt";
    }
    void mutatedFiles()
    {
        QFETCH(QString, seed);
        QTemporaryDir dir;
        QByteArray good;
        if (seed.isEmpty()) {
            IniMng *ini = freshStore();
            ini->setString(LANG, "@ja, \"x\"");
            ini->setIntList(GRP_SIM_TYPE_LIST, {3});
            ini->setDoubleList(VIEW_SIM_VAL_VALID_LIST, {0.25});
            ini->setBoolList(FRM_B_MODE_ORG_LIST, {true});
            ini->setStringList(RECENT_FILE_LIST, {"/a/b,c.bf.kivo", "/x"});
            ini->valueRef(OPT_FONT_FAMILY) = QVariant::fromValue(QColor(1, 2, 3));
            QVERIFY(ini->save(dir.filePath("own.ini")));
            good = readFile(dir.filePath("own.ini"));
            QVERIFY(good.contains("@Variant("));
        } else {
            good = readFile(qEnvironmentVariable("KIVO_TEST_DATA") + "/settings/" + seed);
        }
        QVERIFY(!good.isEmpty());

        const QString path = dir.filePath("m.ini");
        QRandomGenerator rng(quint32(qHash(seed)) ^ 0x5e77u);
        const int iterations = Mutation::iterations(400);
        int read = 0;
        for (int i = 0; i < iterations; ++i) {
            QByteArray bytes = good;
            if (i > 0) {
                bytes = rng.bounded(2) ? withToken(good, rng) : Mutation::mutated(good, rng);
                if (rng.bounded(3) == 0)
                    bytes = withToken(bytes, rng);
            }
            QVERIFY(writeFile(path, bytes));
            IniMng *ini = freshStore();
            const bool ok = ini->load(path);
            if (i == 0)
                QVERIFY(ok);
            read += ok ? 1 : 0;
            readEveryValue();
            // The repair ran: the parallel lists have one entry per view.
            if (ok) {
                QStringList views = IniMng::getStringList(FRM_MODE_LIST);
                views.removeAll(QStringLiteral("--"));
                QCOMPARE(IniMng::getIntList(GRP_SIM_TYPE_LIST).size(), views.size());
            }
            // Saving over it carries the file's other keys without decoding
            // them with Qt's reader; the result is always read back. (Every
            // fourth file: a save costs more than a load.)
            if (i % 4 != 0)
                continue;
            ini->setInt(MAINWINDOW_X, i); // any int the repair keeps as it is
            QVERIFY(ini->save(path));
            ini = freshStore();
            QVERIFY(ini->load(path));
            QCOMPARE(IniMng::getInt(MAINWINDOW_X), i);
            readEveryValue();
        }
        QVERIFY(read > iterations / 4);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFuzz)
#include "test_settings_fuzz.moc"
