#pragma once
// The accuracy benchmark run by the start-up option "-prof".
#include <QStringList>

// args: the arguments after "-prof". The first one names the benchmark
// ("bf", "cf", "opencv"); an empty list or another name runs none. Returns
// when the benchmark has ended; the program then ends with code 0.
void profileMain(const QStringList &args);
