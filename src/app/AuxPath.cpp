/*
 * Takes paths apart and rebuilds them as text, looks for free names, and decides whether a given
 * name stays inside a folder. Most searches for a free name run through freeVariant with a test of
 * what is taken; uniqueNameFrom has its own loop because its counter lives on between calls. Names
 * from outside are judged by relativeParts or pathInsideItem from their text alone. A free name is
 * only free at the moment of the test, so it should be used at once.
 */
#include "app/AuxPath.h"

#include "app/AuxDir.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// A name counts as taken whatever it names, a dangling link included, so the
// free name found is one that a no-replace rename can really use.
bool taken(const QString &path) { return Platform::existsNoFollow(path); }

// parent + "/" + name, or just name for a path that had no "/" (a relative
// name stays relative instead of moving to the file-system root).
QString inParentOf(const QString &path, const QString &name)
{
    if (!path.contains(QLatin1Char('/')))
        return name;
    // For "/a.jpg" the parent is empty, and the added "/" keeps the result in the root:
    // "/a(1).jpg".
    return parentPath(path) + QLatin1Char('/') + name;
}

QString counted(const QString &base, int n, const QString &suffix)
{
    return base + QLatin1Char('(') + QString::number(n) + QStringLiteral(").") + suffix;
}

// Rebuilds path with its last "/"-piece replaced; other pieces unchanged.
template <typename F>
QString withLastPiece(const QString &path, F change)
{
    // split gives at least one piece even for an empty path, so last() is valid. A path ending in
    // "/" has an empty last piece, and the change applies to that.
    QStringList pieces = path.split(QLatin1Char('/'));
    pieces.last() = change(pieces.last());
    return pieces.join(QLatin1Char('/'));
}

} // namespace

bool isCleanAbsolute(const QString &path)
{
    const qsizetype n = path.size();
    if (n == 0 || path.at(0) != QLatin1Char('/'))
        return false;
    if (n == 1)
        return true;
    const QChar *d = path.constData();
    // begin may equal n so that a final "/" is caught: in "/a/" the second round starts at 3,
    // finds a part of length 0 and refuses. For "/a" begin jumps to 3, past n = 2, and the loop
    // ends.
    for (qsizetype begin = 1; begin <= n;) {
        qsizetype end = begin;
        while (end < n && d[end] != QLatin1Char('/'))
            ++end;
        const qsizetype len = end - begin;
        if (len == 0 || (len == 1 && d[begin] == QLatin1Char('.'))
            || (len == 2 && d[begin] == QLatin1Char('.') && d[begin + 1] == QLatin1Char('.')))
            return false;
        begin = end + 1;
    }
    return true;
}

QString absoluteCleanPath(const QString &path)
{
    // A clean absolute path is its own absolute path: no folder object to
    // make (every item filed and every folder walked comes here), and no
    // cleaning either: a search's pair stage spent a tenth of its time
    // cleaning paths that were clean.
    if (isCleanAbsolute(path))
        return path;
    QString clean = QDir::cleanPath(path);
    if (clean.startsWith(QLatin1Char('/')))
        return clean;
    return QDir(clean).absolutePath();
}

// QFileInfo follows links, so a link to a folder is a folder here, while a dangling link is
// neither folder nor file, though taken() still counts it.
bool isDir(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool isFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QString freeVariant(const QString &path, CounterForm form, const std::function<bool(const QString &)> &isTaken)
{
    if (!isTaken(path))
        return path;
    const QFileInfo info(lastPathComponent(path));
    const QString base = form == CounterForm::BeforeFirstSuffix ? info.baseName() : info.completeBaseName();
    const QString suffix = form == CounterForm::BeforeFirstSuffix ? info.completeSuffix() : info.suffix();
    // There is no upper bound: the loop ends only when isTaken accepts a candidate, so a rule that
    // refuses every name would never return.
    for (int n = 1;; ++n) {
        const QString candidate = form == CounterForm::Whole
                                      ? path + QLatin1Char('(') + QString::number(n) + QLatin1Char(')')
                                      : inParentOf(path, counted(base, n, suffix));
        if (!isTaken(candidate))
            return candidate;
    }
}

bool nameTakenOnDisk(const QString &path) { return taken(path); }

QString uniqueName(const QString &path) { return freeVariant(path, CounterForm::Whole, taken); }

QString uniqueNameFrom(const QString &path, int *counter)
{
    // Without a counter the search starts at 1, so the bare path is never the result.
    int dummy = 1;
    int &c = counter ? *counter : dummy;
    auto withCounter = [&path](int n) {
        return path + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
    };
    QString candidate = c > 0 ? withCounter(c) : path;
    // From 0 the candidates are path, path(0), path(1). From 1 with d(1) taken, d(1) is asked
    // twice, then d(2) is returned and the counter stands at 3. When the first candidate is free
    // the counter stays as it was.
    while (taken(candidate)) {
        candidate = withCounter(c);
        ++c;
    }
    return candidate;
}

QString lastPathComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString lastPathComponent2(const QString &path) { return lastPathComponent(path); }

QString lastPathComponent3(const QString &path) { return lastPathComponent(path); }

QString pathCompleteBaseName(const QString &path)
{
    return QFileInfo(lastPathComponent(path)).completeBaseName();
}

QString parentPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a" and "a" both give an empty text; a caller that must tell them apart has to look for the
    // "/" itself, as inParentOf does.
    return slash < 0 ? QString() : path.left(slash);
}

