#pragma once
// Writes a collection as a "6_0" data file (layout in DataFile.h).
#include <QIODevice>
#include <QString>

#include <functional>

class Data;

// How a data-file thread watches a read or write: polled for a stop and told
// the progress (once per sixteen elements of each section).
struct DataFileProgress
{
    std::function<bool()> isStopped = [] { return false; };
    std::function<void(int, int)> range = [](int, int) {};
    std::function<void(int)> value = [](int) {};
};

enum class DataFileResult { Done, Stopped, Failed };

// complete: every item in full; a paged collection's items that are on disk
// are read back from their block files for it (Failed when one cannot be).
// A cache save writes those as placeholders and the rest in full, each entry
// after a residency flag. Failed also when the device reports a write error.
// The collection is only read.
DataFileResult writeDataFile(QIODevice *device, Data &data, bool complete,
                             const DataFileProgress &progress, QString *error);
