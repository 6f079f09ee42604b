#include "views/GroupConversion.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxZip.h"
#include "app/DustLedger.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QFileInfo>

#include <quazip.h>

namespace {

std::function<void(const GroupConversion &, const QString &)> g_sourceDustHook;

// The first member name of the archive that would not stay inside a folder
// it is unpacked into: absolute or drive names, a ".." component ("\\"
// counts as a separator). False when the archive cannot be listed.
bool memberNamesStayInside(const QString &archive, QString *first)
{
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    const QStringList names = zip.getFileNameList();
    const bool listed = zip.getZipError() == UNZ_OK;
    zip.close();
    if (!listed)
        return false;
    for (const QString &original : names) {
        QString name = original;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':'))
            || name.split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
            *first = original;
            return false;
        }
    }
    return true;
}

} // namespace

void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read)
{
    c->bDone = false;
    c->strTarget.clear();
    c->problem = ZipProblem();
    QString target;
    bool made;
    if (c->bToZip) {
        made = testCreate(c->strSource, &target, &c->problem);
    } else {
        QString outside;
        if (!memberNamesStayInside(c->strSource, &outside)) {
            c->problem.kind = outside.isEmpty() ? ZipProblem::Kind::Unreadable : ZipProblem::Kind::MemberLeftOut;
            c->problem.strEntry = outside.isEmpty() ? c->strSource : outside;
            return; // refused before anything is written
        }
        // A member is read into the new folder at most as far as it states
        // and never past the bound of a member: a bomb fails the unpacking.
        ZipLimits limits = ZipLimits::forExtracting();
        limits.maxEntryBytes = qMin(limits.maxEntryBytes, kZipMemberMaxBytes);
        made = extractZip(c->strSource, &target, true, nullptr, limits, &c->problem);
    }
    if (!made)
        return; // nothing of it is left
    c->strTarget = target;
    const QStringList images = c->bToZip ? QStringList() : fileListFiltered(c->strTarget, true);
    if (!read(c->strTarget, images)) {
        removeConversionTarget(*c);
        c->strTarget.clear();
        return;
    }
    c->bDone = true;
}

bool moveConvertedSourceToDust(GroupConversion *c)
{
    c->strKept.clear();
    if (g_sourceDustHook)
        g_sourceDustHook(*c, QString());
    // Gone meanwhile: the new form holds all that was checked, and nothing
    // else of it is left to keep.
    if (!Platform::existsNoFollow(c->strSource))
        return true;
    QString dust = dustPathFor(c->strSource);
    if (dust.isEmpty() || !makeDustParent(dust) || !moveToUnique(c->strSource, dust))
        return false; // it stays where it was
    if (g_sourceDustHook)
        g_sourceDustHook(*c, dust);
    // What moved is what the close would erase: it must be what was checked.
    if (c->bToZip ? sameFiles(c->strTarget, dust) : sameFiles(dust, c->strTarget))
        return true;
    QString back = c->strSource;
    if (moveToUnique(dust, back)) {
        c->strKept = back;
    } else {
        DustLedger::disown(dust);
        c->strKept = dust;
    }
    return false;
}

void setSourceDustHook(const std::function<void(const GroupConversion &, const QString &)> &hook)
{
    g_sourceDustHook = hook;
}

bool removeConversionTarget(const GroupConversion &c)
{
    if (c.strTarget.isEmpty() || c.strTarget == c.strSource)
        return true;
    if (c.bToZip)
        return !QFileInfo::exists(c.strTarget) || QFile::remove(c.strTarget);
    return removeDirRecursive(c.strTarget);
}

const char *conversionProblemText(ZipProblem::Kind kind)
{
    switch (kind) {
    case ZipProblem::Kind::None: return nullptr;
    case ZipProblem::Kind::NameNotUtf8: return "cannot pack %1: its name is not valid UTF-8";
    case ZipProblem::Kind::NameNotStorable: return "cannot pack %1: an archive takes \"\\\" in a name for a folder";
    case ZipProblem::Kind::Link: return "cannot pack %1: it is a link";
    case ZipProblem::Kind::Special: return "cannot pack %1: it is no regular file";
    case ZipProblem::Kind::Unreadable: return "cannot read %1";
    case ZipProblem::Kind::MemberLeftOut: return "cannot unpack %1: its name leaves the folder, or it is a link";
    case ZipProblem::Kind::MemberTooLarge: return "cannot unpack %1: it is too large";
    case ZipProblem::Kind::NameLossy: return "cannot unpack %1: its name is not valid UTF-8, unpacking would change it";
    case ZipProblem::Kind::NameTwice: return "cannot unpack %1: two members have that name";
    case ZipProblem::Kind::Damaged: return "cannot unpack %1: it is damaged or not of its stated size";
    case ZipProblem::Kind::WriteFailed: return "cannot write %1: the disk is full or refuses it";
    case ZipProblem::Kind::Changed: return "cannot convert %1: it changed meanwhile, or its new form does not read back the same";
    case ZipProblem::Kind::NameTaken: return "cannot convert into %1: the name is taken";
    }
    return nullptr;
}

const char *sourceChangedText(const GroupConversion &c)
{
    if (c.strKept.isEmpty())
        return nullptr;
    return c.strKept == c.strSource ? "conversion not finished: %1 changed after its check"
                                    : "conversion not finished: %1 changed after its check; it is kept at %2";
}
