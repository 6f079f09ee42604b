// Program entry: options, settings, log, dust folder, translations, main
// window, batch list, event loop.
#include "app/BatchCommands.h"
#include "app/StartUp.h"
#include "benchmark/ProfileAux.h"
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"

#include <QApplication>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    std::srand(static_cast<unsigned>(QTime(0, 0).secsTo(QTime::currentTime())));

    const StartOptions options = StartUp::readOptions(args, StartUp::programFolder());
    if (options.action == StartOptions::PrintVersion) {
        std::fputs(StartUp::versionText().toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (options.action == StartOptions::RunProfile) {
        profileMain(options.profileArgs);
        return 0;
    }

    StartUp::installTranslations(&app);

    MWKivoBase window;
    window.show();
    if (IniMng::getBool(INIT_AUTO_LOAD))
        window.loadFirstRecentFile();

    // The batch runs in the event loop, each command once the one before has
    // ended (the automatic load first). An end command closes the window
    // with 0, a failed command with 2, both after the usual shut-down; a
    // list that runs out leaves the window to the user.
    BatchRunner batch(options.batchList, window);
    int batchStatus = -1;
    QObject::connect(&batch, &BatchRunner::sig_ended, &window, [&](BatchRunner::End end) {
        if (end == BatchRunner::End::ListDone)
            return;
        batchStatus = end == BatchRunner::End::Failed ? 2 : 0;
        window.closeForBatch();
    });
    if (!options.batchList.isEmpty())
        QTimer::singleShot(0, &window, [&] { window.whenIdle([&] { batch.start(); }); });

    const int status = app.exec();
    return batchStatus >= 0 ? batchStatus : status;
}
