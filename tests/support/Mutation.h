#pragma once
// Seeded random mutations of valid input files, for the robustness tests of
// the readers of outside input. The same seed gives the same cases on every
// run; KIVO_FUZZ_ITERATIONS asks for more (or fewer) of them.
#include <QByteArray>
#include <QRandomGenerator>
#include <QtGlobal>

namespace Mutation {

inline int iterations(int byDefault)
{
    return qEnvironmentVariableIsSet("KIVO_FUZZ_ITERATIONS")
               ? qEnvironmentVariableIntValue("KIVO_FUZZ_ITERATIONS")
               : byDefault;
}

// One random change: bytes changed, cut, inserted, removed or repeated, or a
// 32-bit big-endian count replaced by a telling value.
inline QByteArray once(const QByteArray &good, QRandomGenerator &rng)
{
    QByteArray b = good;
    if (b.isEmpty())
        return QByteArray(1 + rng.bounded(8), char(rng.bounded(256)));
    auto at = [&](qsizetype n) { return qsizetype(rng.bounded(int(qMax<qsizetype>(1, n)))); };
    switch (rng.bounded(7)) {
    case 0:
        for (int k = 1 + rng.bounded(4); k > 0; --k)
            b[at(b.size())] = char(rng.bounded(256));
        break;
    case 1:
        b.truncate(at(b.size()));
        break;
    case 2:
        b.insert(at(b.size() + 1), QByteArray(1 + rng.bounded(8), char(rng.bounded(256))));
        break;
    case 3: {
        static const quint32 values[] = {0, 1, 2, 0xffffffff, 0x7fffffff, 0x80000000, 0x10000, 5};
        const quint32 v = values[rng.bounded(8)];
        const qsizetype pos = at(qMax<qsizetype>(1, b.size() - 3));
        for (int k = 0; k < 4 && pos + k < b.size(); ++k)
            b[pos + k] = char(v >> (24 - 8 * k));
        break;
    }
    case 4:
        b.remove(at(b.size()), 1 + rng.bounded(16));
        break;
    case 5: { // one bit flipped: keeps most structure intact
        const qsizetype pos = at(b.size());
        b[pos] = char(b.at(pos) ^ (1 << rng.bounded(8)));
        break;
    }
    default: {
        const QByteArray span = b.mid(at(b.size()), 1 + rng.bounded(24));
        b.insert(at(b.size() + 1), span);
        break;
    }
    }
    return b;
}

// Now and then two changes at once.
inline QByteArray mutated(const QByteArray &good, QRandomGenerator &rng)
{
    QByteArray b = once(good, rng);
    if (rng.bounded(4) == 0)
        b = once(b, rng);
    return b;
}

} // namespace Mutation
