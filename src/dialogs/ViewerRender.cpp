#include "dialogs/ViewerRender.h"

#include "dialogs/ViewerTexts.h"

namespace ViewerRender {

namespace {

bool sameSide(const SideInput &x, const SideInput &y)
{
    return x.loaded.cacheKey() == y.loaded.cacheKey() && x.rotation == y.rotation && x.mirrorLR == y.mirrorLR &&
           x.mirrorUD == y.mirrorUD;
}

bool sameMark(const Request &x, const Request &y)
{
    return x.marked == y.marked && (!x.marked || x.markCell == y.markCell);
}

// The inputs of each part, beyond those of the parts it is made from.
bool sameMatch(const Request &x, const Request &y)
{
    return sameSide(x.a, y.a) && sameSide(x.b, y.b) && x.zoomMode == y.zoomMode;
}

bool sameSides(const Request &x, const Request &y)
{
    const bool rooms = x.zoomMode != ZoomMode::FitWindow || (x.roomA == y.roomA && x.roomB == y.roomB);
    return x.zoom == y.zoom && rooms && sameMark(x, y);
}

bool made(const Frame &frame, Stage stage) { return int(frame.done) >= int(stage); }

LabelView textView(const QString &text)
{
    LabelView view;
    view.kind = LabelView::Kind::Text;
    view.text = text;
    return view;
}

// The picture in the format a raster pixmap keeps as it is (opaque or
// premultiplied), so that making the pixmap on the GUI thread copies nothing.
QImage pixmapReady(const QImage &image)
{
    const QImage::Format format = image.format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// A picture made at size for a label, ready for a pixmap; "Out of memory"
// with that size when it could not be made.
LabelView pictureView(const QImage &picture, const QSize &size)
{
    LabelView view;
    view.picture = pixmapReady(picture);
    if (view.picture.isNull())
        return textView(ViewerTexts::outOfMemory(size));
    view.kind = LabelView::Kind::Picture;
    return view;
}

// image scaled to (or into) target.
LabelView scaledView(const QImage &image, const QSize &target, Qt::AspectRatioMode mode)
{
    return pictureView(ViewerImage::scaledImage(image, target, mode), target);
}

// image scaled to size, the request's cell outlined on it.
LabelView markedView(const QImage &image, const QSize &size, const Request &r)
{
    const QPoint p = ViewerImage::zoomedPoint(r.markCell * ImageDiff::kCellSize, r.zoom);
    const QSize m = ViewerImage::zoomedSize(QSize(ImageDiff::kCellSize, ImageDiff::kCellSize), r.zoom);
    const QImage scaled = ViewerImage::scaledImage(image, size, Qt::IgnoreAspectRatio);
    return pictureView(ViewerImage::markedImage(scaled, p, m), size);
}

// The decoded picture turned and mirrored, so turns never accumulate.
void transformSide(const SideInput &side, QImage *img, QString *fail)
{
    fail->clear();
    if (side.loaded.isNull()) {
        *img = QImage();
        return;
    }
    *img = ViewerImage::transformedImage(side.loaded, side.rotation, side.mirrorLR, side.mirrorUD);
    if (img->isNull()) {
        const bool sideways = side.rotation == 90 || side.rotation == 270;
        const QSize size = side.loaded.size();
        *fail = ViewerTexts::outOfMemory(sideways ? size.transposed() : size);
    }
}

void matchSides(const Request &r, Frame *f)
{
    transformSide(r.a, &f->imgA, &f->failA);
    transformSide(r.b, &f->imgB, &f->failB);
    const bool hadA = !f->imgA.isNull(), hadB = !f->imgB.isNull();
    f->sizeComp = ViewerImage::matchSizes(&f->imgA, &f->imgB, r.zoomMode);
    if (hadA && f->imgA.isNull())
        f->failA = ViewerTexts::outOfMemory(f->sizeComp);
    if (hadB && f->imgB.isNull())
        f->failB = ViewerTexts::outOfMemory(f->sizeComp);
}

// A side's label: its failure, nothing without a picture, else the picture
// at its target (or marked at the common size times the zoom).
LabelView sideView(const Request &r, const Frame &f, const QImage &img, const QString &fail, const QSize &room)
{
    if (!fail.isEmpty())
        return textView(fail);
    if (img.isNull())
        return LabelView();
    const QSize zoomed = ViewerImage::zoomedSize(f.sizeComp, r.zoom);
    if (r.marked)
        return markedView(img, zoomed, r);
    const QSize target = r.zoomMode == ZoomMode::FitWindow ? room : zoomed;
    if (target.isEmpty()) // a fitted area that has no room yet
        return textView(QString());
    return scaledView(img, target, Qt::KeepAspectRatio);
}

void makeDiff(const Request &r, Frame *f)
{
    if (f->imgA.isNull() || f->imgB.isNull()) {
        f->viewC = f->viewD = textView(QString());
        return;
    }
    f->diff = ImageDiff::makeDiff(f->imgA, f->imgB, r.diffMode);
    if (f->diff.isNull()) {
        f->viewC = textView(ViewerTexts::outOfMemory(f->imgA.size().boundedTo(f->imgB.size())));
        f->viewD = textView(QString());
        return;
    }
    f->cells = ImageDiff::differingCells(f->diff);
}

void makeOverview(const Request &r, Frame *f)
{
    f->overview = ViewerImage::scaledImage(f->diff, r.overviewRoom, Qt::KeepAspectRatio);
    if (f->overview.isNull()) {
        f->viewD = textView(ViewerTexts::lowMemory());
        return;
    }
    f->overviewScale = double(f->overview.width()) / f->diff.width() / r.zoom;
    f->viewD.kind = LabelView::Kind::Picture;
    f->viewD.picture = f->overview;
}

// last's part of that stage serves the request as it is: the part and every
// part it is made from have the same inputs.
bool keeps(Stage stage, const Frame &last, const Request &r)
{
    if (!made(last, stage))
        return false;
    const Request &x = last.request;
    switch (stage) {
    case Stage::Matched: return sameMatch(x, r);
    case Stage::Sides: return keeps(Stage::Matched, last, r) && sameSides(x, r);
    case Stage::Diff:
        return keeps(Stage::Matched, last, r) && x.diff && x.diffMode == r.diffMode && !last.diff.isNull();
    case Stage::DiffView: return keeps(Stage::Diff, last, r) && x.zoom == r.zoom && sameMark(x, r);
    case Stage::Overview:
        return keeps(Stage::Diff, last, r) && x.zoom == r.zoom && x.overviewRoom == r.overviewRoom;
    default: return false;
    }
}

// Makes the stage's part of f, or takes it from kept.
void makePart(Stage stage, const Request &r, const Frame *kept, Frame *f)
{
    switch (stage) {
    case Stage::Matched:
        if (kept) {
            f->imgA = kept->imgA;
            f->imgB = kept->imgB;
            f->failA = kept->failA;
            f->failB = kept->failB;
            f->sizeComp = kept->sizeComp;
        } else {
            matchSides(r, f);
        }
        break;
    case Stage::Sides:
        f->viewA = kept ? kept->viewA : sideView(r, *f, f->imgA, f->failA, r.roomA);
        f->viewB = kept ? kept->viewB : sideView(r, *f, f->imgB, f->failB, r.roomB);
        break;
    case Stage::Diff:
        if (kept) {
            f->diff = kept->diff;
            f->cells = kept->cells;
        } else {
            makeDiff(r, f);
        }
        break;
    case Stage::DiffView: {
        const QSize zoomed = ViewerImage::zoomedSize(f->diff.size(), r.zoom);
        f->viewC = kept ? kept->viewC
                        : r.marked ? markedView(f->diff, zoomed, r) : scaledView(f->diff, zoomed, Qt::IgnoreAspectRatio);
        break;
    }
    case Stage::Overview:
        if (kept) {
            f->overview = kept->overview;
            f->overviewScale = kept->overviewScale;
            f->viewD = kept->viewD;
        } else {
            makeOverview(r, f);
        }
        break;
    default: break;
    }
}

} // namespace

bool sameRequest(const Request &x, const Request &y)
{
    return sameMatch(x, y) && x.zoom == y.zoom && x.roomA == y.roomA && x.roomB == y.roomB && x.diff == y.diff &&
           x.diffMode == y.diffMode && x.overviewRoom == y.overviewRoom && sameMark(x, y);
}

Frame render(const Request &r, const Frame &last, const std::function<bool()> &stale)
{
    Frame f;
    f.request = r;
    for (int part = int(Stage::Matched); part <= int(Stage::Overview); ++part) {
        if (part > int(Stage::Matched) && stale())
            return f;
        const Stage stage = Stage(part);
        makePart(stage, r, keeps(stage, last, r) ? &last : nullptr, &f);
        f.done = stage;
        // Without a difference there is nothing more to make.
        const bool noDiff = !r.diff || (stage >= Stage::Diff && f.diff.isNull());
        if (stage >= Stage::Sides && noDiff)
            f.done = Stage::Overview;
        if (f.isComplete())
            break;
    }
    return f;
}

} // namespace ViewerRender
