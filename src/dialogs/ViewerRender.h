#pragma once
// The pictures the image viewer shows, made off the GUI thread: each side
// turned, mirrored and matched to the common size, then scaled for its
// label; the difference picture with its differing cells, its zoomed copy
// and its overview; and the pictures a double click marks a cell in.
//
// render() is handed the last frame made and keeps every part of it whose
// inputs are unchanged, so a zoom leaves the turns alone, a difference mode
// leaves the sides alone and a resize remakes only the overview. It reads
// nothing but its arguments (QImage copies share their pixels), so it runs
// on any thread; the GUI thread only turns the results into pixmaps.
#include "dialogs/ImageDiff.h"
#include "dialogs/ViewerImage.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

namespace ViewerRender {

// One side: its picture as decoded (null when there is none) and its turn
// and mirrors.
struct SideInput
{
    QImage loaded;
    int rotation = 0;
    bool mirrorLR = false;
    bool mirrorUD = false;
};

// Everything a frame depends on.
struct Request
{
    SideInput a, b;
    ZoomMode zoomMode = ZoomMode::Normal;
    double zoom = 1.0;
    QSize roomA, roomB;  // the targets of "Fit Window Size": each area less 2 pixels
    bool diff = false;   // the difference row is shown
    DiffMode diffMode = DiffMode::Xor;
    QSize overviewRoom;  // what the overview is scaled into
    bool marked = false; // a double click's cell is marked in A, B and the difference
    QPoint markCell;
};

// Whether two requests give the same frame.
bool sameRequest(const Request &x, const Request &y);

// What a label is given: nothing (it keeps what it has), a text (which also
// removes its picture), or a picture, already in the format a pixmap takes
// without a conversion.
struct LabelView
{
    enum class Kind { Keep, Text, Picture };
    Kind kind = Kind::Keep;
    QString text;
    QImage picture;
};

// The parts in the order they are made; a render stopped early has made
// those before its stop (a later render may still use them).
enum class Stage { None = 0, Matched, Sides, Diff, DiffView, Overview };

struct Frame
{
    Stage done = Stage::None;
    Request request;      // what the frame was made for
    QImage imgA, imgB;    // turned, mirrored and matched; null when absent or not made
    QString failA, failB; // why a present picture could not be turned or matched
    QSize sizeComp{-1, -1};
    LabelView viewA, viewB, viewC, viewD;
    QImage diff;          // the full-size difference, null without one
    QList<QPoint> cells;  // its differing cells
    QImage overview;      // shown in D by the GUI thread, with the view rectangle on a copy
    double overviewScale = 1.0;

    bool isComplete() const { return done == Stage::Overview; }
};

// The frame for request, reusing the parts of last that have the same
// inputs. stale is asked between the parts: once it says true the render
// stops and returns what it made so far.
Frame render(const Request &request, const Frame &last, const std::function<bool()> &stale);

} // namespace ViewerRender
