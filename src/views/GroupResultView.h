#pragma once
// What the result views of the two group modes share (byte groups BG and
// local-feature groups OpenCVG), whatever the family below them: an item is
// a folder of images or a zip archive. Beside every folder view they order
// counted copies of an archive after the archive (the copy-name rule), show
// an archive's first image entry as its thumbnail, keep an archive's ".zip"
// in a typed name, and convert folders into archives and back ("Zip ...").
//
// Base is the family's folder view (FolderResultView of BinResultView or of
// the histogram view), GroupData the mode's collection, GroupNode its item
// class (with bIsDir). A view says how a converted group is read
// (readConvertedGroup, on a worker).
//
// The conversion: the questions are asked first (each form once, Cancel
// ends), with the view busy but no lock held; then each item's disk step runs
// on a worker as one step of the view (ModeResultWork.cpp). The source goes
// into the dust folder only after the new archive or folder was verified and
// read, and leaves the collection only when what arrived in the dust is what
// the new one holds (GroupConversion.h); the new group takes the old one's
// id and level and is paired with its candidates on a worker too (new
// pairs, default level), whose rows come when they are made. The menus are
// locked and the status bar shows the step until the last item is paired. A
// failed item is left as it was, and the step ends with a message naming
// how many failed (and why the first did).
#include "app/AuxPath.h"
#include "tableview/ThreadFrmImage.h"
#include "views/GroupConversion.h"
#include "core/Data.h"
#include "core/ItemPlace.h"
#include "core/Node.h"
#include "views/PairRules.h"
#include "views/PairTableModel.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QSet>

#include <algorithm>
#include <memory>

// The copy-name rule after the plain order by path (comp 1) or name (comp
// 2): the pattern of one side (".zip" read as "(*).zip", Qt 4 wildcards)
// matched against the other exchanges the sides once more.
bool groupCopyNameSwap(const PairFilterSettings &f, const PairSide &a, const PairSide &b);

template <class Base, class GroupData, class GroupNode>
class GroupResultView : public Base
{
public:
    GroupData *groupData() const { return static_cast<GroupData *>(this->modeData()); }

    static bool copyNameSwap(const PairFilterSettings &f, const PairSide &a, const PairSide &b)
    {
        return groupCopyNameSwap(f, a, b);
    }

    // Converts each selected folder into a zip archive and each archive into
    // a folder.
    void slotPopupFileZip() override
    {
        if (this->refusedAsBusy(true))
            return;
        this->flushPendingRows();
        const QList<Node *> items = this->selectedNodes();
        bool askedZip = false, askedUnzip = false;
        QList<Node *> chosen;
        for (Node *item : items) {
            if (!groupData()->holdsNode(item, 0))
                continue;
            GroupNode copy;
            groupData()->copyNode(item, &copy);
            bool &asked = copy.bIsDir ? askedZip : askedUnzip;
            if (!asked) {
                if (!confirmConversion(copy.bIsDir))
                    break;
                asked = true;
            }
            chosen << item;
        }
        if (chosen.isEmpty())
            return;
        this->beginWork(true);
        // Shown as running, as a search is, until the last item is paired.
        emit this->sig_StatusProgressStart(this->binText("Zip/UnZip %1 item(s)...").arg(chosen.size()));
        emit this->sig_StatusProgressRange(0, 0);
        convertNext(chosen, 0);
    }

protected:
    using Base::Base;

