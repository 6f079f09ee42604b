// The renumbering dialog: what the first name suggests, the new names, the
// sorts, and the dialog as the file view uses it (lists written back, Cancel
// applies nothing, header sorts leave the numbering alone).
#include "fileview/DlgFileRenameDetailBase.h"
#include "fileview/RenumberPlan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Makes a file of the given number of bytes in a folder that must already exist. A failing QVERIFY
// leaves only this helper, not the test that called it, so that test would go on without the file.
void writeFile(const QString &path, qint64 bytes, const QDateTime &time = QDateTime())
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
    f.flush(); // a later flush would set the time again
    // The default QDateTime is invalid, so callers that pass no time keep the time of writing.
    if (time.isValid())
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

// Qt Test runs a slot that has a _data twin once for each row of the twin. The column names and
// types added there must match the QFETCH lines of the slot. The first tests call the plain
// functions of RenumberPlan.h, the later ones drive the dialog built on them.
class TestRenumber : public QObject
{
    Q_OBJECT
private slots:
    void start_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("start");
        // The digit count includes the leading zeros: "0007" gives width 4 and start 7.
        QTest::newRow("img_0007") << "img_0007.jpg" << "img_" << 4 << 7;
        // The last run of digits is taken, so the earlier 1 stays in the prefix "a1b".
        QTest::newRow("a1b22") << "a1b22.jpg" << "a1b" << 2 << 22;
        QTest::newRow("001") << "001.jpg" << "" << 3 << 1;
        // The number need not end the name; the text behind it shows up in none of the three
        // results.
        QTest::newRow("abc12xyz") << "abc12xyz.jpg" << "abc" << 2 << 12;
        // 12345678901 does not fit an int, so width and start fall back to 3 and 1, while the
        // prefix before the number is kept. A name with no digits falls back the same way but
        // loses its text too.
        QTest::newRow("too long a number") << "img_12345678901.jpg" << "img_" << 3 << 1;
        QTest::newRow("no digits") << "photo.jpg" << "" << 3 << 1;
    }
    void start()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefix);
        QFETCH(int, digits);
        QFETCH(int, start);
        const RenumberStart s = renumberStart(name);
        QCOMPARE(s.strPrefix, prefix);
        QCOMPARE(s.nDigit, digits);
        QCOMPARE(s.nStart, start);
    }

    void names_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("keeps each suffix") << "img_" << 4 << 7 << QStringList{"img_0007.jpg", "img_0008.png"}
                                           << QStringList{"img_0007.jpg", "img_0008.png"};
        // The width is a minimum: 998 and 999 fill three digits, and 1000 takes four instead of
        // being cut.
        QTest::newRow("width 3 from 998") << "" << 3 << 998 << QStringList{"a.jpg", "b.jpg", "c.jpg"}
                                          << QStringList{"998.jpg", "999.jpg", "1000.jpg"};
        QTest::newRow("text after the number dropped") << "abc" << 2 << 12 << QStringList{"abc12xyz.jpg"}
                                                       << QStringList{"abc12.jpg"};
        // A name without a dot has an empty suffix, but the dot is still written, hence "001.".
        QTest::newRow("no dot") << "" << 3 << 1 << QStringList{"readme"} << QStringList{"001."};
        // Width 0 means no padding; the number itself is still written.
        QTest::newRow("width 0") << "p" << 0 << 5 << QStringList{"x.gif"} << QStringList{"p5.gif"};
        // The second number is one above the largest int, so the counting has to go on in a wider
        // type; an int would overflow here.
        QTest::newRow("beyond the int limit")
            << "n" << 1 << 2147483647 << QStringList{"a.jpg", "b.jpg"}
            << QStringList{"n2147483647.jpg", "n2147483648.jpg"};
    }
    void names()
    {
        QFETCH(QString, prefix);
        QFETCH(int, digits);
        QFETCH(int, start);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QCOMPARE(renumberedNames(prefix, digits, start, names), expected);
    }

    void sortByName_data()
    {
        // The numbers are cast straight to RenumberSort in the test: 0 keeps the order, 1 is the
        // ASCII sort and 2 the number sort. They must stay in step with the enum.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        const QStringList nums{"b10.jpg", "a2.jpg", "c.jpg", "a10.jpg"};
        QTest::newRow("num asc") << 2 << true << nums << QStringList{"a2.jpg", "a10.jpg", "b10.jpg", "c.jpg"};
        // Descending is not the ascending list reversed: c.jpg, the name without a number, stays
        // last in both directions.
        QTest::newRow("num desc") << 2 << false << nums << QStringList{"b10.jpg", "a10.jpg", "a2.jpg", "c.jpg"};
        // The comparison is by character code, so the capital B (66) comes before the small a
        // (97).
        QTest::newRow("ascii asc") << 1 << true << QStringList{"b.jpg", "B.jpg", "a.jpg"}
                                   << QStringList{"B.jpg", "a.jpg", "b.jpg"};
        // The first difference decides: '1' is below '9', which puts img10 ahead of img9.
        QTest::newRow("ascii is not natural") << 1 << true << QStringList{"img9", "img10"}
                                              << QStringList{"img10", "img9"};
        QTest::newRow("none keeps the order") << 0 << true << nums << nums;
    }
    void sortByName()
    {
        QFETCH(int, type);
        QFETCH(bool, ascending);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        // The list is sorted in place. These sorts look at the names alone, so an empty folder
        // path will do.
        sortForRenumber(&names, RenumberSort(type), ascending, QString());
        QCOMPARE(names, expected);
    }

    void sortBySizeAndDate()
    {
        QTemporaryDir dir;
        // The times lie ten seconds apart and run against the order of the names: c.jpg is the
        // oldest and a.png the newest.
        const QDateTime t0 = QDateTime::currentDateTime().addDays(-3);
        writeFile(dir.filePath("a.png"), 3000, t0.addSecs(20));
        writeFile(dir.filePath("b.jpg"), 10, t0.addSecs(10));
        writeFile(dir.filePath("c.jpg"), 3000, t0);
        // gone.jpg is listed but never written; ascending, it comes first by size and by date.
        QStringList names{"a.png", "b.jpg", "c.jpg", "gone.jpg"};
        sortForRenumber(&names, RenumberSort::Size, true, dir.path());
        // a.png and c.jpg tie at 3000 bytes and come out in the order they had before.
        QCOMPARE(names, (QStringList{"gone.jpg", "b.jpg", "a.png", "c.jpg"}));
        sortForRenumber(&names, RenumberSort::Date, true, dir.path());
        QCOMPARE(names, (QStringList{"gone.jpg", "c.jpg", "b.jpg", "a.png"}));
        // after a size sort every new name keeps its own file's suffix
        sortForRenumber(&names, RenumberSort::Size, false, dir.path());
        // Only the suffixes are compared, place by place, so the check holds whichever way the tie
        // of a.png and c.jpg falls.
        const QStringList renamed = renumberedNames("", 3, 1, names);
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(renamed.at(i).section('.', -1), names.at(i).section('.', -1));
    }

    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("kb");
        // Sizes are cut down to whole KB but never below 1: 2047 bytes give 1, and so do 0 bytes.
        for (qint64 b : {0, 1023, 1024, 2047})
            QTest::newRow(qPrintable(QString::number(b))) << b << qint64(1);
        QTest::newRow("2048") << qint64(2048) << qint64(2);
        // The first factor is a qint64, so the product is worked out in 64 bits; in plain int it
        // would overflow. 3221225472 bytes make 3145728 KB.
        QTest::newRow("over 2 GiB") << qint64(3) * 1024 * 1024 * 1024 << qint64(3) * 1024 * 1024;
    }
    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, kb);
        QCOMPARE(sizeInKB(bytes), kb);
    }

    // A name whose file is not there shows no size (not the 1 KB of the
    // smallest file); a small file that is there shows 1.
    void dialogSizeOfMissingFile()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a_1.jpg"), 10);
        QStringList names{"a_1.jpg", "a_2.jpg"};
        QStringList newNames = names;
        DlgFileRenameDetailBase dlg;
        // Column 2 of the table is the size. Only a_1.jpg was written, so the second row has a
        // name but no file behind it.
        dlg.setData(dir.path(), &names, &newNames);
        QCOMPARE(dlg.ui.table->item(0, 2)->text(), QString("1"));
        QCOMPARE(dlg.ui.table->item(1, 2)->text(), QString());
    }

    void dialogFillsAndRenumbers()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("img_0007.jpg"), 5000);
        writeFile(dir.filePath("img_0008.png"), 10);
        QStringList names{"img_0007.jpg", "img_0008.png"};
        // The dialog gets pointers to both lists and changes them in later steps without another
        // setData, so they are declared before it and outlive it.
        QStringList newNames = names;
        DlgFileRenameDetailBase dlg;
        QCOMPARE(dlg.objectName(), QString("DlgFileRenameDetailBase"));
        QCOMPARE(dlg.size(), QSize(442, 388));
        QCOMPARE(dlg.windowTitle(), QString("DlgFileRenameDetailBase"));
        QVERIFY(dlg.ui.sortPushButton->isHidden());
        QVERIFY(!dlg.ui.sortGroupBox->isChecked());
        QCOMPARE(dlg.ui.startSpin->maximum(), 2147483647);
        QCOMPARE(dlg.ui.digitSpin->maximum(), 99);
        dlg.setData(dir.path(), &names, &newNames);
        QCOMPARE(dlg.ui.prefixLineEdit->text(), QString("img_"));
        QCOMPARE(dlg.ui.digitSpin->value(), 4);
        QCOMPARE(dlg.ui.startSpin->value(), 7);
        QCOMPARE(newNames, (QStringList{"img_0007.jpg", "img_0008.png"}));
        // 5000 / 1024 is cut to 4, and the 10 bytes of the second file are raised to 1.
        QCOMPARE(dlg.ui.table->item(0, 2)->text(), QString("4"));
        QCOMPARE(dlg.ui.table->item(1, 2)->text(), QString("1"));

        dlg.ui.prefixLineEdit->setText("p");
        // setText does not emit editingFinished, so the slot is called by hand. The spin boxes
        // need no such call, as setValue emits valueChanged.
        dlg.on_prefixLineEdit_editingFinished();
        dlg.ui.digitSpin->setValue(3);
        dlg.ui.startSpin->setValue(998);
        QCOMPARE(newNames, (QStringList{"p998.jpg", "p999.png"}));
        QCOMPARE(dlg.ui.table->item(1, 1)->text(), QString("p999.png"));

        // a header sort orders the view only
        dlg.ui.table->sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(dlg.ui.table->item(0, 0)->text(), QString("img_0008.png"));
        QCOMPARE(dlg.ui.table->item(0, 1)->text(), QString("p999.png"));
        QCOMPARE(names.first(), QString("img_0007.jpg"));

        // a size sort renumbers in the new order
        dlg.ui.sortGroupBox->setChecked(true);
        // setChecked does not emit clicked, which only a user's click does, so the slots are
        // called directly.
        dlg.on_sortGroupBox_clicked(true);
        dlg.on_sortTypeButtonGroup_buttonPressed(dlg.ui.sortTypeSizeRadio);
        QCOMPARE(names, (QStringList{"img_0008.png", "img_0007.jpg"}));
        // The numbers go by place and the suffixes by file: the 10 byte PNG now comes first and
        // takes 998, the 5000 byte JPEG takes 999. Prefix, width and start stay as set above.
        QCOMPARE(newNames, (QStringList{"p998.png", "p999.jpg"}));
    }

    void japaneseTexts()
    {
        const QString qm = QFileInfo(qEnvironmentVariable("KIVO_BIN")).dir().filePath("kivo_ja.qm");
        if (!QFile::exists(qm))
            QSKIP("the program's translations are not built next to it");
        QTranslator translator;
        QVERIFY(translator.load(qm));
        QCoreApplication::installTranslator(&translator);
        DlgFileRenameDetailBase dlg;
        // The texts are set while the dialog is built, so the translator can go right after; left
        // installed, it would still be in force for the checks below.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("ファイル連番"));
        QCOMPARE(dlg.ui.sortTypeAsciiRadio->text(), QString::fromUtf8("アルファベット順"));
        QCOMPARE(dlg.ui.table->horizontalHeaderItem(0)->text(), QString("From"));
        QCOMPARE(dlg.ui.table->horizontalHeaderItem(2)->text(), QString::fromUtf8("サイズ"));
    }

    void dialogResult_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void dialogResult()
    {
        QFETCH(bool, ok);
        QStringList names{"b.jpg", "a.jpg"}, newNames = names;
        DlgFileRenameDetailBase dlg;
        dlg.setData(QString(), &names, &newNames);
        dlg.on_sortTypeButtonGroup_buttonPressed(dlg.ui.sortTypeAsciiRadio);
        // exec() blocks in its own event loop, so the click has to be queued beforehand; the zero
        // timer fires once that loop runs.
        QTimer::singleShot(0, &dlg, [&] {
            dlg.ui.dialogButtonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        // As the lists change either way, the result of exec() is what tells OK (1) from Cancel
        // (0).
        QCOMPARE(dlg.exec(), ok ? 1 : 0);
        QCOMPARE(names, (QStringList{"a.jpg", "b.jpg"})); // written also for Cancel
    }
};

QTEST_MAIN(TestRenumber)
#include "test_renumber.moc"
