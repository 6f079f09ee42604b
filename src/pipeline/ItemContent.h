#pragma once
// What a histogram mode's searches and rechecks read of an item on disk and
// how they tell and write a change: one object per mode (a file and its
// histogram, a folder with its names and histograms, a group). The shared
// search and recheck stages (ContentSearch.h, ContentRecheck.h) do the rest.
//
// Reading runs on the workers' threads without any lock of the collection;
// the fresh item it gives is not filed anywhere.
#include "core/Node.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class Data;
class Node;
struct NoFingerprint;
struct PassedOver;

// An item read with every fingerprint, beside the sample that is filed.
// storable is the collection's answer (DataModeBase::storable), which the
// search asks right after the reads: a file away then may be back by the
// item's first comparison.
struct WholeRead
{
    std::unique_ptr<Node> item;
    bool bStorable = false;
};

class ItemContent
{
public:
    virtual ~ItemContent() = default;

    // An empty item of the mode's class, for copies.
    virtual Node *blank() const = 0;
    // The item class named in the error messages of a new item at path.
    virtual QString itemClass(const QString &path) const = 0;
    // The fingerprint call named in the error message of a re-read.
    virtual QString featureCall() const = 0;
    // Items are image files (else folders, or groups).
    virtual bool itemsAreFiles() const = 0;
    // The item at path with the given image files (full paths, in the order
    // its names take; a file item has itself), level and id 0; null when the
    // mode makes no item of what it read (no fingerprint to go by). With
    // complete false a folder kind may read its first image only.
    // passedOver (when given) receives what the read passed over (an
    // archive's members left out of its listing); noFingerprint, when it
    // makes no item, the pictures it read that gave no fingerprint, each by
    // its reason. May throw std::bad_alloc.
    virtual std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool complete,
                                       PassedOver *passedOver = nullptr,
                                       NoFingerprint *noFingerprint = nullptr) const = 0;
    // The read of a search's worker: read() with complete false. A content
    // whose items hold a sample that their first comparison completes may
    // read the whole item in the same pass (each file read once) and give
    // it in *whole, so that the pair stage need not read the files again.
    virtual std::unique_ptr<Node> readAhead(const QString &path, const QStringList &files, PassedOver *passedOver,
                                            NoFingerprint *noFingerprint, WholeRead *whole) const
    {
        Q_UNUSED(whole);
        return read(path, files, false, passedOver, noFingerprint);
    }
    // A fresh read that complete false left short must be read again in full
    // before it is written.
    virtual bool readsShort() const { return false; }
    // The stored item's copy has the same content as the fresh read.
    virtual bool sameContent(const Node &stored, const Node &fresh) const = 0;
    // Gives the stored item the fresh content (id, path and level kept).
    virtual void writeContent(Data &data, Node *stored, const Node &fresh) const = 0;

    // What a recheck reads for the item at path now: its files as read()
    // takes them; empty when nothing of the item is left (it is dropped).
    virtual QStringList filesNow(const QString &path) const = 0;
    // A recheck reads the item again only when asked to repair (else it
    // only drops what vanished).
    virtual bool rereadsOnRepairOnly() const { return false; }
    // A changed item keeps its place and its pairs, which are compared anew
    // (else it leaves with its pairs and comes back as an own item).
    virtual bool changesInPlace() const { return false; }
    // The memory stop follows B_LIMIT_MEM (else the process size alone).
    virtual bool memoryStopFollowsSetting() const { return true; }
};
