#pragma once
// What a colour mode's searches and rechecks read of an item on disk and how
// they tell and write a change: CF one image file and its histogram, CDF a
// folder with the names and histograms of all its images, CDP the same with
// the first image's histogram only until a comparison needs the rest.
//
// Reading runs on the workers' threads without any lock of the collection;
// the fresh item it gives is not filed anywhere.
#include <QString>
#include <QStringList>

#include <memory>

class Data;
class Node;

class ColorContent
{
public:
    virtual ~ColorContent() = default;

    // The content for the collection's run-time class (CF, CDP or CDF);
    // null for any other collection.
    static std::unique_ptr<ColorContent> forCollection(const Data *data);

    // An empty item of the mode's class, for copies.
    virtual Node *blank() const = 0;
    // "NodeColorFile" or "NodeColorDir", for the error messages.
    virtual const char *itemClass() const = 0;
    // Items are image files (else folders).
    virtual bool itemsAreFiles() const = 0;
    // The item at path with the given image files (full paths, in the order
    // its names take; a file item has itself), level and id 0. With
    // complete false a folder kind may read its first image only. May
    // throw std::bad_alloc.
    virtual std::unique_ptr<Node> read(const QString &path, const QStringList &files, bool complete) const = 0;
    // A fresh read that complete false left short (CDP) must be read again
    // in full before it is written.
    virtual bool readsShort() const { return false; }
    // The stored item's copy has the same content as the fresh read.
    virtual bool sameContent(const Node &stored, const Node &fresh) const = 0;
    // Gives the stored item the fresh content (id, path and level kept).
    virtual void writeContent(Data &data, Node *stored, const Node &fresh) const = 0;
};
