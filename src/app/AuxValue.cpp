/*
 * Converts small values to display form, reads booleans from text and runs two independent
 * stopwatches. Each stopwatch is a function-local StopWatch shared by the whole process and
 * created at first use; its mutex lets a start and a reading come from different threads. The
 * other functions keep no state.
 */
#include "app/AuxValue.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QTime>

namespace {

class StopWatch
{
public:
    void start()
    {
        QMutexLocker lock(&mutex);
        timer.start();
    }
    double seconds()
    {
        QMutexLocker lock(&mutex);
        if (!timer.isValid())
            return QTime(0, 0).msecsTo(QTime::currentTime()) / 1000.0;
        return timer.elapsed() / 1000.0;
    }

private:
    QMutex mutex;
    QElapsedTimer timer;
};

StopWatch &generalWatch()
{
    static StopWatch w;
    return w;
}

StopWatch &progressWatch()
{
    static StopWatch w;
    return w;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

bool parseBool(const QString &text, bool *ok)
{
    const QString t = text.toLower();
    bool known = true;
    bool value = false;
    if (t == QLatin1String("1") || t == QLatin1String("t") || t == QLatin1String("true"))
        value = true;
    else if (!(t == QLatin1String("0") || t == QLatin1String("f") || t == QLatin1String("false")))
        known = false;
    // An unknown text returns false as well, so only ok tells it from a real false.
    if (ok)
        *ok = known;
    return value;
}

QString numberWithSeparators(qint64 n)
{
    QString text = QString::number(n);
    const int first = text.startsWith(QLatin1Char('-')) ? 1 : 0; // the sign takes no separator
    // Going from the right keeps the positions still to come valid. -123456 gets its comma at 4;
    // the next position, 1, is not past the sign, so the result is -123,456.
    for (int pos = text.size() - 3; pos > first; pos -= 3)
        text.insert(pos, QLatin1Char(','));
    return text;
}

void stopWatchStart() { generalWatch().start(); }
double stopWatchSec() { return generalWatch().seconds(); }
void progressWatchStart() { progressWatch().start(); }
double progressWatchSec() { return progressWatch().seconds(); }

QString durationText(int s)
{
    // 60 gives "60" and 61 gives "01:01"; a negative s also comes out as a plain number.
    if (s <= 60)
        return QString::number(s);
    const int h = s / 3600, m = (s / 60) % 60, sec = s % 60;
    if (s < 3600)
        return twoDigits(m) + QLatin1Char(':') + twoDigits(sec);
    if (s < 86400)
        return twoDigits(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(sec);
    return QString::number(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(sec);
}

QColor hueColor(float value)
{
    const float v = qBound(0.0f, value, 1.0f);
    QColor c;
    // The hue runs from 0 to 240 degrees, so 0.5 gives 120, a green.
    c.setHsv(int(v * 240), 255, 255, 255);
    return c.lighter(150);
}
