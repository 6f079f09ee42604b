// Program entry: options, settings, log, dust folder, translations, main
// window, batch list, event loop.
#include "app/BatchCommands.h"
#include "app/StartUp.h"
#include "benchmark/ProfileAux.h"
#include "mainwindow/MWKivoBase.h"
#include "platform/ProcessInfo.h"

#include "app/IniMng.h"

#include <QApplication>
#include <QTime>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <memory>

namespace {

// The usual soft limit on open files.
constexpr int kDescriptorsReserved = 1024;

// "-v" and "-prof" print and end before any window: they start without a
// window system, so they also run where there is no display (a server, a
// batch job). Everything else gets the widget application.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    if (StartUp::endsBeforeWindow(args))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef M_TOP_PAD
    // The heaps of the search threads grow by many megabytes in a search;
    // grown a page at a time they made a system call for nearly every large
    // allocation (the pair stage of a search over 50,000 files spent a tenth
    // of its time there). Address space only: pages are taken as touched.
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
    // Before any thread starts: a search holds hundreds of files open.
    Platform::reserveDescriptorTable(kDescriptorsReserved);
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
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

    StartUp::installTranslations(app.get());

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

    const int status = QCoreApplication::exec();
    return batchStatus >= 0 ? batchStatus : status;
}
