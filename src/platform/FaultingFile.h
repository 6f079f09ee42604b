#pragma once
// The files the program writes through Qt (data files, settings, the dust
// ledger, archives, record files), asking the file-fault layer at each open
// for writing and each write, so that tests reach their failure paths. A
// write that fails or comes out short marks the file failed: a SaveFile so
// marked never replaces its target, whether or not its writer looked at
// what each write returned.
#include "platform/FileFaults.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace Platform {

template <class Base>
class FaultingDevice : public Base
{
public:
    using Base::Base;
    using Base::open;

    // The path the rules hear for a file opened by descriptor (no name of its own).
    void setFaultPath(const QString &path) { strFaultPath = path; }

    bool open(QIODevice::OpenMode mode) override
    {
        if ((mode & QIODevice::WriteOnly) && fileOpFails(FileOp::Open, faultPath())) {
            this->setErrorString(qt_error_string(errno));
            return false;
        }
        return Base::open(mode);
    }

    // Whether a write failed or was cut short since the file was made.
    bool writeFailed() const { return bWriteFailed; }

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 allowed = anyFileFaultRule() ? allowedWrite(faultPath(), len) : len;
        if (allowed < 0) {
            bWriteFailed = true;
            this->setErrorString(qt_error_string(errno));
            return -1;
        }
        const qint64 n = Base::writeData(data, allowed);
        if (n != len)
            bWriteFailed = true;
        return n;
    }

    QString faultPath() const { return strFaultPath.isEmpty() ? this->fileName() : strFaultPath; }

private:
    QString strFaultPath;
    bool bWriteFailed = false;
};

using FaultingFile = FaultingDevice<QFile>;

// A QSaveFile whose commit also asks the layer (Sync, then Rename for its
// target) and refuses after a failed or short write.
class SaveFile : public FaultingDevice<QSaveFile>
{
public:
    using FaultingDevice<QSaveFile>::FaultingDevice;

    bool commit()
    {
        if (writeFailed() || fileOpFails(FileOp::Sync, fileName()) || fileOpFails(FileOp::Rename, fileName())) {
            const QString why = writeFailed() ? errorString() : qt_error_string(errno);
            cancelWriting();
            QSaveFile::commit(); // discards the unfinished file
            setErrorString(why);
            return false;
        }
        return QSaveFile::commit();
    }
};

} // namespace Platform
