#pragma once
// What the result views over a histogram collection share (the colour views
// and the local-feature views, file and folder kinds) beyond every result
// view of a match mode: the collection, the similarity cell coloured on the
// scale from the link threshold to 1 (HistogramPairRules.h), the view
// threshold VIEW_SIM_VAL_LIMIT_VIEW on rows made while a thread runs, a
// review of the pairs at or above it (most similar first), rows dropped when
// a rebuild finds their pair below the link threshold, a pair rebuild over
// the KD-tree's buckets, and the counts of the info line with "," between
// groups of three digits. A view says how its pair is scored again.
//
// Data is the family's collection base (a DataHistogram over its tree),
// ReEdge its pair rebuild thread, constructed as (Data *, pairs, skip). The
// class has no meta-object of its own: a family's view class derives from
// an instance and carries the Q_OBJECT, so its texts keep their contexts.
// The header texts are kept under "ModeResultView" unless a view's own
// context words them (ModeResultView::viewText).
#include "views/ModeResultView.h"
#include "views/HistogramPairRules.h"
#include "views/ResultVScrollBar.h"

#include <QTableView>

// The header texts, in column order, looked up from the view's context:
// "DirA" ... for folders, "FileA" ... for files.
QStringList histogramHeaderLabels(const QMetaObject *view, bool folders);

template <class Data, class ReEdge>
class HistogramResultView : public ModeResultView
{
public:
    Data *histograms() const { return static_cast<Data *>(modeData()); }
    bool showsFolders() const { return bFolders; }

protected:
    HistogramResultView(std::unique_ptr<Data> data, int mode, bool folders, QWidget *parent)
        : ModeResultView(std::move(data), mode, parent), bFolders(folders)
    {
    }
    // The view's threads, headers, cell style, scroll bar and popup ("DlgFileView"
    // for folders, "DlgImageViewer" for files, "Property" first when asked),
    // then the mode's undo target.
    template <class View, class Bar, class Search, class ReNode>
    void setupHistogramView(SimKindStyleFn style, bool property = false)
    {
        useThreads<Search, ReNode>();
        setupHistogramTable(&View::staticMetaObject, new Bar(table()), style, property);
    }
    void setupHistogramTable(const QMetaObject *view, ResultVScrollBar *bar, SimKindStyleFn style, bool property);

    // The pair's deciding value now, from the stored histograms (the file
    // value, or a folder pair's first value); false when the collection
    // gives none (an item outside the own set).
    virtual bool pairValue(Node *a, Node *b, float *value);

    // While a thread runs: the view threshold; a review starts from the pairs
    // that reach it and needs no test of its own. VIEW_SIM_TYPE is no
    // histogram filter.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    void reviewRange(const PairFilterSettings &f, int set, int &begin, int &end) override;
    // Below the link threshold the row and the pair go; a pair without a
    // value keeps its row.
    bool pairStillLinks(Node *a, Node *b) override;
    ReEdgeStart reEdgeStart() override;
    // Every item for folders, the own items for files.
    int reNodeSkipMax() const override;
    void logSearchSettings() const override;
    QString infoCount(qint64 n) const override;
    // The collection's moves of an item's folder or file.
    bool moveItem(Node *n, QString &newPath) override;
    bool dustItem(Node *n, QString &dustPath) override;

private:
    bool bFolders;
};
