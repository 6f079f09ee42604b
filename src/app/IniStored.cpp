#include "app/IniStored.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <QtEndian>

namespace IniStored {

namespace {

// U+FDD0, a noncharacter: never part of a real setting.
constexpr char16_t kStandIn = 0xFDD0;
const char kStandInUtf8[] = "\xEF\xB7\x90";

bool isOctal(char c) { return c >= '0' && c <= '7'; }
bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// A checked walk over a variant stream of QDataStream::Qt_4_0 (type ids as
// Qt 4 numbered them, no null flag).
class VariantCheck
{
public:
    explicit VariantCheck(const QByteArray &b) : p(b.constData()), left(b.size()) {}

    bool variant(int depth)
    {
        quint32 type = 0;
        if (!u32(type))
            return false;
        switch (type) {
        case 1: // bool
            return skip(1);
        case 2: // int
        case 3: // uint
            return skip(4);
        case 4: // qlonglong
        case 5: // qulonglong
        case 6: // double
            return skip(8);
        case 7: // QChar
            return skip(2);
        case 8: // QVariantMap: count, then (QString key, QVariant value)
            return container(depth, 8, [this, depth] { return block() && variant(depth + 1); });
        case 9: // QVariantList
            return container(depth, 4, [this, depth] { return variant(depth + 1); });
        case 10: // QString
        case 12: // QByteArray
            return block();
        case 11: // QStringList
            return container(depth, 4, [this] { return block(); });
        case 67: // QColor: colour model, then alpha, red, green, blue, pad as quint16
            return skip(11);
        default: // other types never hold a setting
            return false;
        }
    }

private:
    static constexpr int kMaxDepth = 8;

    bool skip(qint64 n)
    {
        if (n > left)
            return false;
        p += n;
        left -= n;
        return true;
    }
    bool u32(quint32 &v)
    {
        if (left < 4)
            return false;
        v = qFromBigEndian<quint32>(p);
        return skip(4);
    }
    // A QString or QByteArray: byte count (all ones for null), then the bytes.
    bool block()
    {
        quint32 n = 0;
        if (!u32(n))
            return false;
        return n == 0xffffffffu || skip(n);
    }
    // Qt reserves the count it reads, so it must fit the bytes left.
    template <typename Element>
    bool container(int depth, qint64 minElementBytes, Element element)
    {
        quint32 n = 0;
        if (depth >= kMaxDepth || !u32(n) || qint64(n) > left / minElementBytes)
            return false;
        for (quint32 i = 0; i < n; ++i) {
            if (!element())
                return false;
        }
        return true;
    }

    const char *p;
    qint64 left;
};

QString restored(QString s)
{
    s.replace(QChar(kStandIn), QLatin1Char('@'));
    return s;
}

// QSettings' decoding of one stored text, with the variant stream checked.
QVariant decodeText(const QString &s)
{
    if (!s.startsWith(QLatin1Char('@')))
        return s;
    if (s.endsWith(QLatin1Char(')'))) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QVariant(s.mid(11, s.size() - 12).toLatin1());
        // Qt 6 writes a text that holds a NUL character in this form.
        if (s.startsWith(QLatin1String("@String(")))
            return QVariant(s.mid(8, s.size() - 9));
        if (s.startsWith(QLatin1String("@Variant("))) {
            // As QSettings does: the text after "@Variant(", the ")" included.
            QByteArray payload = s.mid(9).toLatin1();
            if (!isSafeVariantStream(payload))
                return QVariant();
            QDataStream in(&payload, QIODevice::ReadOnly);
            in.setVersion(QDataStream::Qt_4_0);
            QVariant v;
            in >> v;
            return in.status() == QDataStream::Ok ? v : QVariant();
        }
        // "@Invalid()" is an empty list; date-times, rectangles, sizes and
        // points never hold a setting.
        if (s == QLatin1String("@Invalid()") || s.startsWith(QLatin1String("@DateTime("))
            || s.startsWith(QLatin1String("@Rect(")) || s.startsWith(QLatin1String("@Size("))
            || s.startsWith(QLatin1String("@Point(")))
            return QVariant();
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.mid(1);
    return s;
}

} // namespace

QByteArray hideAtSigns(const QByteArray &file)
{
    QByteArray out;
    out.reserve(file.size());
    const qsizetype n = file.size();
    for (qsizetype i = 0; i < n;) {
        const char c = file.at(i);
        if (c == '@') {
            out += kStandInUtf8;
            ++i;
            continue;
        }
        if (c != '\\' || i + 1 == n) {
            out += c;
            ++i;
            continue;
        }
        const char e = file.at(i + 1);
        if (e == 'x' || isOctal(e)) {
            // QSettings reads every digit that follows and keeps the low 16 bits.
            const bool hex = e == 'x';
            const qsizetype digits = hex ? i + 2 : i + 1;
            qsizetype j = digits;
            quint32 v = 0;
            while (j < n && (hex ? isHex(file.at(j)) : isOctal(file.at(j)))) {
                v = hex ? (v << 4) + quint32(hexValue(file.at(j))) : (v << 3) + quint32(file.at(j) - '0');
                ++j;
            }
            if (j > digits && (v & 0xffff) == '@')
                out += kStandInUtf8;
            else
                out.append(file.constData() + i, j - i);
            i = j;
            continue;
        }
        // Any other escaped character goes with its backslash (an escaped "@"
        // is dropped by QSettings).
        out += c;
        out += e;
        i += 2;
    }
    return out;
}

QVariant decodeRead(const QVariant &read)
{
    if (read.typeId() == QMetaType::QString)
        return decodeText(restored(read.toString()));
    if (read.typeId() != QMetaType::QStringList)
        return read;
    // As QSettings: a list whose elements need no decoding stays a text list.
    QStringList texts = read.toStringList();
    bool decode = false;
    for (QString &t : texts) {
        t = restored(t);
        if (t.startsWith(QLatin1Char('@')) && !t.startsWith(QLatin1String("@@")))
            decode = true;
    }
    if (!decode) {
        for (QString &t : texts) {
            if (t.startsWith(QLatin1Char('@')))
                t.remove(0, 1);
        }
        return texts;
    }
    QVariantList list;
    for (const QString &t : texts)
        list.append(decodeText(t));
    return list;
}

QVariant carriedValue(const QVariant &read)
{
    // What the checks refuse keeps its text; "@Invalid()" stays an invalid
    // value, which the writer stores in that same form.
    auto carried = [](const QString &text) {
        const QVariant v = decodeText(text);
        if (v.isValid() || text == QLatin1String("@Invalid()"))
            return v;
        return QVariant(text);
    };
    if (read.typeId() == QMetaType::QString)
        return carried(restored(read.toString()));
    if (read.typeId() != QMetaType::QStringList)
        return read;
    const QVariant decoded = decodeRead(read);
    if (decoded.typeId() != QMetaType::QVariantList)
        return decoded; // a plain text list
    QVariantList list;
    bool allTexts = true;
    for (const QString &t : read.toStringList()) {
        list.append(carried(restored(t)));
        allTexts = allTexts && list.last().typeId() == QMetaType::QString;
    }
    if (!allTexts)
        return list;
    // Texts only: written as the plain list it was, never as a stored stream.
    QStringList texts;
    for (const QVariant &v : std::as_const(list))
        texts.append(v.toString());
    return texts;
}

bool isSafeVariantStream(const QByteArray &payload)
{
    VariantCheck check(payload);
    return check.variant(0);
}

} // namespace IniStored
