/*
 * Computes what the image list needs without touching a widget: target sizes from zoom codes,
 * steps along the zoom ladder, wheel and page steps, file orders and the stored view settings. The
 * zoom functions share one factor table indexed by code - 1, and a factor of 0 sends a code on to
 * the fit rules or to no scaling. The paging functions return an index and report through show
 * whether a picture has to be loaded. Settings pass through clamped() on reading but are written
 * as they stand.
 */
#include "dialogs/ImageListRules.h"

#include "app/AuxPath.h"
#include "app/IniMng.h"
#include "dialogs/ViewerImage.h"

#include <QRegularExpression>

#include <algorithm>

namespace ImageListRules {

namespace {

// Entry code - 1 belongs to the text at the same place in zoomTexts(), so both must change
// together. The 0.0 at code 5 is not a rate: it makes zoomFactor() answer as for a code without a
// factor.
const double kFactors[] = {0.1, 0.25, 0.5, 0.75, 0.0, 1.25, 1.5, 2, 4, 8, 16, 24, 32, 64};
// Must equal the number of entries in kFactors, because zoomFactor() checks a code against it
// before indexing.
constexpr int kLadderTop = 14;
constexpr int kScrollBarRoom = 20;
constexpr int kFitMargin = 2;

bool inRange(int v, int count) { return v >= 0 && v < count; }

} // namespace

QList<int> zoomCodes()
{
    QList<int> out;
    for (int c = 1; c <= kZoomCodeCount; ++c)
        out.append(c);
    return out;
}

QStringList zoomTexts()
{
    return {QStringLiteral("10%"),   QStringLiteral("25%"),    QStringLiteral("50%"),    QStringLiteral("75%"),
            QStringLiteral("100%"),  QStringLiteral("125%"),   QStringLiteral("150%"),   QStringLiteral("200%"),
            QStringLiteral("400%"),  QStringLiteral("800%"),   QStringLiteral("1600%"),  QStringLiteral("2400%"),
            QStringLiteral("3200%"), QStringLiteral("6400%"),  QStringLiteral("withinW"), QStringLiteral("withinH"),
            QStringLiteral("withinWxH")};
}

QList<int> zoomLadder()
{
    QList<int> out;
    for (int c = 1; c <= kLadderTop; ++c)
        out.append(c);
    return out;
}

double zoomFactor(int code)
{
    if (code < 1 || code > kLadderTop)
        return 0.0;
    return kFactors[code - 1];
}

// From code 15 going in, the step starts at 5 and gives 6. From 14 going in, the next index 14 is
// past the end, so 14 comes back with changed false.
int zoomStep(int code, bool in, bool *changed)
{
    const QList<int> ladder = zoomLadder();
    if (!ladder.contains(code))
        code = kZoomNone;
    const int i = int(ladder.indexOf(code));
    const int next = in ? i + 1 : i - 1;
    *changed = next >= 0 && next < ladder.size();
    return *changed ? ladder.at(next) : code;
}

QSize zoomedSize(int code, const QSize &image, const QSize &area)
{
    if (image.isEmpty())
        return QSize();
    const double factor = zoomFactor(code);
    if (factor > 0) {
        const QSize s = ViewerImage::zoomedSize(image, factor);
        return image.scaled(s.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    }
    if (code < kZoomWithinW || code > kZoomWithinWxH)
        return QSize();
    const int w = image.width();
    const int h = image.height();
    const int W = area.width();
    const int H = area.height();
    const float pictureRatio = float(h) / float(w);
    // An area without width gets ratio 0 instead of a division by zero; the picture then counts as
    // the taller of the two.
    const float areaRatio = W > 0 ? float(H) / float(W) : 0.0f;
    QSize s = image;
    Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
    // Keeps the mode beside the size, because the last scaling below must use the same one. The
    // box is held at 1 x 1 or more, since taking off the scroll bar's room can leave a narrow area
    // with nothing.
    auto fit = [&s, &mode](const QSize &box, Qt::AspectRatioMode m) {
        mode = m;
        s = s.scaled(box.expandedTo(QSize(1, 1)), m);
    };
    switch (code) {
    case kZoomWithinW:
        // A picture relatively taller than the area overflows downwards once it fills the width,
        // so the vertical scroll bar's room comes off first. A 1000 x 2000 picture in a 520 x 400
        // area gets the box 500 x 400 and, expanding, becomes 500 x 1000.
        if (pictureRatio > areaRatio)
            fit(QSize(W - kScrollBarRoom, H), Qt::KeepAspectRatioByExpanding);
        else
            fit(QSize(W, H), Qt::KeepAspectRatio);
        break;
    case kZoomWithinH:
        // The mirror case: a relatively wider picture overflows sideways, so the horizontal scroll
        // bar's room comes off the height.
        if (areaRatio < pictureRatio)
            fit(QSize(W, H), Qt::KeepAspectRatio);
        else
            fit(QSize(W, H - kScrollBarRoom), Qt::KeepAspectRatioByExpanding);
        break;
    default:
        fit(QSize(W, H), Qt::KeepAspectRatio);
        break;
    }
    // The margin comes off the fitted size, and the original picture size is then scaled to that
    // box to restore the ratio. The 500 x 1000 above gives the box 498 x 998, and expanding ends
    // at 499 x 998.
    const QSize inner = (s - QSize(kFitMargin, kFitMargin)).expandedTo(QSize(1, 1));
    return image.scaled(inner, mode);
}

QStringList mouseTexts()
{
    return {QStringLiteral("Move"), QStringLiteral("Zoom"), QStringLiteral("Page"),
            QStringLiteral("Move-R"), QStringLiteral("Zoom-R"), QStringLiteral("Page-R")};
}

MouseMode mouseMode(int index)
{
    MouseMode m;
    if (!inRange(index, kMouseModeCount))
        return m;
    // Index 4 gives action 1, zoom, and is reversed because it is above 2.
    m.nAction = index % 3;
    m.bReverse = index > 2;
    return m;
}

int wheelStep(int delta, float rate, bool reverse)
{
    // One notch of 120 gives q = 15, so at rate 5 the step is -75, or 75 reversed. The integer
    // division turns deltas smaller than 8 either way into 0.
    const int q = delta / 8;
    return int(rate * float(reverse ? q : -q));
}

// At index 4 of 5 files the result stays 4 with show false. With no files it is -1, so test show
// before using the index.
int pageNext(int current, int count, bool *show)
{
    *show = current + 1 < count;
    return *show ? current + 1 : count - 1;
}

int pagePrev(int current, int, bool *show)
{
    *show = current - 1 >= 0;
    return *show ? current - 1 : 0;
}

// With no files current comes back unchanged, as in pageLast().
int pageFirst(int current, int count, bool *show)
{
    *show = count > 0;
    return *show ? 0 : current;
}

int pageLast(int current, int count, bool *show)
{
    *show = count > 0;
    return *show ? count - 1 : current;
}

QStringList sortAscii(const QStringList &paths)
{
    QStringList out = paths;
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    return out;
}

bool fileNumber(const QString &path, int *number)
{
    // The digits must be followed by non-digits up to the end, which picks the last run:
    // "img12_003.png" gives 3. Digits in the ending count too, so "page7.jp2" gives 2.
    static const QRegularExpression digits(QStringLiteral("(\\d+)\\D*$"));
    const QRegularExpressionMatch m = digits.match(lastPathComponent(path));
    if (!m.hasMatch())
        return false;
    bool ok = false;
    // A run too long for an int fails here and leaves *number untouched; sortNumber() then places
    // the file among those without a number.
    const int n = m.captured(1).toInt(&ok);
    if (ok)
        *number = n;
    return ok;
}

QStringList sortNumber(const QStringList &paths)
{
    struct Keyed
    {
        bool bNumbered;
        int nNumber;
        QString strPath;
    };
    // The keys are built once per path, so the expression does not run again in every comparison
    // of the sort.
    QList<Keyed> keyed;
    keyed.reserve(paths.size());
    for (const QString &p : paths) {
        int n = 0;
        const bool numbered = fileNumber(p, &n);
        keyed.append({numbered, numbered ? n : 0, p});
    }
    // std::sort does not keep the order of equal elements, so the path decides between equal
    // numbers. "b2", "c" and "a10" come out as "b2", "a10", "c".
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.bNumbered != b.bNumbered)
            return a.bNumbered;
        if (a.bNumbered && a.nNumber != b.nNumber)
            return a.nNumber < b.nNumber;
        return a.strPath.compare(b.strPath) < 0;
    });
    QStringList out;
    out.reserve(keyed.size());
    for (const Keyed &k : keyed)
        out.append(k.strPath);
    return out;
}

