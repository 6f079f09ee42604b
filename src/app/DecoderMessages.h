#pragma once
// What Qt's picture decoders say on the calling thread while one of these
// lives (libpng's and libjpeg's complaints about damaged data reach Qt's
// message handler) is kept here instead of reaching the error stream, so
// that the caller tells of a damaged picture once, in its own words and
// with its name. Other threads' messages pass as before. libpng's errors
// do not pass through Qt (they go straight to the error stream): a PNG is
// checked by pngDamage before it is decoded.
#include <QString>
#include <QStringList>

class DecoderMessages
{
public:
    DecoderMessages();
    ~DecoderMessages();
    DecoderMessages(const DecoderMessages &) = delete;
    DecoderMessages &operator=(const DecoderMessages &) = delete;

    // The messages kept so far, in the order given.
    const QStringList &messages() const { return kept; }

private:
    QStringList kept;
    QStringList *outer; // where they were kept before this one lived
};

// Why the bytes, when they are a PNG, would make libpng fail: a chunk cut
// short, a critical chunk whose CRC does not match, image data that does
// not inflate to its end, no end chunk. Empty when they are no PNG or none
// of that is so (what the decoder still finds it tells through Qt).
QString pngDamage(const QByteArray &bytes);
