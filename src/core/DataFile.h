#pragma once
// Data files: one collection of one mode in a Qt 4.8 stream (AuxStream).
//
//   QString magic            "KIVO_" + the mode's short code + "_6_0"
//   bool complete            false: a cache save, every item entry is
//                            preceded by a bool "resident"
//   mode header              Data::writeHeader / Data::readHeader
//   qint32 total             n + 2m, a progress range only
//   QString base folder      item paths are stored relative to it
//   qint32 n, n item records (placeholders: id only, content in the cache)
//   qint32 m, m pair records (writeEdge; "_5_0" files: readEdgeLegacy)
//   qint32 t (= m), t triples qint32 (pair id, item id, item id), padded
//                            with (-1, -1, -1)
//
// A cache save ties the collection's cache folder to the data file: the
// folder is named by the key of the file's path and holds a ".sig" text file
// whose one line is that path.
#include <QByteArray>
#include <QIODevice>
#include <QString>

class Node;

// "KIVO_" + ModeMng::modeCode(mode) + "_" + version ("6_0", "5_0").
QString dataFileMagic(int mode, const QString &version);

// The first string of the file; null when it cannot be opened, empty when it
// does not start with a short string.
QString readDataFileMagic(const QString &path);
// Reads the magic at the device's position, at most a few hundred bytes:
// false (nothing consumed that matters) when there is no short string.
bool readDataFileMagic(QIODevice *device, QString *magic);

// The version of a magic: "KIVO_BDF_6_0" gives 6, "KIVO_BF_1_1" 1.1; 0 when
// it has fewer than three "_" parts or the rest is not a number.
float dataFileVersionOf(const QString &magic);
float dataFileVersion(const QString &path);

// The cache key of a data file path, exactly as given: hex MD5 of its text.
QByteArray dataFileCacheKey(const QString &path);

// The ".sig" file of a cache folder: the data file's path and a line break.
QString dataFileSigPath(const QString &cacheDir);
bool writeDataFileSig(const QString &cacheDir, const QString &dataPath);
// The folder belongs to the data file: its ".sig" names exactly this path
// (leading and trailing white space aside) and is not older than the file.
bool isDataFileSigValid(const QString &cacheDir, const QString &dataPath);

// A base folder that no longer exists, moved along with the data file: the
// data file's folder up to the last folder name it shares with the base,
// followed by the rest of the base; the data file's folder when they share
// no name. /backup/photos/x.bdf.kivo with the base /photos/2010 gives
// /backup/photos/2010.
QString repairedDirBase(const QString &dataPath, const QString &base);

// Item paths as stored: relative to a non-empty base, else as they are; and
// back to the cleaned absolute path.
QString storedItemPath(const QString &base, const QString &path);
QString loadedItemPath(const QString &base, const QString &stored);

// The file names of a folder or group item, as read from a file, are joined to
// its path by every edit: each must stay inside it (isNameInside).
bool hasSafeItemNames(const Node *item);
