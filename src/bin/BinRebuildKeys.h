#pragma once
// The digests a pair rebuild runs over when it is given none: the distinct
// digests of the collection, found by the collection's run-time class. The
// four byte collections (file, plain folder, folder, group) are known here;
// another collection class makes itself known with registerBinRebuildKeys<T>(),
// T being a Data subclass with `QList<QByteArray> uniqueKeys() const`.
#include "core/Data.h"

#include <QByteArray>
#include <QList>

#include <functional>

// Each lister answers for the collections it accepts: it returns false when
// the collection is not of its class.
void registerBinKeyLister(std::function<bool(Data &, QList<QByteArray> &)> lister);

template <class T>
void registerBinRebuildKeys()
{
    registerBinKeyLister([](Data &d, QList<QByteArray> &out) {
        auto *t = dynamic_cast<T *>(&d);
        if (!t)
            return false;
        out = t->uniqueKeys();
        return true;
    });
}

// The collection's distinct digests in its key order; none for a collection
// of any other class.
QList<QByteArray> binRebuildKeys(Data &data);