    bool swapNewRow(const PairFilterSettings &f, const PairSide &a, const PairSide &b) const override
    {
        return copyNameSwap(f, a, b);
    }
    // An archive asks the loader for its first image entry.
    void requestThumbnail(ThreadFrmImage *loader, const PairRow &row, int side) override
    {
        if (!QFileInfo::exists(row.strPath[side]) || !groupData()->holdsNode(row.pNode[side], 0))
            return;
        GroupNode copy;
        groupData()->copyNode(row.pNode[side], &copy);
        if (copy.bIsDir)
            Base::requestThumbnail(loader, row, side);
        else
            loader->addZipEntry(copy.strPath, QString()); // answered under path + "/dummy"
    }
    // An archive keeps its ".zip" when the typed name has none; by the
    // path's suffix, not by what the item is: a folder named x.zip keeps its
    // suffix too.
    QString typedItemPath(const QString &oldPath, const QString &name) const override
    {
        QString path = Base::typedItemPath(oldPath, name);
        if (hasSuffix(oldPath, QStringLiteral("zip")) && !hasSuffix(path, QStringLiteral("zip")))
            path += QStringLiteral(".zip");
        return path;
    }
    // Asked before each kind of conversion; a test may answer in its place.
    virtual bool confirmConversion(bool toZip)
    {
        this->setBusy(true);
        const auto answer = QMessageBox::warning(
            this, this->binText(toZip ? "zip confirm" : "unzip confirm"),
            this->binText(toZip ? "from dir to zip, OK?" : "from zip to dir, OK?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        this->setBusy(false);
        return answer == QMessageBox::Ok;
    }
    // The new group at target (verified; images: its image files when it is
    // a folder) with the old one's id and level, not yet filed; null when no
    // group can be made of it. Runs on a worker.
    virtual GroupNode *readConvertedGroup(const QString &target, const QStringList &images,
                                          const GroupNode &old) const = 0;

private:
    // Converts the first item still held on a worker, then the rest; the
    // step ends after the last.
    // firstWhy: what stopped the first item that failed, when its disk step
    // told.
    void convertNext(QList<Node *> items, int failed, const QString &firstWhy = QString())
    {
        while (!items.isEmpty() && !groupData()->holdsNode(items.first(), 0))
            items.removeFirst();
        if (items.isEmpty()) {
            this->updateAlwaysDataInfo();
            QString why = failed > 0
                ? this->binText("Zip/UnZip failed: %1 item(s) left as they were").arg(failed)
                : QString();
            if (failed > 0 && !firstWhy.isEmpty())
                why += QStringLiteral(": ") + firstWhy;
            emit this->sig_StatusProgressEnd(QString());
            if (failed > 0)
                emit this->sig_StatusMessage(why);
            this->endWork(failed == 0, why);
            // The rows of the new groups came while the view was busy and
            // asked for no pictures.
            this->slotTableVScrollValueChanged(0);
            return;
        }
        Node *item = items.takeFirst();
        auto old = std::make_shared<GroupNode>();
        groupData()->copyNode(item, old.get());
        auto c = std::make_shared<GroupConversion>();
        c->strSource = old->strPath;
        c->bToZip = old->bIsDir;
        // The new form never takes a path another item holds.
        c->placeTaken = ItemPlaces::of(*groupData(), item).test();
        auto fresh = std::make_shared<std::unique_ptr<GroupNode>>();
        auto left = std::make_shared<bool>(false);
        this->continueWork(
            [this, item, old, c, fresh, left] {
                convertGroupOnDisk(c.get(), [&](const QString &target, const QStringList &images) {
                    fresh->reset(readConvertedGroup(target, images, *old));
                    return bool(*fresh);
                });
                if (!c->bDone)
                    return;
                // Another item standing under the new path would take its
                // place. The source leaves the collection only once what
                // went into the dust proved to be what was checked; nothing
                // else at its path is touched.
                *left = !groupData()->nodeByPath(c->strTarget) && groupData()->holdsNode(item, 0)
                    && moveConvertedSourceToDust(c.get());
                if (*left)
                    groupData()->removeNode(item);
                else
                    removeConversionTarget(*c);
            },
            [this, item, c, fresh, left, items, failed, firstWhy] {
                Node *n = *left ? fileConversion(item, std::move(*fresh)) : nullptr;
                const bool ok = n != nullptr;
                QString why = firstWhy;
                if (!ok && why.isEmpty()) {
                    if (const char *text = sourceChangedText(*c)) {
                        why = c->strKept == c->strSource ? this->binText(text).arg(c->strSource)
                                                         : this->binText(text).arg(c->strSource, c->strKept);
                    } else if (const char *text = conversionProblemText(c->problem.kind)) {
                        why = this->binText(text).arg(c->problem.strEntry);
                    }
                }
                if (ok)
                    pairConverted(n, items, failed, why);
                else
                    convertNext(items, failed + 1, why);
            });
    }

    // The new group takes the old one's place; null when it could not be
    // filed.
    GroupNode *fileConversion(Node *item, std::unique_ptr<GroupNode> fresh)
    {
        this->dropRowsOf(item);
        this->flushPendingRows();
        groupData()->retireNode(item);
        GroupNode *n = fresh.get();
        if (!groupData()->addNode(n, 1))
            return nullptr;
        fresh.release();
        return n;
    }

    // The new group is paired with its candidates on a worker (the
    // comparisons complete and decode what they need, as the search's do);
    // the pairs made get their rows here, then the next item goes.
    void pairConverted(Node *n, const QList<Node *> &items, int failed, const QString &why)
    {
        auto pairs = std::make_shared<QList<Edge *>>();
        this->continueWork(
            [this, n, pairs] {
                const DataHold hold(this->modeData());
                *pairs = this->linkWithCandidates(n);
            },
            [this, pairs, items, failed, why] {
                const PairFilterSettings f = PairFilterSettings::fromSettings();
                for (Edge *e : std::as_const(*pairs))
                    this->addEdge_unlock(e, f);
                this->flushPendingRows();
                groupData()->freeRetired();
                convertNext(items, failed, why);
            });
    }
};
