#pragma once
// What the byte folder and group views share beyond every byte view: the
// folder column names ("DirA", "DirB"), the five folder kinds with their
// colours and tooltips, the kind filter over them, and a pair rebuild from
// the digests both folders of a selected pair hold.
#include "views/BinResultView.h"
#include "views/ResultVScrollBar.h"

#include <QTableView>

class BinFolderResultView : public BinResultView
{
    Q_OBJECT
public:
    // MatchKind of a folder text by its prefix: 1 "1:1:1", 2 "1:1:0",
    // 3 "1:0", 4 "0:1", 5 "0:0" (tested in this order), 0 for none.
    static int folderMatchKind(const QByteArray &text);
    // The colour and the tooltip (in the view's context) of a folder text.
    static SimKindStyle folderKindStyle(const QMetaObject *view, const QByteArray &text);

protected:
    using BinResultView::BinResultView;
    // The view's threads, then setupView with the folder headers, the kind
    // texts in View's context, a Bar and the compare window "DlgFileView";
    // groupEntries adds "Property" and "Zip ...".
    template <class View, class Bar, class Search, class ReNode>
    void setupFolderView(bool groupEntries = false)
    {
        useThreads<Search, ReNode>();
        setupFolderTable(&kindStyleOf<View>, new Bar(table()), groupEntries);
    }
    template <class View>
    static SimKindStyle kindStyleOf(const QByteArray &text)
    {
        return folderKindStyle(&View::staticMetaObject, text);
    }
    void setupFolderTable(SimKindStyleFn kindStyle, ResultVScrollBar *bar, bool groupEntries);

    // The digests both items hold.
    QList<QByteArray> rebuildKeysOf(Node *a, Node *b) override;
    // While a thread runs a text of kind k passes for VIEW_SIM_TYPE 0 or k,
    // and a text of no kind always; a review walks the kind's run.
    bool passesKind(int kind, const QByteArray &text, bool review) const override;
    // The digests an item holds, read through a copy.
    QList<QByteArray> digestsOf(Node *n) const;
};
