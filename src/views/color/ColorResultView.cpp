#include "views/color/ColorResultView.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "color/ThreadColorReEdge.h"
#include "commands/UndoTargets.h"
#include "views/color/ColorPairRules.h"

ColorResultView::ColorResultView(std::unique_ptr<DataColor> data, int mode, bool folders, QWidget *parent)
    : ModeResultView(std::move(data), mode, parent), bFolders(folders)
{
}

QStringList ColorResultView::headerLabels(const QMetaObject *view, bool folders)
{
    if (folders)
        return {viewText(view, QT_TR_NOOP("ThumbA")), viewText(view, QT_TR_NOOP("DirA")),
                viewText(view, QT_TR_NOOP("Lv (DirA)")), viewText(view, QT_TR_NOOP("ThumbB")),
                viewText(view, QT_TR_NOOP("DirB")), viewText(view, QT_TR_NOOP("Lv (DirB)")),
                viewText(view, QT_TR_NOOP("Sim")), viewText(view, QT_TR_NOOP("Lv (Sim)"))};
    return {viewText(view, QT_TR_NOOP("ThumbA")), viewText(view, QT_TR_NOOP("FileA")),
            viewText(view, QT_TR_NOOP("Lv (FileA)")), viewText(view, QT_TR_NOOP("ThumbB")),
            viewText(view, QT_TR_NOOP("FileB")), viewText(view, QT_TR_NOOP("Lv (FileB)")),
            viewText(view, QT_TR_NOOP("Sim")), viewText(view, QT_TR_NOOP("Lv (Sim)"))};
}

void ColorResultView::setupColorTable(const QMetaObject *view, ResultVScrollBar *bar)
{
    PopupShape popup;
    popup.viewerEntry = bFolders ? "DlgFileView" : "DlgImageViewer";
    setupView(headerLabels(view, bFolders), bFolders ? &colorFolderSimStyle : &colorFileSimStyle, bar, popup);
    setUndoTarget(modeCode(), this);
}

bool ColorResultView::passesKind(int, const QByteArray &text, bool review) const
{
    return review || passesColorViewLimit(text, bFolders, float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW)));
}

void ColorResultView::reviewRange(const PairFilterSettings &, int set, int &begin, int &end)
{
    // Sorts the set, most similar text first.
    begin = 0;
    end = colors()->countEdgesAtLeast(float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW)), set);
}

bool ColorResultView::pairStillLinks(Node *a, Node *b)
{
    float value = 0;
    if (!pairValue(a, b, &value))
        return true;
    return !(value < float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)));
}

ModeResultView::ReEdgeStart ColorResultView::reEdgeStart()
{
    ReEdgeStart start;
    DataColor *d = colors();
    if (d->nodeCount(SetAll) == 0)
        return start;
    const QList<Edge *> edges = selectedEdges();
    start.ask = edges.isEmpty();
    const SetType set = IniMng::getInt(COMP_TYPE) == 2 ? SetQ : SetS;
    start.max = d->countBuckets() + d->edgeCount(set);
    start.make = [d, edges](int skip) -> PipelineMaster * { return new ThreadColorReEdge(d, edges, skip); };
    return start;
}

int ColorResultView::reNodeSkipMax() const
{
    return modeData()->nodeCount(bFolders ? SetAll : SetS);
}

void ColorResultView::logSearchSettings() const
{
    LogMng::info(QString("  ViewSimValLimitEdge:%1").arg(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0, 'g'));
}

QString ColorResultView::infoCount(qint64 n) const { return numberWithSeparators(n); }

bool ColorResultView::moveItem(Node *n, QString &newPath) { return colors()->renameNode(n, newPath); }

bool ColorResultView::dustItem(Node *n, QString &dustPath) { return colors()->deleteNode(n, dustPath); }
