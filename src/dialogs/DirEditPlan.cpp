#include "dialogs/DirEditPlan.h"

#include "app/AuxPath.h"

#include <QDir>
#include <QFileInfo>

namespace DirEditPlan {

QStringList shownComponents(const QString &path, const QString &basePath)
{
    QString shown = path;
    if (!basePath.isEmpty() && QFileInfo::exists(basePath)) {
        shown = QDir(basePath).relativeFilePath(path);
        // The relative form drops a closing "/", whose empty last part the
        // tree and the name field show.
        if (path.endsWith(QLatin1Char('/')) && !shown.endsWith(QLatin1Char('/')))
            shown += QLatin1Char('/');
    }
    return shown.split(QLatin1Char('/'), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

Plan plan(const QString &editPath, Action action, const QString &text)
{
    const qsizetype cut = editPath.lastIndexOf(QLatin1Char('/')) + 1;
    const QString head = editPath.left(cut); // the parent with its "/", or ""
    const QString leaf = editPath.mid(cut);
    QString name;
    switch (action) {
    case Action::AddStart:
        name = text + QLatin1Char('_') + leaf;
        break;
    case Action::Set:
        name = text;
        break;
    case Action::AddEnd:
        name = leaf + QLatin1Char('_') + text;
        break;
    case Action::Apply:
        name = text;
        break;
    }
    const QString newPath = head + name;
    Plan p;
    if (newPath == editPath)
        return p;
    // A "/" or ".." in a component or in the typed text would move the folder
    // elsewhere, an empty name would make it "parent/(1)".
    if (!isPlainName(leaf) || !isPlainName(name) || (action != Action::Apply && !isPlainName(text))) {
        p.kind = Plan::Refused;
        p.strName = action == Action::Apply ? text : name;
        return p;
    }
    p.kind = Plan::Rename;
    p.strNewPath = uniqueName(newPath);
    return p;
}

} // namespace DirEditPlan
