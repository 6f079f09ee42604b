#include "BinEditWalk.h"

#include "app/AuxDir.h"

#include <QSet>

#include <algorithm>

using namespace BinFixture;

namespace BinWalk {

namespace {

// The digest index of a keyed collection, read through a member pointer so
// that no collection of a made-up class is needed.
struct KeyedOpen : DataBinKeyed
{
    static BinKeyIndex DataBinKeyed::*index() { return &KeyedOpen::mFN; }
};

QList<QByteArray> filedKeys(const DataBinKeyed &data, Node *n)
{
    return (data.*KeyedOpen::index()).keysOf(n);
}

QByteArray fileMd5(const QString &path)
{
    return BinFixture::md5(readFile(path));
}

QString join(const QString &dir, const QString &name)
{
    return dir + QLatin1Char('/') + name;
}

class BinSubject : public EditWalk::Subject
{
public:
    explicit BinSubject(Kind k) : kind(k)
    {
        switch (kind) {
        case FileKind: files = new DataBinFile; break;
        case FullKind: keyed = new DataBinDirFull; break;
        case PlainKind: keyed = new DataBinDirPlain; break;
        case GroupKind: keyed = new DataBinGroup; break;
        }
        owned.reset(files ? static_cast<Data *>(files) : keyed);
    }

    Data &data() override { return *owned; }
    bool itemsAreFiles() const override { return kind == FileKind; }
    QByteArray content(int k) override { return QByteArray("content-") + QByteArray::number(k); }

    bool renameNode(Node *n, QString &to) override
    {
        return files ? files->renameNode(n, to) : keyed->renameNode(n, to);
    }
    bool deleteNode(Node *n, QString &dust) override
    {
        return files ? files->deleteNode(n, dust) : keyed->deleteNode(n, dust);
    }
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

private:
    QString fileFault(Node *n) const;
    QString keyedFault(Node *n) const;

    Kind kind;
    DataBinFile *files = nullptr;
    DataBinKeyed *keyed = nullptr;
    std::unique_ptr<Data> owned;
};

QString BinSubject::fileFault(Node *n) const
{
    const QString path = n->strPath;
    return static_cast<NodeBinFile *>(n)->baMd5 == fileMd5(path) ? QString() : "the digest of " + path;
}

QString BinSubject::keyedFault(Node *n) const
{
    const QString dir = n->strPath;
    const QStringList names = static_cast<NodeNames *>(n)->lFileNames;
    const QList<QByteArray> md5s = BinFixture::md5s(n);
    QStringList onDisk;
    fileList(dir, &onDisk, true, true);
    QSet<QByteArray> diskMd5s;
    for (const QString &f : std::as_const(onDisk))
        diskMd5s.insert(fileMd5(f));
    const bool aligned = names.size() == md5s.size();
    if (kind == FullKind && !aligned)
        return "names and digests of " + dir;
    if (kind == PlainKind && !names.isEmpty()
        && !(!md5s.isEmpty() && md5s.first() == fileMd5(join(dir, names.first()))))
        return "first digest of " + dir;
    for (int i = 0; i < md5s.size(); ++i) {
        const bool right = aligned && kind != GroupKind ? md5s.at(i) == fileMd5(join(dir, names.at(i)))
                                                        : diskMd5s.contains(md5s.at(i));
        if (!right)
            return QStringLiteral("digest %1 of %2").arg(i).arg(dir);
    }
    QList<QByteArray> keys = filedKeys(*keyed, n);
    for (const QByteArray &key : std::as_const(keys)) {
        if (!md5s.contains(key))
            return "filed under a digest it does not hold: " + dir;
    }
    if (kind == FullKind) {
        QList<QByteArray> held = md5s;
        std::sort(held.begin(), held.end());
        std::sort(keys.begin(), keys.end());
        if (keys != held)
            return "the filings of " + dir;
    }
    return QString();
}

QString BinSubject::pairFault(Edge *e, Node *a, Node *b)
{
    if ((kind == FullKind || kind == FileKind) && e->baValue != owned->compareKeys(a, b))
        return QStringLiteral("pair text %1 of %2 and %3").arg(QString(e->baValue), a->strPath, b->strPath);
    return QString();
}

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
            Node *a = std::min(all.at(i), all.at(j));
            Node *b = std::max(all.at(i), all.at(j));
            const bool share = digests(a).intersects(digests(b));
            if (share != joined.contains(qMakePair(a, b)))
                return QStringLiteral("%1 and %2 %3 a digest but %4 a pair")
                    .arg(a->strPath, b->strPath, share ? "share" : "do not share", share ? "have no" : "have");
        }
    }
    return QString();
}

} // namespace

Walk::Walk(Kind kind, quint32 seed, const QStringList &areas, const QStringList &dusts, const QStringList &skipped)
    : EditWalk::Walk(std::make_unique<BinSubject>(kind), seed, areas, dusts, skipped)
{
}

} // namespace BinWalk
