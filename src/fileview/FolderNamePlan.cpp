/*
 * Computes the path a rename or move button asks for and returns it as a plan; nothing is renamed
 * here. FolderSide::of splits a path once, and the plan functions build a new last component from
 * the parts. Most go through planComponent, which checks the component with nameRefusal and then
 * has freePathFor settle the path.
 */
#include "fileview/FolderNamePlan.h"

#include "app/AuxPath.h"

#include <QCoreApplication>

QString nameRefusal(const QString &name)
{
    // The limit counts UTF-8 bytes, not characters: 100 characters of three bytes each are
    // refused.
    if (isPlainName(name) && !name.contains(QLatin1Char('\\')) && name.toUtf8().size() <= 255)
        return QString();
    return QCoreApplication::translate("FolderNamePlan", "Not a usable name: \"%1\"").arg(name);
}

namespace {

// parent + "/" + component, made free, unless the component is refused.
FolderPlan planComponent(const FolderSide &side, const QString &component)
{
    // Checks the joined name, as two parts of 200 bytes pass alone but not together.
    const QString why = nameRefusal(component);
    if (!why.isEmpty())
        return FolderPlan::refused(why);
    return FolderPlan::request(freePathFor(side, side.strParentPath + QLatin1Char('/') + component));
}

// appendToBaseName keeps the suffix of an archive and the dots of a folder.
FolderPlan planAppended(const FolderSide &side, const QString &name)
{
    // name is checked by itself first; a slash in it would be cut away by lastPathComponent below
    // and escape the second check.
    const QString why = nameRefusal(name);
    if (!why.isEmpty())
        return FolderPlan::refused(why);
    const QString path = appendToBaseName(side.strPath, QLatin1Char('_') + name);
    return planComponent(side, lastPathComponent(path));
}

} // namespace

FolderSide FolderSide::of(const QString &path, bool archive)
{
    FolderSide s;
    s.strPath = path;
    // "/data/a/b" gives own name "b" and parent name "a". A trailing slash would leave the own
    // name empty.
    const QStringList parts = path.split(QLatin1Char('/'));
    s.strOwnName = parts.last();
    s.strParentName = parts.size() > 1 ? parts.at(parts.size() - 2) : QString();
    s.strParentPath = parentPath(path);
    s.bArchive = archive;
    return s;
}

QString typedName(const QString &fieldText, const QString &rawName)
{
    return fieldText == rawName ? rawName : fieldText.trimmed();
}

QString nameForOtherSide(const FolderSide &side, const QString &name)
{
    return isDir(side.strPath) ? name : pathCompleteBaseName(name);
}

QString freePathFor(const FolderSide &side, const QString &path)
{
    if (isDir(side.strPath))
        return uniqueName(path);
    if (hasSuffix(side.strPath, QStringLiteral("zip")))
        return uniqueFileNameInDir(path);
    return path;
}

FolderPlan planParentAtStart(const FolderSide &side)
{
    // Checked alone, because joining would hide an empty parent name behind a usable "_own".
    const QString why = nameRefusal(side.strParentName);
    if (!why.isEmpty())
        return FolderPlan::refused(why);
    return planComponent(side, side.strParentName + QLatin1Char('_') + side.strOwnName);
}

FolderPlan planSetParentName(const FolderSide &side)
{
    return planComponent(side, side.strParentName);
}

FolderPlan planParentAtEnd(const FolderSide &side) { return planAppended(side, side.strParentName); }

FolderPlan planOtherNameAtStart(const FolderSide &side, const QString &otherName)
{
    const QString why = nameRefusal(otherName);
    if (!why.isEmpty())
        return FolderPlan::refused(why);
    return planComponent(side, otherName + QLatin1Char('_') + side.strOwnName);
}

FolderPlan planOtherNameAtEnd(const FolderSide &side, const QString &otherName)
{
    return planAppended(side, otherName);
}

FolderPlan planApply(const FolderSide &side, const QString &typed)
{
    if (typed == side.strOwnName)
        return FolderPlan::nothing();
    QString name = typed;
    if (hasSuffix(side.strPath, QStringLiteral("zip")) && !hasSuffix(name, QStringLiteral("zip")))
        name += QLatin1Char('.') + suffixLower(side.strPath);
    // Compared again after the suffix was added: typing "a" for "a.zip" is no change, and
    // freePathFor would find the path occupied by the item itself.
    if (name == side.strOwnName)
        return FolderPlan::nothing();
    return planComponent(side, name);
}

FolderPlan planMoveNextTo(const FolderSide &side, const FolderSide &other)
{
    if (side.strParentPath == other.strParentPath)
        return FolderPlan::nothing();
    // The new parent may already hold an item of this name, so the path goes through freePathFor.
    return FolderPlan::request(
        freePathFor(side, other.strParentPath + QLatin1Char('/') + side.strOwnName));
}

bool planSwap(const FolderSide &a, const FolderSide &b, QString *newA, QString *newB, QString *reason)
{
    // Both names are checked before an output is written, so a refusal leaves newA and newB as
    // they were. "/x/a" and "/y/b" become "/x/b" and "/y/a".
    for (const QString &name : {a.strOwnName, b.strOwnName}) {
        const QString why = nameRefusal(name);
        if (!why.isEmpty()) {
            *reason = why;
            return false;
        }
    }
    *newA = a.strParentPath + QLatin1Char('/') + b.strOwnName;
    *newB = b.strParentPath + QLatin1Char('/') + a.strOwnName;
    return true;
}
