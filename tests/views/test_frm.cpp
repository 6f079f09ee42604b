// The defaults of the view face: a view that overrides nothing claims unsaved
// changes, has no collection, path or information text, and reports every
// load and save as done; the slots are reachable by their signatures.
#include "views/Frm.h"

#include <QSignalSpy>
#include <QtTest>

class BareFrm : public Frm
{
    Q_OBJECT
};

class TestFrm : public QObject
{
    Q_OBJECT

private slots:
    void defaultsOfABareView()
    {
        BareFrm f;
        QVERIFY(f.getData() == nullptr);
        QVERIFY(f.slotIsEdit());
        QVERIFY(f.slotGetDataPath().isEmpty());
        QVERIFY(f.strViewInfo().isEmpty());
        QVERIFY(f.slotLoad("/nowhere/x.kivo"));
        QVERIFY(f.slotLoadAdd("/nowhere/x.kivo"));
        QVERIFY(f.slotSave("/nowhere/x.kivo"));
        QVERIFY(f.slotSaveAsComp("/nowhere/x.kivo"));
        QVERIFY(f.slotSaveAsUseCache("/nowhere/x.kivo"));
        QVERIFY(f.slotSave("/nowhere/x.kivo", false));
        QVERIFY(f.parentWidget() == nullptr);
    }

    // The window connects by signature; the ones it relies on must exist,
    // slotViewResizeRC with and without its argument.
    void slotsByTheirSignatures_data()
    {
        QTest::addColumn<QString>("signature");
        for (const char *s : {"slotIsEdit()", "slotGetDataPath()", "slotSave(QString)",
                              "slotSave(QString,bool)", "slotSaveAsComp(QString)",
                              "slotSaveAsUseCache(QString)", "slotViewResizeRC(bool)",
                              "slotViewResizeRC()", "slotViewThumbSize(int,int)",
                              "slotProgressStop(bool)", "slotTableVScrollValueChanged(int)",
                              "slotAddNewEdge(Edge*)", "slotUpdateEdge(Edge*)",
                              "slotDeleteNode(Node*)", "slotSearchQuery(QStringList)"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void slotsByTheirSignatures()
    {
        QFETCH(QString, signature);
        QVERIFY(Frm::staticMetaObject.indexOfSlot(signature.toLatin1().constData()) >= 0);
    }

    void signalsOfEveryView_data()
    {
        QTest::addColumn<QString>("signature");
        for (const char *s : {"sig_MWMenuLock_addTarget()", "sig_MWMenuUnlock_addTarget()",
                              "sig_StatusDataInfo(QString)", "sig_StatusProgressStart(QString)",
                              "sig_StatusProgressRange(int,int)", "sig_StatusProgressSetVal(int)",
                              "sig_StatusProgressEnd(QString)", "sig_StatusMessage(QString)",
                              "sig_ProgressStop()"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void signalsOfEveryView()
    {
        QFETCH(QString, signature);
        QVERIFY(Frm::staticMetaObject.indexOfSignal(signature.toLatin1().constData()) >= 0);
    }

    // A Stop press on a view that runs nothing emits nothing.
    void stopOnAnIdleViewIsQuiet()
    {
        BareFrm f;
        QSignalSpy end(&f, &Frm::sig_StatusProgressEnd);
        QSignalSpy unlock(&f, &Frm::sig_MWMenuUnlock_addTarget);
        QObject::connect(this, SIGNAL(press(bool)), &f, SLOT(slotProgressStop(bool)));
        emit press(false);
        QCOMPARE(end.count(), 0);
        QCOMPARE(unlock.count(), 0);
    }

signals:
    void press(bool);
};

QTEST_MAIN(TestFrm)
#include "test_frm.moc"
