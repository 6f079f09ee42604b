/*
 * Lets the edit walk drive any of four byte collections and checks the result against the bytes of
 * the files. BinSubject picks one collection by kind and passes each edit on to it. Its checks
 * then make the digests anew from file contents and compare them with what the item holds, how it
 * is filed, the text of its pairs and which items are joined. A check returns an empty string when
 * all agrees, otherwise a text that says what differs. Exactly one of files and keyed is set, and
 * the edits of files inside an item need keyed.
 */
#include "BinEditWalk.h"

#include "app/AuxDir.h"
#include "app/AuxPath.h"
#include "bin/BinMatch.h"
#include "bin/ThreadBinDirFullReNode.h"
#include "bin/ThreadBinDirPlainReNode.h"
#include "bin/ThreadBinFileReNode.h"
#include "bin/ThreadBinGroupReNode.h"
#include "support/GroupViewHost.h"
#include "support/MasterRun.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>

using namespace BinFixture;

namespace BinWalk {

namespace {

// The digest index of a keyed collection, read through a member pointer so
// that no collection of a made-up class is needed.
struct KeyedOpen : DataBinKeyed
{
    // The member is protected, so its address can be taken only through the derived class. The
    // pointer still has the type of a DataBinKeyed member and therefore works on any such
    // collection.
    static BinKeyIndex DataBinKeyed::*index() { return &KeyedOpen::mFN; }
};

QList<QByteArray> filedKeys(const DataBinKeyed &data, Node *n)
{
    return (data.*KeyedOpen::index()).keysOf(n);
}

// The walk's own digest of a file's bytes, not the collections'.
QByteArray digestOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

// A file that cannot be read gives the digest of empty bytes, not an error.
QByteArray fileMd5(const QString &path)
{
    return digestOf(readFile(path));
}

QString join(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('/') + name;
}

class BinSubject : public EditWalk::Subject
{
public:
    // The view matters for the group kind alone; given with another kind, it is destroyed when the
    // constructor ends. Without a view the group kind makes its own collection.
    BinSubject(Kind k, std::unique_ptr<GroupViewHost> view) : kind(k)
    {
        switch (kind) {
        case FileKind: files = new DataBinFile; break;
        case FullKind: keyed = new DataBinDirFull; break;
        case PlainKind: keyed = new DataBinDirPlain; break;
        case GroupKind:
            host = std::move(view);
            keyed = host ? static_cast<DataBinKeyed *>(&host->data()) : new DataBinGroup;
            break;
        }
        // A view owns its collection, so owned must stay empty then, or the collection would be
        // deleted twice.
        if (!host)
            owned.reset(files ? static_cast<Data *>(files) : keyed);
        pData = files ? static_cast<Data *>(files) : keyed;
    }

    Data &data() override { return *pData; }
    bool itemsAreFiles() const override { return kind == FileKind; }
    // Equal numbers give equal bytes and so equal digests, which is how the walk can make files
    // that match.
    QByteArray content(int k) override { return QByteArray("content-") + QByteArray::number(k); }

    bool renameNode(Node *n, QString &to) override
    {
        return files ? files->renameNode(n, to) : keyed->renameNode(n, to);
    }
    bool deleteNode(Node *n, QString &dust) override
    {
        return files ? files->deleteNode(n, dust) : keyed->deleteNode(n, dust);
    }
    // This and the other edits of files inside an item use keyed unchecked, so they must not be
    // called for the file kind, where it is null.
    bool renameFile(Node *n, const QString &from, QString &to) override { return keyed->renameFile(n, from, to); }
    bool renameFileList(Node *n, const QStringList &olds, QStringList &news) override
    {
        return keyed->renameFileList(n, olds, news);
    }
    bool moveFilesBetweenNodes(Node *a, Node *b, const QStringList &names, QStringList &to) override
    {
        return keyed->moveFilesBetweenNodes(a, b, names, to);
    }
    bool deleteFile(Node *n, const QString &name, QString &dust) override { return keyed->deleteFile(n, name, dust); }
    bool restoreFile(Node *n, const QString &dust, QString &name) override
    {
        return keyed->restoreFile(n, dust, name);
    }

    QString itemFault(Node *n) override { return kind == FileKind ? fileFault(n) : keyedFault(n); }
    QString pairFault(Edge *e, Node *a, Node *b) override;
    QString linksFault(const QList<Node *> &all, const QSet<EditWalk::ItemPair> &joined) override;