QString prependToFileName(const QString &path, const QString &prefix)
{
    return withLastPiece(path, [&prefix](const QString &last) { return prefix + last; });
}

QString replaceFileName(const QString &path, const QString &newName)
{
    return withLastPiece(path, [&newName](const QString &) { return newName; });
}

QString appendToBaseName(const QString &path, const QString &text)
{
    // The result depends on the disk: with text "_x", "d.v" becomes "d.v_x" when it is an existing
    // folder, otherwise "d_x.v".
    if (isDir(path))
        return path + text;
    return withLastPiece(path, [&text](const QString &last) {
        QStringList parts = last.split(QLatin1Char('.'));
        if (parts.size() < 2)
            return last + text;
        // The piece before the last dot gets the text: a.tar.gz with "_x" becomes a.tar_x.gz.
        parts[parts.size() - 2] += text;
        return parts.join(QLatin1Char('.'));
    });
}

QString uniqueFileNameInDir(const QString &path)
{
    return freeVariant(path, CounterForm::BeforeLastSuffix, taken);
}

bool renameFileUnique(const QString &oldPath, QString &newPath)
{
    // An existing file at oldPath counts as taken too, so passing the same path twice moves the
    // file to a counted name.
    newPath = freeVariant(newPath, CounterForm::BeforeFirstSuffix, taken);
    if (oldPath.isEmpty() || newPath.isEmpty())
        return false;
    return moveFile(oldPath, newPath);
}

QString suffixLower(const QString &path)
{
    // QFileInfo::suffix without a file-info object: a walk asks it of every
    // file it lists.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot before the last "/" belongs to a folder name: "a.b/c" has no suffix.
    if (dot < 0 || dot < path.lastIndexOf(QLatin1Char('/')))
        return QString();
    return path.mid(dot + 1).toLower();
}

bool hasSuffix(const QString &path, const QString &suffix) { return suffixLower(path) == suffix; }

bool isImageFile(const QString &path)
{
    static const QStringList images = {
        QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("pbm"), QStringLiteral("pgm"), QStringLiteral("tiff"),
        QStringLiteral("xbm"), QStringLiteral("xpm")};
    // Decided by the name alone, in either case of letters; the file is not opened.
    return images.contains(suffixLower(path));
}

bool isPlainName(const QString &name)
{
    // The trimmed text is used to refuse blank names and dots padded with spaces, such as " .. ";
    // the name itself is not changed for the caller.
    const QString t = name.trimmed();
    return !t.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0))
           && t != QLatin1String(".") && t != QLatin1String("..");
}

bool relativeParts(const QString &name, bool backslashSeparates, QStringList *parts, bool *clean)
{
    // Cleared first, but a ".." further on returns false with the earlier parts already appended,
    // so parts may be used only after true.
    parts->clear();
    if (clean)
        *clean = false;
    if (name.isEmpty() || name.contains(QChar(0)))
        return false;
    QString n = name;
    if (backslashSeparates)
        n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tested after the replacement, so that with backslashSeparates a leading "\" counts as
    // absolute too.
    if (n.startsWith(QLatin1Char('/')))
        return false;
    // A final "/" leaves an empty last piece, which is not counted: "a/b/" splits into three
    // pieces, two are looked at, and the name is clean.
    const bool folder = n.endsWith(QLatin1Char('/'));
    const QStringList all = n.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < all.size() - (folder ? 1 : 0); ++i) {
        const QString &part = all.at(i);
        if (part == QLatin1String(".."))
            return false;
        if (!part.isEmpty() && part != QLatin1String("."))
            parts->append(part);
    }
    // "a//b" keeps 2 of 3 pieces, so it is valid but not clean.
    if (clean)
        *clean = parts->size() == all.size() - (folder ? 1 : 0);
    return true;
}

bool isNameInside(const QString &name)
{
    QStringList parts;
    // "." passes relativeParts but leaves no parts: it names the folder itself and is refused
    // here.
    return relativeParts(name, true, &parts) && !parts.isEmpty();
}

QString pathInsideItem(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    // Stricter than relativeParts: empty and "." parts are refused instead of dropped, so "a//b"
    // and "a/" give an empty text.
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (!isPlainName(part))
            return QString();
    }
    QString base = QDir::cleanPath(folder);
    // The final "/" makes the prefix test below compare whole components: "/data/item2" does not
    // start with "/data/item/". The root already ends in one.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString path = QDir::cleanPath(base + name);
    if (!path.startsWith(base) || path.size() == base.size())
        return QString();
    return path;
}
