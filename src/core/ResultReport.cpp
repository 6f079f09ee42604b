#include "core/ResultReport.h"

#include "app/AuxText.h"
#include "core/Data.h"
#include "core/DataMode.h"
#include "core/Edge.h"
#include "core/Node.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

QString pairKey(const QString &a, const QString &b)
{
    return a < b ? a + QLatin1Char(',') + b : b + QLatin1Char(',') + a;
}

// The bin of a score: the quotient of the single-precision values taken in
// double precision, so 0.7 (just below 0.7 as a float) lands in bin 6.
int binOf(float value, float step)
{
    return int(std::floor(double(value) / double(step)));
}

float binStart(int bin, float step)
{
    return float(double(bin) * double(step));
}

// Takes the first occurrence of key out of list; false when it is not there.
bool takeFirst(QStringList &list, const QString &key)
{
    const int at = list.indexOf(key);
    if (at < 0)
        return false;
    list.removeAt(at);
    return true;
}

} // namespace

QString csvQuoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool Data::writeResultCsv(const QString &fileName, int limit, SetType set) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    const int code = modeId(this);
    const bool byteDigest = code >= 1 && code <= 3;
    int rows = 0;
    for (const Edge *e : edgeList(set)) {
        if (limit > 0 && rows >= limit)
            break;
        QList<Node *> nodes;
        edgeNodes(e, nodes);
        if (nodes.size() < 2)
            continue;
        QString a = nodes.at(0)->strPath;
        QString b = nodes.at(1)->strPath;
        if (b < a)
            std::swap(a, b);
        out << csvQuoted(a) << ',' << csvQuoted(b) << ',';
        if (byteDigest) {
            out << '1';
        } else {
            bool ok = false;
            const float score = pairText(e).split('/').first().toFloat(&ok);
            out << (ok ? score : 0.0f);
        }
        out << ',' << uint(e->cLevel) << '\n';
        ++rows;
    }
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

QStringList readListFile(const QString &path)
{
    QStringList pairs;
    if (path.isEmpty())
        return pairs;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pairs;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = splitCsvLineCut(line, QStringLiteral("#"), QLatin1Char(','));
        if (fields.size() >= 2)
            pairs.append(pairKey(fields.at(0), fields.at(1)));
    }
    return pairs;
}

bool writeScoreHistogram(const QString &outPath, const QString &scoredPath, const QString &rightPath,
                         const QString &similarPath, float step)
{
    if (!(step > 0.0f))
        return false;
    QStringList right = readListFile(rightPath);
    QStringList similar = readListFile(similarPath);
    QFile scored(scoredPath);
    if (!scored.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Counts by bin number: right, similar, other.
    QMap<int, int> counts[3];
    QTextStream in(&scored);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = splitCsvLineCut(line, QStringLiteral("#"), QLatin1Char(','));
        if (fields.size() < 3)
            continue;
        const QString key = pairKey(fields.at(0), fields.at(1));
        const int bin = binOf(fields.at(2).trimmed().toFloat(), step);
        const int kind = takeFirst(right, key) ? 0 : takeFirst(similar, key) ? 1 : 2;
        ++counts[kind][bin];
    }
    scored.close();

    // The rows always reach down to the bin of 1.0 and up to the bin of 0.
    int low = binOf(1.0f, step);
    int high = binOf(0.0f, step);
    for (const QMap<int, int> &map : counts) {
        if (map.isEmpty())
            continue;
        low = std::min(low, map.firstKey());
        high = std::max(high, map.lastKey());
    }
    QFile file(outPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "range,right,simi,oth,sum\n";
    int totals[3] = {0, 0, 0};
    for (int k = high; k >= low; --k) {
        int row[3];
        for (int i = 0; i < 3; ++i) {
            row[i] = counts[i].value(k, 0);
            totals[i] += row[i];
        }
        out << binStart(k, step) << ',' << row[0] << ',' << row[1] << ',' << row[2] << ','
            << row[0] + row[1] + row[2] << '\n';
    }
    out << "sum," << totals[0] << ',' << totals[1] << ',' << totals[2] << ','
        << totals[0] + totals[1] + totals[2] << '\n';
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}
