#pragma once
// Small folders for the file-view tests, made by the tests themselves.
#include "support/ImageFamilies.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace fileviewtest {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes each name with its content into dir; digests in the same order.
inline QList<QByteArray> makeFolder(const QString &dir, const QStringList &names,
                                    const QList<QByteArray> &contents)
{
    QList<QByteArray> md5;
    for (int i = 0; i < names.size(); ++i) {
        writeFile(dir + "/" + names.at(i), contents.at(i));
        md5 << QCryptographicHash::hash(contents.at(i), QCryptographicHash::Md5);
    }
    return md5;
}

// A photo-like picture of the seed as PNG bytes (same seed, same bytes).
inline QByteArray pngPicture(quint32 seed)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ImageFamilies::basePicture(seed, 320, 240).save(&buffer, "PNG");
    return bytes;
}

// Whether the receiver's thread answers now: a queued call reaches it at
// the next turn of the event loop (a window busy on its thread would not
// turn it).
inline bool answersEvents(QObject *receiver)
{
    bool answered = false;
    QTimer::singleShot(0, receiver, [&] { answered = true; });
    QCoreApplication::processEvents();
    return answered;
}

} // namespace fileviewtest
