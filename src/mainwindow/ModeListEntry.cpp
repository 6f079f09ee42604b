/*
 * Turns one entry text into a filled record in stages and returns early at the first stage that
 * fails. The kind starts as Skipped and becomes Mode only at the last step, so a caller must test
 * it first: a skipped record can already hold a name, a code or even titles.
 */
#include "mainwindow/ModeListEntry.h"

#include "app/IniMng.h"
#include "app/ModeMng.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Callers check isLocalFeatureMode() first, because only its four codes have a text here.
QString localFeatureTitle(int code, int n)
{
    const char *text = "";
    switch (code) {
    case 13:
        text = QT_TRANSLATE_NOOP("MWKivoBase", "File-OpenCV Mode %1");
        break;
    case 14:
        text = QT_TRANSLATE_NOOP("MWKivoBase", "Dir-OpenCV Mode (Plain) %1");
        break;
    case 15:
        text = QT_TRANSLATE_NOOP("MWKivoBase", "Dir-OpenCV Mode (Full) %1");
        break;
    case 19:
        text = QT_TRANSLATE_NOOP("MWKivoBase", "Dir-OpenCV Mode (Group) %1");
        break;
    }
    return QCoreApplication::translate("MWKivoBase", text).arg(n);
}

} // namespace

bool isLocalFeatureMode(int code)
{
    return code == 13 || code == 14 || code == 15 || code == 19;
}

ModeListEntry readModeListEntry(const QString &entry)
{
    ModeListEntry e;
    if (entry == QLatin1String("--")) {
        e.kind = ModeListEntry::Separator;
        return e;
    }
    e.name = entry;
    if (entry.contains(QLatin1Char('.'))) {
        const QStringList parts = entry.split(QLatin1Char('.'));
        e.name = parts.first();
        // "OPENCV_FILE.2" gives index 2; with ".25" the entry stays Skipped and its code stays 0.
        e.index = parts.last().toInt(); // no number reads as 0
        if (e.index < 0 || e.index > 19)
            return e;
    }
    e.code = modeFromName(e.name.toLatin1().constData());
    if (e.code == 0)
        return e;
    e.title = ModeMng::modeTitle(e.code);
    e.explain = ModeMng::modeExplain(e.code);
    e.suffix = ModeMng::modeSuffix(e.code);
    if (isLocalFeatureMode(e.code)) {
        // A negative index can only mean that the entry had no dot, since a typed negative number
        // has returned above.
        if (e.index < 0) {
            std::fprintf(stderr, "ivalid suffux=%d\n modeName=%s\n", e.index, e.name.toLocal8Bit().constData());
            return e;
        }
        // The keys of set n lie 2 * n after those of set 0, so index 3 reads 6 further on; the key
        // enum must keep this spacing.
        e.detector = IniMng::getInt(ACT_MODE_OPENCV0_DETECTOR + 2 * e.index);
        if (e.detector < 0)
            return e;
        const QStringList etc = IniMng::getStringList(ACT_MODE_OPENCV0_ETC + 2 * e.index);
        e.title = etc.size() >= 1 ? etc.at(0) : localFeatureTitle(e.code, e.index);
        if (etc.size() >= 2)
            e.explain = etc.at(1);
        e.suffix = etc.size() >= 3 ? etc.at(2) : QStringLiteral(".ocv%1.kivo").arg(e.index);
    }
    e.kind = ModeListEntry::Mode;
    return e;
}
