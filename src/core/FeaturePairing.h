#pragma once
// How a histogram item's names and histograms pair: the names that carry a
// histogram, in list order, hold lFeatures in that order; the other names
// hold none. Which names carry one is the kind's (DataHistogramDir::
// carriesFeature); completion, edits and comparison all pair through this,
// so no step shortens or reorders what another relies on.
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

template <class Item, class Feature>
struct FeaturePairing
{
    std::function<bool(const QString &)> carries;

    // The names of the copy that carry a histogram, in list order.
    QList<QString> names(const Item &copy) const
    {
        QList<QString> out;
        for (const QString &name : copy.lFileNames) {
            if (carries(name))
                out.append(name);
        }
        return out;
    }

    bool holdsAll(const Item &copy) const { return names(copy).size() == copy.lFeatures.size(); }

    // The histogram of each name that carries one, as far as the copy holds
    // them (the first ones of a copy that lacks some).
    QHash<QString, Feature> byName(const Item &copy) const
    {
        const QList<QString> carrying = names(copy);
        QHash<QString, Feature> out;
        for (qsizetype k = 0; k < carrying.size() && k < copy.lFeatures.size(); ++k)
            out.insert(carrying.at(k), copy.lFeatures.at(k));
        return out;
    }

    // Names and histograms from entries (name -> histogram, in the order the
    // item lists its names): every name listed, the histograms of those that
    // carry one.
    void assign(Item &copy, const QMap<QString, Feature> &entries) const
    {
        copy.lFileNames = entries.keys();
        copy.lFeatures.clear();
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (carries(it.key()))
                copy.lFeatures.append(it.value());
        }
    }
};
