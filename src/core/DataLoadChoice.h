#pragma once
// Which reader loads a data file, chosen by the version in its magic
// (dataFileVersion, DataFile.h): 6 ThreadDataLoad, 5 ThreadDataLoad_5_0,
// below 5 (also 0: no magic could be read) the mode's reader of older files.
// Every view and the batch commands start their loads through
// createDataLoadThread; no caller keeps a table of its own.
#include <QString>

#include <memory>

class Data;
class DataLoadThread;

enum class DataReaderKind {
    Version6, // ThreadDataLoad
    Version5, // ThreadDataLoad_5_0
    Older,    // the mode's reader of older files
    None      // 5 or more but neither 5 nor 6
};

DataReaderKind dataReaderFor(float version);

// Makes the mode's reader of older files (not started).
using OlderDataReader = DataLoadThread *(*)(Data *data, const QString &path);
// One per mode code; false (and the first kept) for a second, other one.
bool registerOlderDataReader(int mode, OlderDataReader reader);
// The OlderDataReader of a thread class constructed as T(data, path).
template <class T>
DataLoadThread *newOlderDataReader(Data *data, const QString &path)
{
    return new T(data, path);
}

// The mode whose data a file of the current formats (versions 6 and 5)
// holds, by its magic: "KIVO_BG_6_0" gives 17. 0 for an older file (its
// short codes are shared: the colour and local-feature files of version 2
// both begin "KIVO_CF_"), for a foreign file and for a file that cannot be
// read. Views that share a data-file suffix tell their files apart by it.
int dataFileModeOf(const QString &magic);
int dataFileMode(const QString &path);

// A new load thread for the file into data, not started; the caller connects,
// starts, waits for and deletes it (DataLoadThread.h). A version without a
// reader, or one below 5 for a mode without a reader of older files, gets
// the "6_0" reader, which refuses the file as foreign and changes nothing.
std::unique_ptr<DataLoadThread> createDataLoadThread(Data *data, const QString &path);
