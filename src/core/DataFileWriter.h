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

// Passes a value on once it has moved by a 256th of the range set last (a
// small range's every value, a value below the last one passed and the
// range's end at once). The readers and writers report every sixteenth
// element, thousands of times a second on a large file; each report that
// reaches the window is an event and a move of its progress bar, and a save
// of 50,000 items spent a quarter of its time sending them.
void paceProgressValues(DataFileProgress &progress);

enum class DataFileResult { Done, Stopped, Failed };

// complete: every item in full; a paged collection's items that are on disk
// are read back from their block files for it (Failed when one cannot be).
// A cache save writes those as placeholders and the rest in full, each entry
// after a residency flag. Failed also when the device reports a write error.
// The collection is only read.
DataFileResult writeDataFile(QIODevice *device, Data &data, bool complete,
                             const DataFileProgress &progress, QString *error);
