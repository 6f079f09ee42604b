// Main window and the query list: the Search > Target choice shows the list
// for "Query" and hides it for "Self", also at start from the stored choice;
// the paths the list sends reach the current view once however often it was
// shown; the window's close stores the list's state and deletes it.
#include "WindowFixture.h"

#include "dialogs/DlgQuery.h"
#include "mainwindow/MainMenus.h"

#include <QActionGroup>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records the query searches the window passes on, as "<code>:<paths>".
class QueryFrm : public RecordingFrm
{
    Q_OBJECT

public:
    QueryFrm(int code, QStringList *calls) : RecordingFrm(code, calls), pQueries(calls) {}
    void slotSearchQuery(QStringList pathList) override
    {
        pQueries->append(QStringLiteral("%1:query(%2)").arg(nCode).arg(pathList.join(QLatin1Char('|'))));
    }

private:
    QStringList *pQueries;
};

QStringList queries(const QStringList &calls)
{
    QStringList out;
    for (const QString &c : calls)
        if (c.contains(QLatin1String(":query(")))
            out.append(c);
    return out;
}

} // namespace

class TestMWQuery : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        DlgQuery::destroyInstance();
        resetSingletons();
        IniMng::instance()->setBool(ZUD, true);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE", "BIN_GROUP"});
    }
    void cleanup()
    {
        DlgQuery::destroyInstance();
        resetSingletons();
    }

    void storedChoiceAtStart_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("checked");
        QTest::newRow("Self") << 1 << false << 0;
        QTest::newRow("Query") << 2 << true << 1;
        QTest::newRow("nothing stored counts as Self") << 0 << false << 0;
    }
    void storedChoiceAtStart()
    {
        QFETCH(int, stored);
        QFETCH(bool, shown);
        QFETCH(int, checked);
        ViewsOf<QueryFrm> views;
        IniMng::instance()->setInt(COMP_TYPE, stored);
        MWKivoBase window;
        // The list exists from the window's start, shown or not.
        QPointer<DlgQuery> dialog = DlgQuery::instance();
        QCOMPARE(dialog->isVisible(), shown);
        QCOMPARE(window.menus()->groupTarget->checkedAction(), window.menus()->lTarget.at(checked));
        emit dialog->sig_search({"/q/a.png"});
        QCOMPARE(queries(views.calls), shown ? QStringList{"1:query(/q/a.png)"} : QStringList{});
    }

    void targetChoiceShowsAndHides()
    {
        QTemporaryDir dir;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath("a.png")) && image.save(dir.filePath("b.png")));
        ViewsOf<QueryFrm> views;
        MWKivoBase window;
        window.show();
        MainMenus *m = window.menus();
        QCOMPARE(m->lTarget.size(), 2);
        QPointer<DlgQuery> dialog = DlgQuery::instance();
        QVERIFY(!dialog->isVisible());

        m->lTarget.at(1)->trigger();
        QCOMPARE(IniMng::getInt(COMP_TYPE), 2);
        QVERIFY(dialog->isVisible());
        const QStringList gathered{dir.filePath("a.png"), dir.filePath("b.png")};
        dialog->askFiles = [&gathered](QWidget *, const QString &, const QString &) { return gathered; };
        dialog->findChild<QPushButton *>("btnAdd")->click();
        QCOMPARE(dialog->paths(), gathered);

        m->lTarget.at(0)->trigger();
        QCOMPARE(IniMng::getInt(COMP_TYPE), 1);
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        // The list keeps what was gathered while it is hidden, and shows it
        // again when Query is chosen once more.
        QCOMPARE(DlgQuery::instance(), dialog.data());
        QCOMPARE(dialog->paths(), gathered);
        m->lTarget.at(1)->trigger();
        QCOMPARE(DlgQuery::instance(), dialog.data());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->paths(), gathered);
        QCOMPARE(dialog->table()->rowCount(), 2);
    }

    // Query twice with Self between, and Query chosen while shown: one
    // search request reaches the current view once.
    void searchReachesCurrentViewOnce()
    {
        ViewsOf<QueryFrm> views;
        MWKivoBase window;
        window.show();
        MainMenus *m = window.menus();
        m->lTarget.at(1)->trigger();
        m->lTarget.at(0)->trigger();
        m->lTarget.at(1)->trigger();
        m->lTarget.at(1)->trigger();
        DlgQuery *dialog = DlgQuery::instance();
        emit dialog->sig_search({"/q/a.png", "/q/b.jpg"});
        QCOMPARE(queries(views.calls), QStringList{"1:query(/q/a.png|/q/b.jpg)"});

        // After a mode switch the new current view gets the next request.
        window.slotSearchMode(window.modeActions().at(1));
        views.calls.clear();
        emit dialog->sig_search({"/q/c.png"});
        QCOMPARE(queries(views.calls), QStringList{QString("%1:query(/q/c.png)").arg(views.views.at(1)->nCode)});
    }

    // The list's Search button, with rows the user dropped, all the way to
    // the view.
    void searchButtonToView()
    {
        QTemporaryDir dir;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(dir.filePath("q.png")));
        ViewsOf<QueryFrm> views;
        IniMng::instance()->setInt(COMP_TYPE, 2);
        MWKivoBase window;
        DlgQuery *dialog = DlgQuery::instance();
        dialog->askFiles = [&dir](QWidget *, const QString &, const QString &) {
            return QStringList{dir.filePath("q.png"), dir.filePath("q.png")};
        };
        dialog->findChild<QPushButton *>("btnAdd")->click();
        dialog->table()->selectRow(0);
        dialog->findChild<QPushButton *>("btnSearch")->click();
        QCOMPARE(queries(views.calls), QStringList{"1:query(" + dir.filePath("q.png") + ")"});
    }

    void closeStoresStateAndDeletesList()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath("k.ini");
        RecordingViews views;
        IniMng::instance()->load(ini);
        IniMng::instance()->setBool(ZUD, true);
        IniMng::instance()->setStringList(FRM_MODE_LIST, {"BIN_FILE"});
        IniMng::instance()->setBool(CONFIRM_CLOSE_EVENT, false);
        IniMng::instance()->setBool(CLEAR_DUST_AT_END, false);
        IniMng::instance()->setInt(COMP_TYPE, 2);
        MWKivoBase window;
        window.show();
        QPointer<DlgQuery> dialog = DlgQuery::instance();
        QVERIFY(dialog->isVisible());
        dialog->resize(430, 310);
        QVERIFY(window.close());
        QVERIFY(!dialog);
        // Still shown at the close, its size went into the saved settings.
        QSettings saved(ini, QSettings::IniFormat);
        QCOMPARE(saved.value("DLG_QUERY_W").toInt(), 430);
        QCOMPARE(saved.value("DLG_QUERY_H").toInt(), 310);
        QCOMPARE(saved.value("COMP_TYPE").toInt(), 2);
    }
};

QTEST_MAIN(TestMWQuery)
#include "test_mwquery.moc"
