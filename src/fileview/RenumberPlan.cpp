/*
 * Works out new names for a list of files and the order in which they are numbered. The functions
 * share no state: sortForRenumber orders the list, renumberStart suggests prefix, width and start,
 * and renumberedNames builds the results. Nothing is renamed on disk here.
 */
#include "fileview/RenumberPlan.h"

#include "fileview/FileViewMarks.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

RenumberStart renumberStart(const QString &firstName)
{
    RenumberStart s;
    int n = 0, digits = 0;
    if (trailingNumber(firstName, &n, &digits)) {
        s.nStart = n;
        s.nDigit = digits;
    }
    // "img_007.jpg" gives the prefix "img_". A non-digit must precede the digits, so "007.jpg"
    // does not match and the prefix stays empty.
    static const QRegularExpression re(QStringLiteral("(.*\\D)\\d+\\D*$"));
    const QRegularExpressionMatch m = re.match(firstName);
    if (m.hasMatch())
        s.strPrefix = m.captured(1);
    return s;
}

QString renumberedName(const QString &prefix, int digits, qint64 number, const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1);
    // Prefix "a", 3 digits and number 7 turn "x.png" into "a007.png". The prefix is joined after
    // arg(), so a "%1" in it stays as typed.
    return prefix + QStringLiteral("%1").arg(number, qMax(digits, 0), 10, QLatin1Char('0'))
           + QLatin1Char('.') + suffix;
}

QStringList renumberedNames(const QString &prefix, int digits, int start, const QStringList &names)
{
    QStringList out;
    out.reserve(names.size());
    for (int i = 0; i < names.size(); ++i)
        out.append(renumberedName(prefix, digits, qint64(start) + i, names.at(i)));
    return out;
}

// 1500 bytes give 1, 2048 give 2, and 0 still gives 1.
qint64 sizeInKB(qint64 bytes) { return qMax<qint64>(bytes / 1024, 1); }

namespace {

struct SortKey
{
    QString name;
    bool hasKey = true;
    qint64 key = 0;
};

// An invalid date counts as the earliest possible one.
qint64 dateKey(const QFileInfo &fi)
{
    const QDateTime t = fi.lastModified();
    return t.isValid() ? t.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

void sortForRenumber(QStringList *names, RenumberSort type, bool ascending, const QString &dir)
{
    if (type == RenumberSort::None)
        return;
    // Keys are collected before sorting, so each file is queried once and a file changing
    // meanwhile cannot make the comparisons contradict each other.
    QList<SortKey> keys;
    keys.reserve(names->size());
    for (const QString &name : *names) {
        SortKey k;
        k.name = name;
        if (type == RenumberSort::Num) {
            int n = 0;
            k.hasKey = trailingNumber(name, &n);
            k.key = n;
        } else if (type == RenumberSort::Date || type == RenumberSort::Size) {
            const QFileInfo fi(dir + QLatin1Char('/') + name);
            if (type == RenumberSort::Date)
                k.key = fi.exists() ? dateKey(fi) : std::numeric_limits<qint64>::min();
            else
                k.key = fi.isFile() ? fi.size() : 0;
        }
        keys.append(k);
    }
    const bool byKey = type != RenumberSort::Ascii;
    std::stable_sort(keys.begin(), keys.end(), [&](const SortKey &x, const SortKey &y) {
        if (x.hasKey != y.hasKey)
            return x.hasKey; // names without a number always last
        if (byKey && x.key != y.key)
            return ascending ? x.key < y.key : x.key > y.key;
        const int c = QString::compare(x.name, y.name, Qt::CaseSensitive);
        return ascending ? c < 0 : c > 0;
    });
    names->clear();
    for (const SortKey &k : keys)
        names->append(k.name);
}
