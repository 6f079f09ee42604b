/*
 * Tests paths on a worker while the GUI thread sorts the outcomes into kept and gone, with
 * nChecked marking how far the flags may be read.
 */
#include "views/ReTargetCheck.h"

#include <QFileInfo>

#include <utility>

ReTargetCheck::ReTargetCheck(QList<Node *> items, QStringList paths)
    : lItems(std::move(items)), lPaths(std::move(paths)), vExists(size_t(lItems.size()), 1)
{
}

void ReTargetCheck::run(const std::atomic_bool &stop)
{
    const int n = int(qMin(lItems.size(), lPaths.size()));
    for (int i = 0; i < n && !stop; ++i) {
        vExists[size_t(i)] = QFileInfo::exists(lPaths.at(i)) ? 1 : 0;
        // Release pairs with the acquire in takeChecked: a flag is written before the count covers
        // it.
        nChecked.storeRelease(i + 1);
    }
    lPaths = QStringList();
}

void ReTargetCheck::takeChecked()
{
    const qsizetype checked = nChecked.loadAcquire();
    for (; nTaken < checked; ++nTaken) {
        if (vExists[size_t(nTaken)])
            ++nKept;
        else
            lGone.append(lItems.at(nTaken));
    }
}
