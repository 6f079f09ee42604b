#include "mainwindow/DustboxPlan.h"

#include "app/AuxDust.h"
#include "app/AuxPath.h"
#include "app/DustLedger.h"
#include "app/IniMng.h"
#include "app/ProgramDir.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

DustboxPlan DustboxPlan::collect()
{
    DustboxPlan plan;
    const QStringList own = DustLedger::ownEntries();
    const QString dust = IniMng::getString(DUST_PATH);
    if (isRefusedProgramDir(dust))
        plan.refused.append(dust.isEmpty() ? QStringLiteral("\"\"") : dust);
    for (const QString &dir : dustDirList()) {
        if (!isMarkedProgramDir(dir)) {
            plan.refused.append(dir);
            continue;
        }
        const DustLedger::OtherRuns others = DustLedger::otherRunsIn(dir);
        if (others.inUse)
            plan.shared.append(dir);
        QStringList files;
        for (const QString &entry : programDirEntries(dir)) {
            // An entry this run put there is its own to erase, whatever
            // another run's journal says of a name it once had there.
            if ((others.everything || others.entries.contains(entry)) && !own.contains(entry))
                ++plan.kept;
            else if (Platform::isRealDir(entry))
                plan.folders.append(entry);
            else
                files.append(entry);
        }
        plan.files += files;
    }
    return plan;
}

QStringList DustboxPlan::ownAtEnd()
{
    QStringList out;
    for (const QString &entry : DustLedger::ownEntries())
        if (isMarkedProgramDir(parentPath(entry)))
            out.append(entry);
    return out;
}

QString DustboxPlan::question() const
{
    QString text = tr("Delete follow path, OK ?");
    const QStringList all = folders + files;
    for (int i = 0; i < all.size() && i < 3; ++i)
        text += QLatin1Char('\n') + all.at(i);
    if (all.size() > 3)
        text += tr("\n... and more (%1 dirs)").arg(all.size());
    if (!shared.isEmpty())
        text += QLatin1Char('\n') + sharedText();
    return text;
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
    if (failures.size() > 3)
        shown.append(tr("... and more"));
    return tr("Failed to Delete Path") + QLatin1Char('\n') + shown.join(QLatin1Char('\n'));
}
