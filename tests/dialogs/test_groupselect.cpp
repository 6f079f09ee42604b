// The group chooser: which row is preselected, what the caller's string
// holds after OK, Cancel, Escape and closing, and that choose() tells a
// choice from a cancel.
#include "dialogs/DlgGroupSelect.h"

#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs act on the dialog once exec() has shown it.
int runWith(DlgGroupSelect &dialog, const std::function<void(DlgGroupSelect &)> &act)
{
    // The zero timer is only queued here and fires once exec() spins its event loop, so act meets
    // a dialog that is already running. With the dialog as the timer's context, the call is
    // dropped if the dialog is gone first.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
    return dialog.exec();
}

// button() gives null for a button the box lacks; form() checks that both OK and Cancel exist.
void clickOk(DlgGroupSelect &d) { d.buttonBox()->button(QDialogButtonBox::Ok)->click(); }
void clickCancel(DlgGroupSelect &d) { d.buttonBox()->button(QDialogButtonBox::Cancel)->click(); }
void pressEscape(DlgGroupSelect &d) { QTest::keyClick(&d, Qt::Key_Escape); }
// QDialog treats the closing of a visible dialog as a reject, so exec() returns Rejected here as
// it does for Escape.
void closeWindow(DlgGroupSelect &d) { d.close(); }

} // namespace

// QtTest runs each xxx() slot once per row of its xxx_data() slot, and every run builds its own
// dialog and its own string.
class TestGroupSelect : public QObject
{
    Q_OBJECT

private slots:
    void form()
    {
        DlgGroupSelect d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Dialog"));
        QCOMPARE(d.size(), QSize(408, 300));
        QVERIFY(d.list()->alternatingRowColors());
        QVERIFY(d.buttonBox()->button(QDialogButtonBox::Ok));
        QVERIFY(d.buttonBox()->button(QDialogButtonBox::Cancel));
    }

