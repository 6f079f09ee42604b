#pragma once
// What the three colour result views share (file CF, folders CDP and CDF)
// beyond every result view of a match mode: a colour collection, the
// similarity cell coloured on the scale from the link threshold to 1, the
// view threshold VIEW_SIM_VAL_LIMIT_VIEW on rows made while a thread runs, a
// review of the pairs at or above it (most similar first), rows dropped when
// a rebuild finds their pair below the link threshold, a pair rebuild over
// the KD-tree's buckets, and the counts of the info line with "," between
// groups of three digits. A view says how its pair is scored again.
//
// The texts a colour view shows are looked up in its own class's context,
// then in its bases' (ModeResultView::viewText).
#include "color/DataColor.h"
#include "views/ModeResultView.h"
#include "views/ResultVScrollBar.h"

#include <QTableView>

class ColorResultView : public ModeResultView
{
    Q_OBJECT
public:
    DataColor *colors() const { return static_cast<DataColor *>(modeData()); }
    bool showsFolders() const { return bFolders; }

    // The header texts, in column order, in the view's context: "DirA" ...
    // for folders, "FileA" ... for files.
    static QStringList headerLabels(const QMetaObject *view, bool folders);

protected:
    ColorResultView(std::unique_ptr<DataColor> data, int mode, bool folders, QWidget *parent);
    // The view's threads, headers, cell style, scroll bar and popup ("DlgFileView"
    // for folders, "DlgImageViewer" for files), then the mode's undo target.
    template <class View, class Bar, class Search, class ReNode>
    void setupColorView()
    {
        useThreads<Search, ReNode>();
        setupColorTable(&View::staticMetaObject, new Bar(table()));
    }
    void setupColorTable(const QMetaObject *view, ResultVScrollBar *bar);

    // The pair's deciding value now, from the stored histograms; false when
    // the collection gives none (an item outside the own set).
    virtual bool pairValue(Node *a, Node *b, float *value) = 0;

    // While a thread runs: the view threshold; a review starts from the pairs
    // that reach it and needs no test of its own. VIEW_SIM_TYPE is no colour
    // filter.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    void reviewRange(const PairFilterSettings &f, int set, int &begin, int &end) override;
    // Below the link threshold the row and the pair go; a pair without a
    // value keeps its row.
    bool pairStillLinks(Node *a, Node *b) override;
    ReEdgeStart reEdgeStart() override;
    int reNodeSkipMax() const override;
    void logSearchSettings() const override;
    QString infoCount(qint64 n) const override;
    // The colour collection's moves of an item's folder or file.
    bool moveItem(Node *n, QString &newPath) override;
    bool dustItem(Node *n, QString &dustPath) override;

private:
    bool bFolders;
};
