/*
 * Writes the converted bytes by length, then a newline, and flushes the stream.
 */
#include "benchmark/ProfileStreams.h"

void ProfileStreams::writeLine(std::FILE *stream, const QString &line)
{
    const QByteArray bytes = line.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}
