/*
 * Builds the list of dust entries to erase and the texts shown about it. collect reads the ledger
 * first, then walks the dust folders and sorts each entry into erased, kept or skipped; the text
 * methods only read the lists it filled. Folders and files are gathered apart and joined at the
 * end, so erased has the same order as folders followed by files. ownAtEnd is separate: it takes
 * the ledger's entries directly and scans no folder.
 */
#include "mainwindow/DustboxPlan.h"

#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

DustboxPlan DustboxPlan::collect()
{
    DustboxPlan plan;
    QHash<QString, DustLedger::Checked> own;
    // Keyed by path, so the walk below can tell this run's entries from others and reuse their
    // recorded stamps.
    for (const DustLedger::Checked &c : DustLedger::ownChecked())
        own.insert(c.path, c);
    QSet<QString> keptOwn;
    for (const DustLedger::Kept &k : DustLedger::keptEntries()) {
        plan.keptOwn.append(k);
        keptOwn.insert(k.path);
    }
    QList<DustLedger::Checked> files;
    const QString dust = IniMng::getString(DUST_PATH);
    // An empty setting is shown as a pair of quotes, since a blank line would tell the user
    // nothing.
    if (isRefusedProgramDir(dust))
        plan.refused.append(dust.isEmpty() ? QStringLiteral("\"\"") : dust);
    for (const QString &dir : dustDirList()) {
        // Without the marker the folder is not even listed, so none of its entries can reach
        // erased.
        if (!isMarkedProgramDir(dir)) {
            plan.refused.append(dir);
            continue;
        }
        const DustLedger::OtherRuns others = DustLedger::otherRunsIn(dir);
        if (others.inUse)
            plan.shared.append(dir);
        for (const QString &entry : programDirEntries(dir)) {
            // Tested before the other runs' claims, so such an entry is not also counted in kept.
            if (keptOwn.contains(entry))
                continue; // listed in keptOwn
            // An entry this run put there is its own to erase, whatever
            // another run's journal says of a name it once had there.
            const auto mine = own.constFind(entry);
            // With others.everything set, each entry here that is not this run's own stays,
            // whether or not it is named in others.entries.
            if ((others.everything || others.entries.contains(entry)) && mine == own.cend()) {
                ++plan.kept;
                continue;
            }
            DustLedger::Checked c;
            if (mine != own.cend())
                c = *mine;
            else if (!Platform::stampTree(entry, &c.stamps))
                continue; // gone meanwhile
            c.path = entry;
            if (Platform::isRealDir(entry)) {
                plan.folders.append(entry);
                plan.erased.append(c);
            } else {
                plan.files.append(entry);
                files.append(c);
            }
        }
    }
    // Files wait in their own list until all folders are walked; appending them inside the loop
    // would mix them with the folders of the next dust folder.
    plan.erased += files;
    return plan;
}

QList<DustLedger::Checked> DustboxPlan::ownAtEnd()
{
    QList<DustLedger::Checked> out;
    // Drops entries whose parent folder does not carry the marker, the same condition collect sets
    // for a folder.
    for (const DustLedger::Checked &c : DustLedger::ownChecked())
        if (isMarkedProgramDir(parentPath(c.path)))
            out.append(c);
    return out;
}

QString DustboxPlan::question() const
{
    QString text = tr("Delete follow path, OK ?");
    const QStringList all = folders + files;
    for (int i = 0; i < all.size() && i < 3; ++i)
        text += QLatin1Char('\n') + all.at(i);
    // The number is the total, not the remainder: with 5 entries, three are named and the line
    // says 5.
    if (all.size() > 3)
        text += tr("\n... and more (%1 dirs)").arg(all.size());
    if (!shared.isEmpty())
        text += QLatin1Char('\n') + sharedText();
    if (!keptOwn.isEmpty())
        text += QLatin1Char('\n') + keptText();
    return text;
}

QString DustboxPlan::keptText() const
{
    QStringList lines;
    for (const DustLedger::Kept &k : keptOwn) {
        switch (k.why) {
        case DustLedger::Kept::Why::Changed:
            lines.append(tr("Kept: %1 changed after its check.").arg(k.path));
            break;
        case DustLedger::Kept::Why::Arrived:
            lines.append(tr("Kept: something arrived in %1 after its check.").arg(k.path));
            break;
        case DustLedger::Kept::Why::InUse:
            lines.append(tr("Kept: another program had a file of %1 open for writing.").arg(k.path));
            break;
        case DustLedger::Kept::Why::NotRemoved:
            lines.append(tr("Kept: part of %1 could not be removed.").arg(k.path));
            break;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString DustboxPlan::sharedText() const
{
    QStringList lines;
    for (const QString &dir : shared)
        lines.append(tr("Another running Kivo uses %1: its entries there are left alone.").arg(dir));
    return lines.join(QLatin1Char('\n'));
}

QString DustboxPlan::failureText(const QStringList &failures, const QString &base)
{
    QStringList shown;
    for (int i = 0; i < failures.size() && i < 3; ++i)
        shown.append(base.isEmpty() ? failures.at(i) : QDir(base).relativeFilePath(failures.at(i)));
    // Four failures give three paths and this line, which carries no count.
    if (failures.size() > 3)
        shown.append(tr("... and more"));
    return tr("Failed to Delete Path") + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
}
