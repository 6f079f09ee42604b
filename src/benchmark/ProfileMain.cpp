#include "benchmark/ProfileMain.h"

void profileMain(const QStringList &args)
{
    if (args.isEmpty())
        return;
    // The byte, colour and local-feature benchmarks ("bf", "cf", "opencv")
    // join here as the matchers they measure are built.
}
