// Program entry: options, settings, log, dust folder, translations, main
// window, batch list, event loop.
#include "app/BatchCommands.h"
#include "app/StartUp.h"
#include "benchmark/ProfileMain.h"
#include "mainwindow/MWKivoBase.h"

#include "app/IniMng.h"

#include <QApplication>
#include <QTime>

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

    // The batch runs before the event loop; its end commands close the
    // window and end the program with 0 without entering the loop.
    if (BatchCommands::run(options.batchList, window)) {
        window.closeForBatch();
        return 0;
    }

    return app.exec();
}
