#pragma once
// The subject of the seeded edit walk (EditWalk.h) over a histogram
// collection (colour or local-feature: file, full, plain or group). A
// Family brings what the two differ in: the histogram of a file's bytes
// (through the family's fingerprint builder), the scores and texts of two
// items, and the recheck of a kind.
//
// Items agree with the disk when each histogram they hold is the one of a
// content the file of its name has or had (never empty in a wide walk: a
// file that was not there gives none), paired with the names by position:
// one per name, or one per picture name where the kind also lists other
// files, or the first name's only (plain items before a comparison needed
// more); a group holding a sample has histograms of its own files. Every
// item is in the tree, and every pair's text is the score of the histograms
// its two items hold.
#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "core/Edge.h"
#include "core/NodeNames.h"
#include "support/EditWalk.h"
#include "support/GroupViewHost.h"

#include <QBuffer>
#include <QDataStream>
#include <QHash>

#include <memory>
#include <type_traits>

namespace HistogramWalk {

enum Kind { FileKind, FullKind, PlainKind, GroupKind };

// Why the walk's nine pictures cannot tell files apart by their histograms
// (histogramOf(k) of picture k: one that gives none, two that give the
// same); empty when they can.
template <class Feature, class Of>
QString contentsFault(Of histogramOf)
{
    QList<Feature> seen;
    for (int k = 0; k < 9; ++k) {
        const Feature f = histogramOf(k);
        if (f.isEmpty())
            return QStringLiteral("picture %1 gives no histogram").arg(k);
        if (seen.contains(f))
            return QStringLiteral("picture %1 gives the histogram of another").arg(k);
        seen.append(f);
    }
    return QString();
}

template <class D, class Family>
class Subject : public EditWalk::Subject
{
    using Feature = typename Family::Feature;
    static constexpr bool kFolders = !std::is_same_v<D, typename Family::FileData>;

public:
    // With a view, the collection is the view's (which configured it).
    explicit Subject(Kind k, std::unique_ptr<GroupViewHost> view = nullptr)
        : kind(k), host(std::move(view)), owned(host ? nullptr : std::make_unique<D>()),
          d(host ? static_cast<D &>(host->data()) : *owned)
    {
        if (owned)
            Family::configure(d);
    }

    Data &data() override { return d; }
    bool itemsAreFiles() const override { return !kFolders; }
    QByteArray content(int k) override { return Family::picture(k); }

    bool renameNode(Node *n, QString &to) override { return d.renameNode(n, to); }
    bool deleteNode(Node *n, QString &dust) override { return d.deleteNode(n, dust); }
    bool renameFile(Node *n, const QString &from, QString &to) override
    {
        return onFolders([&](auto &c) { return c.renameFile(n, from, to); });
    }
    bool renameFileList(Node *n, const QStringList &olds, QStringList &news) override
    {
        return onFolders([&](auto &c) { return c.renameFileList(n, olds, news); });
    }
    bool moveFilesBetweenNodes(Node *a, Node *b, const QStringList &names, QStringList &to) override
    {
        return onFolders([&](auto &c) { return c.moveFilesBetweenNodes(a, b, names, to); });
    }
    bool deleteFile(Node *n, const QString &name, QString &dust) override
    {
        return onFolders([&](auto &c) { return c.deleteFile(n, name, dust); });
    }
    bool restoreFile(Node *n, const QString &dust, QString &name) override
    {
        return onFolders([&](auto &c) { return c.restoreFile(n, dust, name); });
    }
    // Failed list edits that moved nothing leave the names as asked.
    bool namesAfterFailure() const override { return false; }

    QString itemFault(Node *n) override;
    QString pairFault(Edge *e, Node *a, Node *b) override;
    QString linksFault(const QList<Node *> &, const QSet<EditWalk::ItemPair> &) override { return QString(); }

