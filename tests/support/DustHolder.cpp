// A second run that shares a dust folder, for the tests of runs sharing one:
//   kivo_dust_holder <dust folder> <path>...
// deletes each path into the dust as the views do (moveToUnique to its
// dustPathFor), prints the dust path taken for each, then "ready", and holds
// its journal there until its standard input closes; then it ends as a run
// ends, leaving its entries (CLEAR_DUST_AT_END is the window's work).
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    IniMng *ini = IniMng::instance();
    ini->setBool(B_UNION_DUST, true);
    ini->setString(DUST_PATH, args.first());
    if (!DustLedger::useDir(args.first()))
        return 2;
    for (const QString &path : args.mid(1)) {
        QString dust = dustPathFor(path);
        if (!moveToUnique(path, dust))
            return 2;
        std::printf("%s\n", qPrintable(dust));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    DustLedger::release();
    return 0;
}
