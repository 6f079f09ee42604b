/*
 * Catches Qt's messages per thread and checks PNG bytes before decoding. A DecoderMessages object
 * points its thread's t_kept at its own list, and the one handler shared by all threads appends
 * there or passes the message on. pngDamage works apart from this: it walks the chunks in order,
 * checking lengths and CRCs and inflating the image data, and returns the first damage met.
 */
#include "app/DecoderMessages.h"

#include <QtGlobal>

#include <mutex>
#include <vector>

#include <zlib.h>

namespace {

QtMessageHandler g_passOn = nullptr;
thread_local QStringList *t_kept = nullptr;

void keepOrPassOn(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A fatal message is passed on even while others are kept, because the program ends after it.
    if (t_kept && type != QtFatalMsg) {
        t_kept->append(text);
        return;
    }
    g_passOn(type, context, text);
}

} // namespace

DecoderMessages::DecoderMessages() : outer(t_kept)
{
    // Installed once, in front of whatever handler the program has then.
    static std::once_flag installed;
    std::call_once(installed, [] { g_passOn = qInstallMessageHandler(keepOrPassOn); });
    // Objects on one thread nest: the inner list takes the messages until its destructor restores
    // the outer one. They must therefore be destroyed in reverse order, on the thread that made
    // them.
    t_kept = &kept;
}

DecoderMessages::~DecoderMessages()
{
    t_kept = outer;
}

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at)
{
    // The caller makes sure that four bytes follow at; 00 00 01 02 reads as 258.
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

} // namespace

QString pngDamage(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.startsWith(signature))
        return QString();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return QStringLiteral("no memory to check it");
    std::vector<Bytef> out(1 << 16);
    int inflated = Z_OK; // of the image data so far
    QString why;
    qsizetype at = signature.size();
    for (;;) {
        // The smallest chunk has 12 bytes: length, type and CRC, four each.
        if (bytes.size() - at < 12) {
            why = QStringLiteral("cut short");
            break;
        }
        const quint32 length = bigEndian(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        // Compared with what is left instead of added to at, so a huge stated length cannot
        // overflow.
        if (length > quint32(bytes.size() - at - 12)) {
            why = QStringLiteral("cut short in its %1 chunk").arg(QString::fromLatin1(type.toHex()));
            break;
        }
        const auto *data = reinterpret_cast<const Bytef *>(bytes.constData() + at + 8);
        // The CRC covers the type and the data, not the length field.
        const quint32 crc = quint32(crc32(crc32(0, reinterpret_cast<const Bytef *>(type.constData()), 4), data, length));
        // 'I' is 0x49, without the bit, so IDAT is critical; 't' is 0x74, so a bad CRC in tEXt is
        // passed over.
        const bool critical = (type.at(0) & 0x20) == 0; // an upper-case first letter
        if (critical && crc != bigEndian(bytes, at + 8 + qsizetype(length))) {
            why = QStringLiteral("CRC error in its %1 chunk").arg(QString::fromLatin1(type));
            break;
        }
        // All IDAT chunks carry one zlib stream, so z keeps its state from chunk to chunk.
        if (type == "IDAT" && inflated == Z_OK) {
            z.next_in = const_cast<Bytef *>(data);
            z.avail_in = length;
            while (inflated == Z_OK && z.avail_in > 0) {
                // Each round overwrites the same buffer, as only the success of inflating matters.
                z.next_out = out.data();
                z.avail_out = uInt(out.size());
                inflated = inflate(&z, Z_NO_FLUSH);
                if (inflated == Z_BUF_ERROR && z.avail_out == 0)
                    inflated = Z_OK;
            }
            if (inflated != Z_OK && inflated != Z_STREAM_END) {
                why = QStringLiteral("its image data does not inflate: %1").arg(QString::fromLatin1(z.msg ? z.msg : ""));
                break;
            }
        }
        at += 12 + qsizetype(length);
        if (type == "IEND") {
            // Also reached when there was no IDAT at all, since inflated is then still Z_OK.
            if (inflated != Z_STREAM_END)
                why = QStringLiteral("its image data ends short");
            break;
        }
    }
    inflateEnd(&z);
    return why;
}