QList<int> iconSizes() { return {32, 64, 128}; }

ViewSettings ViewSettings::read()
{
    ViewSettings s;
    s.bViewButtonFrame = IniMng::getBool(DLG_IL_VIEW_BUTTON_FRAME);
    s.nListViewMode = IniMng::getInt(DLG_IL_LIST_VIEW_MODE);
    s.nIconSizeIndex = IniMng::getInt(DLG_IL_ICON_SIZE);
    s.nZoomType = IniMng::getInt(DLG_IL_ZOOM_TYPE);
    s.nMouseClickMode = IniMng::getInt(DLG_IL_MOUSE_CLICK_MODE);
    s.nMouseWheelMode = IniMng::getInt(DLG_IL_MOUSE_WHEEL_MODE);
    s.fWheelSensitive = float(IniMng::getInt(DLG_IL_MOUSE_WHEEL_SENSITIVE));
    s.bInitScrollAtRedraw = IniMng::getBool(DLG_IL_INIT_SCROLL_AT_REDRAW);
    s.nSplit0 = IniMng::getInt(DLG_IL_SPLIT_SIZE0);
    s.nSplit1 = IniMng::getInt(DLG_IL_SPLIT_SIZE1);
    return s.clamped();
}

ViewSettings ViewSettings::clamped() const
{
    const ViewSettings defaults;
    ViewSettings s = *this;
    if (!inRange(s.nListViewMode, kListModeCount))
        s.nListViewMode = defaults.nListViewMode;
    if (!inRange(s.nIconSizeIndex, int(iconSizes().size())))
        s.nIconSizeIndex = defaults.nIconSizeIndex;
    if (s.nZoomType < 1 || s.nZoomType > kZoomCodeCount)
        s.nZoomType = kZoomNone;
    if (!inRange(s.nMouseClickMode, kMouseModeCount))
        s.nMouseClickMode = defaults.nMouseClickMode;
    if (!inRange(s.nMouseWheelMode, kMouseModeCount))
        s.nMouseWheelMode = defaults.nMouseWheelMode;
    // Written as a negated range test so that a NaN, which fails both comparisons, also takes the
    // default.
    if (!(s.fWheelSensitive >= 0.0f && s.fWheelSensitive <= 1000.0f))
        s.fWheelSensitive = defaults.fWheelSensitive;
    s.nSplit0 = qMax(0, s.nSplit0);
    s.nSplit1 = qMax(0, s.nSplit1);
    // Runs after negative sizes have become 0, so -5 / 0 is replaced as well. A single zero is
    // kept: 0 / 300 stays as it is.
    if (s.nSplit0 == 0 && s.nSplit1 == 0) {
        s.nSplit0 = defaults.nSplit0;
        s.nSplit1 = defaults.nSplit1;
    }
    return s;
}

// Stores the fields without clamping them; read() does that on the way back. A rate of 2.7 is
// stored as 2.
void ViewSettings::write() const
{
    IniMng *ini = IniMng::instance();
    ini->setBool(DLG_IL_VIEW_BUTTON_FRAME, bViewButtonFrame);
    ini->setInt(DLG_IL_LIST_VIEW_MODE, nListViewMode);
    ini->setInt(DLG_IL_ICON_SIZE, nIconSizeIndex);
    ini->setInt(DLG_IL_ZOOM_TYPE, nZoomType);
    ini->setInt(DLG_IL_MOUSE_CLICK_MODE, nMouseClickMode);
    ini->setInt(DLG_IL_MOUSE_WHEEL_MODE, nMouseWheelMode);
    ini->setInt(DLG_IL_MOUSE_WHEEL_SENSITIVE, int(fWheelSensitive));
    ini->setBool(DLG_IL_INIT_SCROLL_AT_REDRAW, bInitScrollAtRedraw);
    ini->setInt(DLG_IL_SPLIT_SIZE0, nSplit0);
    ini->setInt(DLG_IL_SPLIT_SIZE1, nSplit1);
}

} // namespace ImageListRules
