#pragma once
// The thumbnail loader of the image list: for every path of its list, in
// order, decodes the file, scales the picture into a width x height box and
// hands path and picture out by sig_image (a null picture for a file that
// cannot be decoded). An empty list gives one sig_image with an empty path
// and a null picture.
//
// A pipeline run of two stages joined by a channel of one place: the path
// stage feeds the paths, the image stage decodes and emits through
// emitImage. The loader owns copies of everything it uses, so its owner may
// change or hide anything meanwhile. Its stop request belongs to this
// loader alone and is kept from construction, so a slotStop() before start
// is not lost; a stop ends both stages promptly (no picture is emitted once
// it is set, the one being decoded is dropped), also while the path stage
// waits for the queue's place. The destructor stops and waits.
#include "pipeline/PipelineMaster.h"
#include "pipeline/Stages.h"

#include <QImage>
#include <QString>
#include <QStringList>

class ThreadImgListImage : public PipelineMaster
{
    Q_OBJECT

public:
    ThreadImgListImage(const QStringList &paths, int width, int height);
    // Stops and waits here, not only in the base: the stages read this
    // object's list and box and emit its signal until their run has ended.
    ~ThreadImgListImage() override;

    const QStringList &paths() const { return listFile; }
    QSize boxSize() const { return QSize(nWidth, nHeight); }

    // For the image stage: emits sig_image unless a stop was requested.
    void emitImage(const QString &path, const QImage &image);

signals:
    void sig_image(QString path, QImage image);

protected:
    void runPipeline() override;

private:
    const QStringList listFile;
    const int nWidth;
    const int nHeight;
};

// Puts the loader's paths one by one into the channel.
class TIL_List2Path : public SourceStage<QString>
{
public:
    TIL_List2Path(PipelineMaster &master, Channel<QString> &out) : SourceStage<QString>(master, out) {}

protected:
    void body() override;
};

// Takes paths out, decodes and scales, and emits through the loader. The
// end marker (nothing was put) is emitted as an empty path.
class TIL_Path2Image : public SinkStage<QString>
{
public:
    TIL_Path2Image(PipelineMaster &master, Channel<QString> &in) : SinkStage<QString>(master, in) {}

    // The picture of path in a box of size box; null when it cannot be read.
    static QImage load(const QString &path, const QSize &box);

protected:
    void handle(QString &path) override;
    void handleEndMarker() override;
};