    bool takesArchives() const override { return kind == GroupKind; }
    bool convert(Node *n, bool *shown, QString *why) override { return host && host->convert(n, shown, why); }
    bool converts() const override { return bool(host); }
    bool recheck() override { return Family::recheck(d, kind); }
    bool recheckRelists() const override { return kind != GroupKind; }
    QList<QByteArray> prints(Node *n) override
    {
        QList<QByteArray> out;
        for (const Feature &f : features(n)) {
            QByteArray bytes;
            QDataStream s(&bytes, QIODevice::WriteOnly);
            s << f;
            out.append(bytes);
        }
        return out;
    }
    bool holdsAll(Node *n) override
    {
        QStringList by;
        return !kFolders || carriers(n, &by);
    }

private:
    template <class Edit>
    bool onFolders(Edit edit)
    {
        if constexpr (kFolders)
            return edit(d);
        return false;
    }
    QList<Feature> features(Node *n) const
    {
        if constexpr (kFolders)
            return static_cast<const typename Family::ListItem *>(n)->lFeatures;
        return {Family::fileFeature(n)};
    }
    static QStringList names(Node *n) { return static_cast<NodeNames *>(n)->lFileNames; }
    // The names that carry the item's histograms by position (by), when it
    // holds one for each of them: every name, or (the group kind) its
    // picture names; false when it holds fewer.
    bool carriers(Node *n, QStringList *by) const
    {
        *by = names(n);
        const qsizetype held = features(n).size();
        if (held == by->size())
            return true;
        by->removeIf([](const QString &name) { return !isImageFile(name); });
        return kind == GroupKind && held == by->size();
    }
    bool strict() const { return pWalk && pWalk->isWide(); }
    // The histogram of bytes, made once.
    Feature ofBytes(const QByteArray &bytes)
    {
        auto it = byContent.constFind(bytes);
        if (it == byContent.constEnd())
            it = byContent.insert(bytes, bytes.isEmpty() ? Feature() : Family::featureOf(d, bytes));
        return *it;
    }
    bool isFeatureOf(const Feature &f, const QList<QByteArray> &contents)
    {
        for (const QByteArray &bytes : contents) {
            if (ofBytes(bytes) == f)
                return true;
        }
        return false;
    }

    Kind kind;
    std::unique_ptr<GroupViewHost> host;
    std::unique_ptr<D> owned;
    D &d;
    QHash<QByteArray, Feature> byContent;
};

template <class D, class Family>
QString Subject<D, Family>::itemFault(Node *n)
{
    const QString path = n->strPath;
    if (!d.tree().contains(n))
        return "not in the tree: " + path;
    const QList<Feature> held = features(n);
    if (!kFolders) {
        const Feature &f = held.first();
        return (f.isEmpty() && !strict()) || isFeatureOf(f, contentsOf(path)) ? QString()
                                                                              : "the histogram of " + path;
    }
    const QStringList all = names(n);
    QStringList by;
    const bool aligned = carriers(n, &by);
    // A plain item may hold its first image's histogram only; a group its
    // sample (any of its files).
    const bool firstOnly =
        kind == PlainKind && IniMng::getBool(DP_SIM_VAL_SINGLE) && held.size() == qMin<qsizetype>(1, all.size());
    const bool sample = kind == GroupKind && !aligned && strict();
    if (!aligned && !firstOnly && !sample)
        return QStringLiteral("%1 names (%4) and %2 histograms in %3")
            .arg(all.size())
            .arg(held.size())
            .arg(path, all.join(QLatin1Char(',')));
    const QList<QByteArray> below = sample ? contentsBelow(path) : QList<QByteArray>();
    for (qsizetype i = 0; i < held.size(); ++i) {
        const Feature &f = held.at(i);
        if (f.isEmpty() && !strict())
            continue;
        const QString name = sample ? QString() : (aligned ? by : all).at(i);
        if (!isFeatureOf(f, sample ? below : contentsOf(path + QLatin1Char('/') + name)))
            return QStringLiteral("histogram %1 (%2) of %3 is %4").arg(i).arg(name, path,
                                                                         f.isEmpty() ? "empty" : "another file's");
    }
    return QString();
}

template <class D, class Family>
QString Subject<D, Family>::pairFault(Edge *e, Node *a, Node *b)
{
    QByteArray text;
    if (!kFolders) {
        text = Family::fileText(features(a).first(), features(b).first());
    } else {
        if (!holdsAll(a) || !holdsAll(b)) {
            // Made from completions kept beside the items while a file was
            // away: nothing held to compare.
            if (strict())
                return QString();
            return QStringLiteral("%1 and %2 are paired without all their histograms").arg(a->strPath, b->strPath);
        }
        text = kind == GroupKind ? Family::groupText(features(a), features(b))
                                 : Family::folderText(features(a), features(b));
    }
    if (e->baValue == text)
        return QString();
    return QStringLiteral("pair text %1 of %2 and %3, their histograms give %4")
        .arg(QString(e->baValue), a->strPath, b->strPath, QString(text));
}

} // namespace HistogramWalk
