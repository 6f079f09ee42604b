// The category file: reading it, the load command with the move-to and
// group folders it makes, and opening it in a text editor.
#include "category/FrmDirCategoryBase.h"

#include "app/IniMng.h"
#include "platform/Desktop.h"

#include <QDir>
#include <QFile>

namespace {

// The load command lists at most this many group folders it failed to make.
constexpr int kListedGroupFailures = 3;

} // namespace

bool FrmDirCategoryBase::loadCategoryFile(QString path)
{
    const bool ok = readCategoryFile(path, &table);
    strDirTo = table.strDirTo;
    if (!strDirTo.isEmpty())
        ui.editTargetDPathTo->setText(strDirTo);
    return ok;
}

void FrmDirCategoryBase::slotLoadCategoryFile()
{
    if (isWorking())
        return;
    const QString answer = prompts.askOpenFile(this, tr("Category File"), strCtgFile,
                                               tr("CategoryFile (*.ctg);;All (*.*)"));
    if (answer.isEmpty() || !QFile::exists(answer))
        return;
    loadCategoryFile(answer);
    updateAlwaysDataInfo();
    if (!table.refusedLines.isEmpty()) {
        // A group must name a folder inside the move-to folder.
        prompts.inform(this, tr("Refused Category Lines"),
                       tr("These lines name a group outside the move-to folder and are not used:\n")
                           + table.refusedLines.join(QLatin1Char('\n')));
    }
    bool haveDirTo = QFileInfo(strDirTo).isDir();
    // The file may come from someone else: its move-to folder is shown
    // before it is made.
    if (!haveDirTo
        && (strDirTo.isEmpty()
            || prompts.confirm(this, tr("Make Dir"), tr("Make the move-to folder ?\n%1").arg(strDirTo)))) {
        haveDirTo = QDir().mkpath(strDirTo);
        if (!haveDirTo)
            prompts.inform(this, tr("Failed Make Dir"),
                           tr("Failed Make Dir which target dir move to it.\nExe context menu,  \"Change To BaseDir\""));
    }
    if (haveDirTo) {
        QStringList failed;
        for (const QString &group : std::as_const(table.slGroupList)) {
            const QString folder = strDirTo + QLatin1Char('/') + group;
            if (!QFile::exists(folder) && !QDir(strDirTo).mkdir(group) && failed.size() <= kListedGroupFailures)
                failed.append(group);
        }
        if (!failed.isEmpty()) {
            if (failed.size() > kListedGroupFailures) {
                failed.removeLast();
                failed.append(QStringLiteral(" ... and more"));
            }
            prompts.inform(this, tr("Failed Make SubDir"), tr("Failed Make Dir,\n") + failed.join(QLatin1Char('\n')));
        }
    }
    strCtgFile = answer;
    ui.editCategoryFPath->setText(strCtgFile);
    IniMng::instance()->setString(FRM_DIRCATE_CTFILE, strCtgFile);
    if (!mDirTo.isEmpty())
        categorize();
}

void FrmDirCategoryBase::slotEditCategoryFile()
{
    if (strCtgFile.isEmpty() || !QFile::exists(strCtgFile))
        return;
    // The desktop's text editor, started without a shell; the file is not
    // read again afterwards (the user loads it).
    if (!Platform::openLocalPath(strCtgFile))
        prompts.inform(this, tr("Edit Category File"), tr("No program opened %1").arg(strCtgFile));
}
