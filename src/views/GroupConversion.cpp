#include "views/GroupConversion.h"

#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxZip.h"
#include "app/DustLedger.h"
#include "core/ItemReader.h"
#include "platform/FileSystem.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

std::function<void(const GroupConversion &, const QString &)> g_sourceDustHook;

// The stamps the move of a source into the dust gives its look there.
struct MoveStamps {
    Platform::TreeStamps leaving; // the source just before it moved
    Platform::TreeStamps landed;  // its top just after it arrived
    Platform::TreeStamps copied;  // across file systems: as the move read it
};

// Whether what arrived in the dust at dust (stamped there as arrived) is
// the source as it was checked. A rename keeps every inode: each entry's
// stamp must be the checked one, the top's as it left, and the top as it
// landed (the rename set its change time). A copy across file systems was
// read back against its source by the move, which then took each source
// entry away only as it had read it: the stamps it read must be the checked
// ones. The bytes are compared as well where a stamp cannot tell.
bool arrivedAsChecked(const GroupConversion &c, const MoveStamps &move, const QString &dust,
                      Platform::TreeStamps *arrived)
{
    if (!Platform::stampTree(dust, arrived))
        return false;
    const Platform::TreeStamps &checked = c.checked;
    if (!checked.isEmpty()) {
        Platform::TreeStamps top;
        const bool same = move.copied.isEmpty()
            ? Platform::sameStamps(checked, move.leaving, false) && Platform::sameStamps(checked, *arrived, true)
                  && Platform::stampTree(dust, &top, false) && Platform::sameStamps(move.landed, top, false)
            : Platform::sameStamps(checked, move.copied, false)
                  && arrived->entries.size() == checked.entries.size();
        if (!same)
            return false;
        if (!checked.racy())
            return true;
    }
    return c.bToZip ? sameFiles(c.strTarget, dust) : sameFiles(dust, c.strTarget);
}

// Where the erase of the source in the dust can take no lease, its bytes
// are compared with the new form once, before the first of them goes (the
// comparison is of the whole, which the first removal breaks).
Platform::CheckedBytes checkedBytes(const GroupConversion &c, const QString &dust)
{
    const QString target = c.strTarget;
    const bool toZip = c.bToZip;
    auto same = std::make_shared<int>(-1);
    return [=](const QString &, int) {
        if (*same < 0)
            *same = (toZip ? sameFiles(target, dust) : sameFiles(dust, target)) ? 1 : 0;
        return *same == 1;
    };
}

} // namespace

void convertGroupOnDisk(GroupConversion *c, const GroupContentReader &read)
{
    c->bDone = false;
    c->strTarget.clear();
    c->problem = ZipProblem();
    // Before anything is read: a change after this shows in its stamps.
    Platform::stampTree(c->strSource, &c->checked);
    QString target;
    bool made;
    if (c->bToZip) {
        made = testCreate(c->strSource, &target, &c->problem, c->placeTaken);
    } else {
        // The unpacking into a folder of its own refuses, before anything is
        // written, an archive with a member the name rule passes over. A
        // member is read into the new folder at most as far as it states
        // and never past the bound of a member: a bomb fails the unpacking.
        ZipLimits limits = ZipLimits::forExtracting();
        limits.maxEntryBytes = qMin(limits.maxEntryBytes, kZipMemberMaxBytes);
        made = extractZip(c->strSource, &target, true, nullptr, limits, &c->problem, c->placeTaken);
    }
    if (!made)
        return; // nothing of it is left
    c->strTarget = target;
    // Read back as a search lists it, so that it samples the same members.
    const QStringList images = c->bToZip ? QStringList() : ItemReader::folderFiles(c->strTarget);
    if (!read(c->strTarget, images)) {
        if (c->problem.kind == ZipProblem::Kind::None)
            c->problem = {ZipProblem::Kind::NoPicture, c->strTarget};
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
    // The source as it leaves, its top with the change time the rename is
    // about to set.
    Platform::TreeStamps leaving;
    Platform::stampTree(c->strSource, &leaving);
    QString dust = dustPathFor(c->strSource);
    clearMoveFailure();
    if (dust.isEmpty() || !makeDustParent(dust) || !moveToUnique(c->strSource, dust)) {
        const QString why = lastMoveFailure();
        c->problem = {ZipProblem::Kind::NotIntoDust,
                      why.isEmpty() ? QCoreApplication::translate("MoveFailure", "no dust folder can take %1")
                                          .arg(c->strSource)
                                    : why};
        return false; // it stays where it was
    }
    const Platform::TreeStamps copied = Platform::lastMoveStamps();
    // The top as it landed, its change time set by the rename.
    Platform::TreeStamps landed;
    Platform::stampTree(dust, &landed, false);
    if (g_sourceDustHook)
        g_sourceDustHook(*c, dust);
    // What moved is what the close would erase: it must be what was checked.
    Platform::TreeStamps arrived;
    if (arrivedAsChecked(*c, {leaving, landed, copied}, dust, &arrived)) {
        DustLedger::noteChecked(dust, arrived, checkedBytes(*c, dust));
        return true;
    }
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
    case ZipProblem::Kind::NameClash: return "cannot unpack %1: the name is both a file and a folder in it";
    case ZipProblem::Kind::Encrypted: return "cannot unpack %1: it is encrypted";
    case ZipProblem::Kind::NotIntoDust: return "the source cannot go into the dust: %1";
    case ZipProblem::Kind::Empty: return "cannot pack %1: it holds nothing";
    case ZipProblem::Kind::NoPicture: return "cannot convert %1: it holds no picture, so it makes no group";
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