    bool takesArchives() const override { return kind == GroupKind; }
    bool convert(Node *n, bool *shown, QString *why) override { return host && host->convert(n, shown, why); }
    bool converts() const override { return bool(host); }
    bool candidatesExact() const override { return true; }
    bool recheck() override;
    bool recheckRelists() const override { return kind != GroupKind; }
    QList<QByteArray> prints(Node *n) override
    {
        return kind == FileKind ? QList<QByteArray>{static_cast<NodeBinFile *>(n)->baMd5} : BinFixture::md5s(n);
    }
    // For folders and groups this compares counts: an item with three compared names and one
    // digest is not complete. A group with two pictures and a text file needs just two digests.
    bool holdsAll(Node *n) override { return kind == FileKind || prints(n).size() == comparedNames(n).size(); }

private:
    // The names that stand at the positions of the digests: every name, or
    // a group's picture names.
    QList<QString> comparedNames(Node *n) const
    {
        // Works on a copy, so the item keeps its full list. The order is kept, which lets name i
        // stand beside digest i.
        QList<QString> names = static_cast<NodeNames *>(n)->lFileNames;
        if (kind == GroupKind)
            names.removeIf([](const QString &name) { return !isImageFile(name); });
        return names;
    }
    // Whether the digest is that of one of the contents the file may have.
    bool isDigestOf(const QByteArray &md5, const QString &path) const
    {
        // A file may have more than one possible content, and a match with any of them is enough.
        // With no contents at all the answer is false.
        for (const QByteArray &bytes : contentsOf(path)) {
            if (digestOf(bytes) == md5)
                return true;
        }
        return false;
    }

    QString fileFault(Node *n) const;
    QString keyedFault(Node *n) const;

