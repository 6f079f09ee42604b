// Return and Enter in the dialogs that edit files: whichever button is
// shown and has the focus, the keys press none of them, so no edit request
// (and no other signal of the dialog) leaves it.
#include "FileViewFixture.h"

#include "app/IniMng.h"
#include "dialogs/DlgImageViewer.h"
#include "features/Feature.h"
#include "fileview/DlgFileViewBin2.h"
#include "fileview/DlgFileViewBinDirFull.h"
#include "fileview/DlgFileViewColorDirFull.h"

#include <QImage>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace fileviewtest;

namespace {

// Spies on every signal the dialog's own classes declare.
class SignalRecorder
{
public:
    // Method indexes run from the base class to the derived one, so starting at QDialog's count
    // skips the signals of QDialog, QWidget and QObject and takes in those of every class between
    // QDialog and the dialog's own.
    explicit SignalRecorder(QObject *dialog)
    {
        const QMetaObject *meta = dialog->metaObject();
        for (int i = QDialog::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                spies.emplace_back(std::make_unique<QSignalSpy>(dialog, m));
        }
    }
    // Names the signals seen at least once since the recorder was made; the spies are never
    // cleared.
    QStringList fired() const
    {
        QStringList names;
        for (const auto &spy : spies) {
            if (!spy->isEmpty())
                names << QString::fromLatin1(spy->signal());
        }
        return names;
    }

private:
    // A QSignalSpy can be neither copied nor moved, so the vector holds pointers and can grow.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

QImage picture(QRgb colour)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestReturnKey : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        IniMng::instance()->setBool(VIEW_COMMAND_BUTTON, true);
        QVERIFY(tmp.isValid());
        dirA = tmp.path() + "/A";
        dirB = tmp.path() + "/B";
        // a.jpg has the same bytes in both folders and b.jpg does not, which gives the views one
        // equal pair and one different file. The p.png files saved below are not in the list of
        // names; only the image viewer opens them.
        md5A = makeFolder(dirA, names, {"one", "two"});
        md5B = makeFolder(dirB, names, {"one", "xyz"});
        QVERIFY(picture(qRgb(200, 10, 10)).save(dirA + "/p.png"));
        QVERIFY(picture(qRgb(10, 10, 200)).save(dirB + "/p.png"));
    }
    void cleanupTestCase() { DlgImageViewer::destroyInstance(); }

    void returnPressesNoButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("byte folders") << "binDirFull";
        QTest::newRow("groups") << "bin2";
        QTest::newRow("colour folders") << "colorDirFull";
        QTest::newRow("image viewer") << "viewer";
    }
    void returnPressesNoButton()
    {
        QFETCH(QString, dialog);
        // The file views are made here and deleted through this pointer. The image viewer is a
        // shared instance, so it is reached through dlg alone and destroyed in cleanupTestCase.
        std::unique_ptr<QDialog> owned;
        QDialog *dlg = nullptr;
        const QList<void *> nodes{&nodeA, &nodeB};
        const QList<FeatureColor> features{FeatureColor(), FeatureColor()};
        if (dialog == "binDirFull") {
            auto *d = new DlgFileViewBinDirFull;
            d->setData(nodes, dirA, &names, &md5A, dirB, &names, &md5B);
            owned.reset(d);
        } else if (dialog == "bin2") {
            auto *d = new DlgFileViewBin2;
            d->setData(nodes, dirA, &names, &md5A, dirB, &names, &md5B);
            owned.reset(d);
        } else if (dialog == "colorDirFull") {
            auto *d = new DlgFileViewColorDirFull;
            d->setData(nodes, dirA, &names, &features, dirB, &names, &features);
            owned.reset(d);
        } else {
            DlgImageViewer *v = DlgImageViewer::instance();
            v->setImages(dirA + "/p.png", dirB + "/p.png", ZipEntry(), ZipEntry());
            dlg = v;
        }
        if (owned)
            dlg = owned.get();
        if (auto *view = qobject_cast<FileViewDialog *>(dlg))
            view->runRenumber = [](DlgFileRenameDetailBase &) { return 0; };
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        dlg->activateWindow();

        // Made only after setData and show, so signals sent while the dialog fills and opens do
        // not count.
        const SignalRecorder recorder(dlg);
        int tried = 0;
        for (QPushButton *button : dlg->findChildren<QPushButton *>()) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            ++tried;
            for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
                // The focus is set again for each key. The key then goes to the button and to the
                // dialog itself, since a QDialog by default answers Return and Enter by pressing
                // its default button.
                button->setFocus();
                QTest::keyClick(button, Qt::Key(key));
                QTest::keyClick(dlg, Qt::Key(key));
                QVERIFY2(recorder.fired().isEmpty(),
                         qPrintable(button->objectName() + ": " + recorder.fired().join(", ")));
            }
        }
        // Without this the test would pass even if no button had been visible and enabled.
        QVERIFY(tried >= 4);
        // Closing by accept or reject emits only QDialog's own signals, which the recorder leaves
        // out, so it is checked here.
        QVERIFY(dlg->isVisible());
        dlg->hide();
    }

private:
    QTemporaryDir tmp;
    QString dirA, dirB;
    const QStringList names{"a.jpg", "b.jpg"};
    QList<QByteArray> md5A, md5B;
    // Only the addresses are used, as two distinct node handles for setData.
    int nodeA = 1, nodeB = 2;
};

QTEST_MAIN(TestReturnKey)
#include "test_returnkey.moc"
