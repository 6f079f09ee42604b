/*
 * Implements what the colour and local-feature result views have in common, for files and folders
 * alike. Setup hands headers, cell style, scroll bar and popup to the base view; afterwards the
 * overrides answer its questions about rows, reviews, rebuilds, renames and deletes by asking the
 * collection. The folder flag decides which comparison and which texts apply, and the thresholds
 * are read from the settings at each call, so a changed setting counts from the next call on.
 */
#include "views/HistogramResultView.h"

#include "app/AuxValue.h"
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "color/DataColor.h"
#include "color/ThreadColorReEdge.h"
#include "commands/UndoTargets.h"
#include "localfeature/DataOpenCV.h"
#include "localfeature/ThreadOpenCVReEdge.h"
#include "views/HistogramPairRules.h"

QStringList histogramHeaderLabels(const QMetaObject *view, bool folders)
{
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and returns it unchanged;
    // the lookup itself happens here, at run time.
    auto text = [view](const char *source) { return ModeResultView::viewText(view, source); };
    if (folders)
        return {text(QT_TRANSLATE_NOOP("ModeResultView", "ThumbA")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "DirA")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (DirA)")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "ThumbB")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "DirB")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (DirB)")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "Sim")),
                text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (Sim)"))};
    return {text(QT_TRANSLATE_NOOP("ModeResultView", "ThumbA")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "FileA")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (FileA)")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "ThumbB")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "FileB")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (FileB)")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "Sim")),
            text(QT_TRANSLATE_NOOP("ModeResultView", "Lv (Sim)"))};
}

template <class Data, class ReEdge>
void HistogramResultView<Data, ReEdge>::setupHistogramTable(const QMetaObject *view, ResultVScrollBar *bar,
                                                            SimKindStyleFn style, bool property)
{
    PopupShape popup;
    popup.bProperty = property;
    popup.viewerEntry = bFolders ? "DlgFileView" : "DlgImageViewer";
    setupView(histogramHeaderLabels(view, bFolders), style, bar, popup);
    setUndoTarget(modeCode(), this);
}

template <class Data, class ReEdge>
bool HistogramResultView<Data, ReEdge>::passesKind(int, const QByteArray &text, bool review) const
{
    return review || passesViewLimit(text, bFolders, float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW)));
}

template <class Data, class ReEdge>
void HistogramResultView<Data, ReEdge>::reviewRange(const PairFilterSettings &, int set, int &begin, int &end)
{
    // Sorts the set, most similar text first.
    begin = 0;
    // The count serves as the end of the range only because the set is now sorted: with values
    // 0.9, 0.8, 0.6 and a limit of 0.75 the review takes rows 0 and 1. Without that order the
    // first rows could be any pairs.
    end = histograms()->countEdgesAtLeast(float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_VIEW)), set);
}

template <class Data, class ReEdge>
bool HistogramResultView<Data, ReEdge>::pairValue(Node *a, Node *b, float *value)
{
    if (!bFolders)
        return !histograms()->compareFiles(a, b, value).isEmpty();
    // The comparison also delivers the folder score, which decides nothing here and is dropped. An
    // empty result text is the sign that there is no value.
    float s2 = 0;
    return !histograms()->compareDirs(a, b, value, &s2).isEmpty();
}

template <class Data, class ReEdge>
bool HistogramResultView<Data, ReEdge>::pairStillLinks(Node *a, Node *b)
{
    float value = 0;
    if (!pairValue(a, b, &value))
        return true;
    // The setting is narrowed to float before the test. As a double, 0.7 is slightly larger than
    // the float 0.7, and a pair exactly at the threshold would lose its row.
    return !(value < float(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE)));
}

template <class Data, class ReEdge>
ModeResultView::ReEdgeStart HistogramResultView<Data, ReEdge>::reEdgeStart()
{
    ReEdgeStart start;
    Data *d = histograms();
    // An empty collection returns the default start, with no thread maker set.
    if (d->nodeCount(SetAll) == 0)
        return start;
    const QList<Edge *> edges = selectedEdges();
    start.ask = edges.isEmpty();
    const SetType set = IniMng::getInt(COMP_TYPE) == 2 ? SetQ : SetS;
    // The progress range covers both parts of the work: 100 buckets and 40 pairs give 140.
    start.max = d->countBuckets() + d->edgeCount(set);
    // The selection is captured by value, so the thread gets the pairs selected now even if the
    // user selects others before it is made; skip is known only at that later point.
    start.make = [d, edges](int skip) -> PipelineMaster * { return new ReEdge(d, edges, skip); };
    return start;
}

template <class Data, class ReEdge>
int HistogramResultView<Data, ReEdge>::reNodeSkipMax() const
{
    return modeData()->nodeCount(bFolders ? SetAll : SetS);
}

template <class Data, class ReEdge>
void HistogramResultView<Data, ReEdge>::logSearchSettings() const
{
    LogMng::info(QString("  ViewSimValLimitEdge:%1").arg(IniMng::getDouble(VIEW_SIM_VAL_LIMIT_EDGE), 0, 'g'));
}

template <class Data, class ReEdge>
QString HistogramResultView<Data, ReEdge>::infoCount(qint64 n) const
{
    return numberWithSeparators(n);
}

template <class Data, class ReEdge>
bool HistogramResultView<Data, ReEdge>::moveItem(Node *n, QString &newPath)
{
    // May run on a worker (renameItemStep passes it to runEditStep), so it must not touch the
    // table. newPath is read back afterwards as the path really used.
    return histograms()->renameNode(n, newPath);
}

template <class Data, class ReEdge>
bool HistogramResultView<Data, ReEdge>::dustItem(Node *n, QString &dustPath)
{
    // Runs under the same conditions as moveItem. deleteItemStep takes true with an empty dustPath
    // to mean that the item leaves the collection with nothing to undo.
    return histograms()->deleteNode(n, dustPath);
}

// The member bodies are in this source file, so each pairing of collection and rebuild thread must
// be instantiated here; a view built on another pairing would fail to link.
template class HistogramResultView<DataColor, ThreadColorReEdge>;
template class HistogramResultView<DataOpenCV<KDTreeOpenCV>, ThreadOpenCVReEdge>;