    Kind kind;
    DataBinFile *files = nullptr;
    DataBinKeyed *keyed = nullptr;
    Data *pData = nullptr;
    std::unique_ptr<Data> owned;
    std::unique_ptr<GroupViewHost> host; // the group kind's view, which owns its collection
};

QString BinSubject::fileFault(Node *n) const
{
    const QString path = n->strPath;
    return static_cast<NodeBinFile *>(n)->baMd5 == fileMd5(path) ? QString() : "the digest of " + path;
}

// Goes from the general to the particular: the digests the files can give, the number of names
// against digests, each digest, and last the filings in the index. The first mismatch ends the
// check.
QString BinSubject::keyedFault(Node *n) const
{
    const QString dir = n->strPath;
    const QStringList names = static_cast<NodeNames *>(n)->lFileNames;
    const QList<QByteArray> md5s = BinFixture::md5s(n);
    QSet<QByteArray> diskMd5s;
    // With a walk attached, its record of possible contents is used; without one, the files on
    // disk are listed and read.
    if (pWalk) {
        for (const QByteArray &bytes : contentsBelow(dir))
            diskMd5s.insert(digestOf(bytes));
    } else {
        QStringList onDisk;
        fileList(dir, &onDisk, true, true);
        for (const QString &f : std::as_const(onDisk))
            diskMd5s.insert(fileMd5(f));
    }
    const bool aligned = names.size() == md5s.size();
    if (kind == FullKind && !aligned)
        return "names and digests of " + dir;
    // A plain item may hold fewer digests than names, but once it has a name its first digest must
    // be there and belong to the first file.
    if (kind == PlainKind && !names.isEmpty()
        && !(!md5s.isEmpty() && isDigestOf(md5s.first(), join(dir, names.first()))))
        return "first digest of " + dir;
    for (int i = 0; i < md5s.size(); ++i) {
        // Where names and digests line up, each digest must fit its own file, so two swapped
        // digests are caught. For a group, or when the counts differ, position says nothing and
        // the digest need only come from some file of the folder.
        const bool right = aligned && kind != GroupKind ? isDigestOf(md5s.at(i), join(dir, names.at(i)))
                                                        : diskMd5s.contains(md5s.at(i));
        if (!right) {
            // What it holds against what its files give, for the report.
            const auto shortly = [](const auto &digests) {
                QStringList out;
                for (const QByteArray &m : digests)
                    out << QString::fromLatin1(m.toHex().left(8));
                return out.join(QLatin1Char(','));
            };
            return QStringLiteral("digest %1 of %2 (names %3, digests %4; its files give %5)")
                .arg(i)
                .arg(dir, names.join(QLatin1Char(',')), shortly(md5s), shortly(diskMd5s));
        }
    }
    QList<QByteArray> keys = filedKeys(*keyed, n);
    // Catches filings left behind after an edit, which would let the item be found by a digest it
    // no longer has.
    for (const QByteArray &key : std::as_const(keys)) {
        if (!md5s.contains(key))
            return "filed under a digest it does not hold: " + dir;
    }
    if (kind == FullKind) {
        // Sorted lists are compared, not sets, so repeats count: two files with equal bytes need
        // two filings under that digest.
        QList<QByteArray> held = md5s;
        std::sort(held.begin(), held.end());
        std::sort(keys.begin(), keys.end());
        if (keys != held)
            return "the filings of " + dir;
    }
    return QString();
}

// The text stored with the pair must equal, byte for byte, one made now from the digests the two
// items hold. If either item is incomplete, the pair passes unchecked.
QString BinSubject::pairFault(Edge *e, Node *a, Node *b)
{
    QByteArray text;
    if (kind == FileKind) {
        text = pData->compareKeys(a, b);
    } else if (holdsAll(a) && holdsAll(b)) {
        // The comparison of what the two items hold, made afresh.
        const QList<QString> namesA = comparedNames(a);
        const QList<QString> namesB = comparedNames(b);
        const QList<QByteArray> md5sA = BinFixture::md5s(a);
        const QList<QByteArray> md5sB = BinFixture::md5s(b);
        text = compareBinSides({a->strPath, namesA, md5sA}, {b->strPath, namesB, md5sB});
    } else {
        return QString(); // a pair made from a completion kept beside the item
    }
    if (e->baValue != text)
        return QStringLiteral("pair text %1 of %2 and %3, their digests give %4")
            .arg(QString(e->baValue), a->strPath, b->strPath, QString(text));
    return QString();
}

// Runs the kind's own re-check over the whole collection to its end and reports whether it
// completed. The master is destroyed before this returns.
bool BinSubject::recheck()
{
    std::unique_ptr<PipelineMaster> m;
    switch (kind) {
    case FileKind: m = std::make_unique<ThreadBinFileReNode>(pData, QList<Node *>(), 0, false); break;
    case FullKind: m = std::make_unique<ThreadBinDirFullReNode>(pData, QList<Node *>(), 0); break;
    case PlainKind: m = std::make_unique<ThreadBinDirPlainReNode>(pData, QList<Node *>(), 0); break;
    case GroupKind: m = std::make_unique<ThreadBinGroupReNode>(pData, QList<Node *>(), 0, false); break;
    }
    return runToEnd(*m).completed;
}

// For files and full folders, two items must be joined exactly when they have a digest in common.
// The plain and group kinds are not held to this rule and pass at once.
QString BinSubject::linksFault(const QList<Node *> &all, const QSet<EditWalk::ItemPair> &joined)
{
    if (kind != FullKind && kind != FileKind)
        return QString();
    auto digests = [this](Node *n) {
        const QList<QByteArray> list =
            kind == FileKind ? QList<QByteArray>{static_cast<NodeBinFile *>(n)->baMd5} : BinFixture::md5s(n);
        return QSet<QByteArray>(list.cbegin(), list.cend());
    };
    for (int i = 0; i < all.size(); ++i) {
        for (int j = i + 1; j < all.size(); ++j) {
            // The pairs in joined are looked up with the lower pointer first. In the other order
            // an existing pair would not be found.
            Node *a = std::min(all.at(i), all.at(j));
            Node *b = std::max(all.at(i), all.at(j));
            const bool share = digests(a).intersects(digests(b));
            // Works both ways. Items holding x,y and y must be joined, and items holding x and y
            // alone must not be.
            if (share != joined.contains(qMakePair(a, b)))
                return QStringLiteral("%1 and %2 %3 a digest but %4 a pair")
                    .arg(a->strPath, b->strPath, share ? "share" : "do not share", share ? "have no" : "have");
        }
    }
    return QString();
}

} // namespace

std::unique_ptr<EditWalk::Subject> subject(Kind kind, std::unique_ptr<GroupViewHost> view)
{
    return std::make_unique<BinSubject>(kind, std::move(view));
}

// No view is passed, so a group walk runs on a collection the subject owns, and converts() is
// false.
Walk::Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts, const QStringList &skipped)
    : EditWalk::Walk(BinWalk::subject(kind, nullptr), seed, areas, dusts, skipped)
{
}

} // namespace BinWalk
