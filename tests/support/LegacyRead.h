#pragma once
// The steps of a family's reader of older files run in the test itself, as
// its load thread runs them (OlderDataLoadThread.h) but on bytes in memory,
// and the save and reload in the current format that whatever a reader
// takes must survive.
#include "app/AuxStream.h"
#include "core/Data.h"
#include "core/DataFile.h"
#include "core/DataFileReader.h"
#include "core/DataFileWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace LegacyRead {

enum class Read { Foreign, Refused, Taken };

// Finds the layout by the magic (Format::find(mode, magic)), reads the rest
// with Reader and, when it is taken, files it and sorts the pairs, holding
// lock (the collection's own mutex) throughout. why: the reader's reason of
// a refusal.
template <class Format, class Reader, class Coll>
Read readOlder(Coll &data, QMutex &lock, int mode, QByteArray bytes, const QString &path, QString *why)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QString magic;
    const Format *format = readDataFileMagic(&in, &magic) ? Format::find(mode, magic) : nullptr;
    if (!format)
        return Read::Foreign;
    QMutexLocker sub(&lock);
    const DataFileProgress progress;
    Reader reader(data, path, progress);
    QDataStream s(&in);
    AuxStream::setup(s);
    if (reader.read(s, *format) != Reader::Result::Done) {
        *why = reader.reason();
        return Read::Refused;
    }
    reader.commit();
    data.sortEdges_unlock(SetAll);
    return Read::Taken;
}

// data saved complete in the current format and read back into back (an
// empty collection of its mode); false, with why, when either step fails.
inline bool saveAndReload(Data &data, Data &back, const QString &path, QString *why)
{
    const DataFileProgress progress;
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    if (writeDataFile(&out, data, true, progress, why) != DataFileResult::Done)
        return false;
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    DataFileReader reader(back, path, DataFileFormat::version6(), progress);
    if (reader.read(&again) != DataFileReader::Result::Done) {
        *why = reader.reason();
        return false;
    }
    reader.commit();
    return true;
}

} // namespace LegacyRead
