#pragma once
// The rules of the image list browser as plain functions of numbers and
// texts: zoom codes and the zoom ladder, the sizes a picture is scaled to,
// mouse actions and the wheel step, paging, the two sorts, and the view
// settings as they are read back (every stored index kept inside its list).
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ImageListRules {

// Zoom codes 1..17: 1..14 the rates "10%".."6400%" (5 is "100%", the picture
// as decoded), 15 "withinW", 16 "withinH", 17 "withinWxH". The zoom box
// lists them in this order (index = code - 1).
constexpr int kZoomCodeCount = 17;
constexpr int kZoomNone = 5;
constexpr int kZoomWithinW = 15;
constexpr int kZoomWithinH = 16;
constexpr int kZoomWithinWxH = 17;
QList<int> zoomCodes();        // 1..17
QStringList zoomTexts();       // the box texts in code order
QList<int> zoomLadder();       // 1..14, what zoom in and out climb
// The factor of a rate code (1..4, 6..14); 0 for 5, the fit codes and
// unknown codes.
double zoomFactor(int code);

// One step up (in) or down the ladder from code. A code off the ladder (a
// fit code, or any other) counts as 5 first. *changed is false when the
// step stays put (already at "6400%" going in, at "10%" going out); the
// code returned is then the one the step started from (5 for a fit code).
int zoomStep(int code, bool in, bool *changed);

// The size the picture of size image (already turned) is scaled to for the
// code, with area the size of the image area (frame and scroll bars
// included); an invalid size when it is shown as it is (code 5 or unknown).
// Fit codes leave room for a scroll bar (20 px) where one appears, and take
// 2 px off both sides.
QSize zoomedSize(int code, const QSize &image, const QSize &area);

// Mouse action of a click or wheel index 0..5 ("Move", "Zoom", "Page",
// "Move-R", "Zoom-R", "Page-R"): action = index mod 3, reversed above 2.
enum MouseAction { ActNone = -1, ActMove = 0, ActZoom = 1, ActPage = 2 };
constexpr int kMouseModeCount = 6;
QStringList mouseTexts();
struct MouseMode
{
    int nAction = ActNone;
    bool bReverse = false;
};
// ActNone for an index outside 0..5.
MouseMode mouseMode(int index);
// The wheel step n of an angle delta (120 per notch): q = delta / 8 toward
// zero, n = rate x (-q), or rate x q reversed, truncated toward zero.
int wheelStep(int delta, float rate, bool reverse);

// Paging over count files from current. next and previous do not wrap: past
// an end the index rests on that end and nothing is shown anew (*show
// false). first and last show when there are files.
int pageNext(int current, int count, bool *show);
int pagePrev(int current, int count, bool *show);
int pageFirst(int current, int count, bool *show);
int pageLast(int current, int count, bool *show);

// "Sort Ascii": plain code-unit order of the full paths.
QStringList sortAscii(const QStringList &paths);
// The number of a file: the last run of digits of its last path component
// ("(\d+)\D*$"), false when there is none or it does not fit an int.
bool fileNumber(const QString &path, int *number);
// "Sort Number": numbered files by number (equal numbers in path order),
// then the others in path order.
QStringList sortNumber(const QStringList &paths);

// The list view modes 0 "text only", 1 "icon only", 2 "icon & text" and
// the icon edges of the size box.
constexpr int kListModeCount = 3;
QList<int> iconSizes(); // 32, 64, 128

// The view settings (ids 248..261 without the window geometry), each one
// inside its list when read: an index or code outside its list takes its
// default (list mode 0, icon size 0, zoom 5, click 2 "Page", wheel 0
// "Move"); a stored zoom 0 reads as 5. The wheel rate is read within the
// rate dialog's 0..1000 (else 5); splitter sizes below 0 read as 0, and two
// zero sizes as 50 / 100.
struct ViewSettings
{
    bool bViewButtonFrame = true;
    int nListViewMode = 0;
    int nIconSizeIndex = 0;
    int nZoomType = kZoomNone;
    int nMouseClickMode = 2;
    int nMouseWheelMode = 0;
    float fWheelSensitive = 5.0f;
    bool bInitScrollAtRedraw = true;
    int nSplit0 = 50;
    int nSplit1 = 100;

    // From the settings singleton, made safe.
    static ViewSettings read();
    // Into the settings singleton; the rate truncated toward zero.
    void write() const;
    // The same values kept inside their lists.
    ViewSettings clamped() const;
};

} // namespace ImageListRules