    void preselection_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("withNull");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row");
        // "cats" stands at 0 and 2, so a search from the end would give the wrong row, and the
        // empty last item is a real group, not a missing one.
        const QStringList groups{"cats", "dogs", "cats", ""};
        QTest::newRow("found") << groups << false << "dogs" << 1;
        QTest::newRow("twice: the first") << groups << false << "cats" << 0;
        QTest::newRow("unknown: row 0") << groups << false << "fish" << 0;
        QTest::newRow("case differs: unknown") << groups << false << "Dogs" << 0;
        // The (NULL) row takes place 0 and moves the groups down by one: "dogs", item 1, is found
        // at row 2.
        QTest::newRow("with null, found") << groups << true << "dogs" << 2;
        QTest::newRow("with null, unknown: (NULL)") << QStringList{"cats"} << true << "fish" << 0;
        QTest::newRow("with null, empty: (NULL)") << QStringList{"cats"} << true << "" << 0;
        // The empty string is item 3 here and so row 4; only without such an item does an empty
        // value fall to (NULL) at row 0.
        QTest::newRow("with null, an empty item wins") << groups << true << "" << 4;
    }
    void preselection()
    {
        QFETCH(QStringList, items);
        QFETCH(bool, withNull);
        QFETCH(QString, current);
        QFETCH(int, row);
        DlgGroupSelect d;
        QString value = current;
        if (withNull)
            d.setListWithNull(items, &value);
        else
            d.setList(items, &value);
        QCOMPARE(d.list()->count(), int(items.size()) + (withNull ? 1 : 0));
        if (withNull)
            QCOMPARE(d.list()->item(0)->text(), QStringLiteral("(NULL)"));
        QCOMPARE(d.list()->currentRow(), row);
        QCOMPARE(value, current); // filling writes nothing
    }

    void answers_data()
    {
        QTest::addColumn<bool>("withNull");
        QTest::addColumn<QString>("current");
        // pick counts rows of the widget, so with (NULL) in front row 1 is "cats", and without it
        // row 2 is "fish".
        QTest::addColumn<int>("pick"); // row made current first, -1 none
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("result");
        QTest::newRow("OK on the preselected row") << false << "dogs" << -1 << "ok" << int(QDialog::Accepted) << "dogs";
        QTest::newRow("OK on another row") << false << "dogs" << 2 << "ok" << int(QDialog::Accepted) << "fish";
        // (NULL) is handed back as an empty string, never as its visible text.
        QTest::newRow("OK on (NULL)") << true << "dogs" << 0 << "ok" << int(QDialog::Accepted) << "";
        QTest::newRow("OK on a group after (NULL)") << true << "" << 1 << "ok" << int(QDialog::Accepted) << "cats";
        // The Cancel button writes the marker "--99--" over the caller's value, whatever row is
        // current; Escape and closing leave the string as it was.
        QTest::newRow("Cancel") << false << "dogs" << 2 << "cancel" << int(QDialog::Rejected) << "--99--";
        QTest::newRow("Cancel with null") << true << "" << -1 << "cancel" << int(QDialog::Rejected) << "--99--";
        // Row 0 is (NULL), which OK would turn into an empty string; "dogs" coming back proves
        // that nothing was written.
        QTest::newRow("Escape keeps the value") << true << "dogs" << 0 << "escape" << int(QDialog::Rejected) << "dogs";
        QTest::newRow("closing keeps the value") << false << "fish" << 0 << "close" << int(QDialog::Rejected) << "fish";
    }
    void answers()
    {
        QFETCH(bool, withNull);
        QFETCH(QString, current);
        QFETCH(int, pick);
        QFETCH(QString, how);
        QFETCH(int, code);
        QFETCH(QString, result);
        DlgGroupSelect d;
        QString value = current;
        const QStringList items{"cats", "dogs", "fish"};
        if (withNull)
            d.setListWithNull(items, &value);
        else
            d.setList(items, &value);
        if (pick >= 0)
            d.list()->setCurrentRow(pick);
        // OK is the default action, so a row whose "how" is none of the three names below also
        // presses OK.
        std::function<void(DlgGroupSelect &)> act = clickOk;
        if (how == "cancel")
            act = clickCancel;
        else if (how == "escape")
            act = pressEscape;
        else if (how == "close")
            act = closeWindow;
        QCOMPARE(runWith(d, act), code);
        QCOMPARE(value, result);
    }

    // An empty list has no row to take: OK ends as a cancel and writes
    // nothing.
    void okOnEmptyList()
    {
        DlgGroupSelect d;
        QString value = "keep";
        d.setList({}, &value);
        QCOMPARE(runWith(d, clickOk), int(QDialog::Rejected));
        QCOMPARE(value, QStringLiteral("keep"));
    }

    // The callers' form: only OK is a choice. Escape after the user moved
    // to "--" or a cancel never comes back as a group.
    void chooseTellsChoiceFromCancel_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("value");
        QTest::newRow("ok") << "ok" << true << "fish";
        QTest::newRow("cancel") << "cancel" << false << "--";
        QTest::newRow("escape") << "escape" << false << "--";
    }
    void chooseTellsChoiceFromCancel()
    {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        QFETCH(QString, value);
        QString group = "--";
        // choose() creates its dialog itself and blocks, so the action is queued beforehand and
        // has to look the dialog up as the active modal widget.
        QTimer::singleShot(0, this, [how] {
            auto *d = qobject_cast<DlgGroupSelect *>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Select Mode"));
            // The rows are (NULL), cats, dogs, fish, so row 3 is "fish": it is expected back after
            // OK, while the other two ways must return "--".
            d->list()->setCurrentRow(3);
            if (how == "ok")
                clickOk(*d);
            else if (how == "cancel")
                clickCancel(*d);
            else
                pressEscape(*d);
        });
        // After Cancel the string is still "--" and not "--99--": choose() keeps the marker away
        // from its caller and reports the cancel through its bool.
        QCOMPARE(DlgGroupSelect::choose(nullptr, "Select Mode", {"cats", "dogs", "fish"}, true, &group), chosen);
        QCOMPARE(group, value);
    }
};

QTEST_MAIN(TestGroupSelect)
#include "test_groupselect.moc"
