/*
 * Sorts pairs of folders or groups into five kinds by the prefix of their similarity text, which
 * decides a row's colour and tooltip and whether the filter lets it through. The file view's walk
 * compares the same prefixes between the previous pair and the next. Digests and names are read
 * from copies of the items, and feed the pair rebuild and the file view.
 */
#include "views/bin/BinFolderResultView.h"

#include "app/IniMng.h"
#include "core/NodeBinDir.h"
#include "core/NodeBinGroup.h"
#include "core/NodeNames.h"
#include "fileview/DlgFileViewBinDirFull.h"

#include <QSet>

namespace {

struct FolderKind
{
    const char *prefix;
    QColor color;
    const char *toolTip;
};

// The position matters: index plus one is the kind number, and folderMatchKind takes the first
// prefix that fits. Tooltips are stored untranslated and go through viewText when a style is asked
// for.
const FolderKind kFolderKinds[] = {
    {"1:1:1", QColor("#32cd32"), QT_TRANSLATE_NOOP("BinFolderResultView", "same md5, same fname, same dname")},
    {"1:1:0", QColor("#c0ffc0"), QT_TRANSLATE_NOOP("BinFolderResultView", "same md5, same fname, diff dname")},
    {"1:0", QColor("#ffffc0"), QT_TRANSLATE_NOOP("BinFolderResultView", "same md5, diff fname")},
    {"0:1", QColor("#ffd0a0"), QT_TRANSLATE_NOOP("BinFolderResultView", "other include another")},
    {"0:0", QColor("#ffc0c0"), QT_TRANSLATE_NOOP("BinFolderResultView", "same part file")},
};

} // namespace

int BinFolderResultView::folderMatchKind(const QByteArray &text)
{
    // A text starting with "1:0" fails both "1:1" prefixes, matches index 2 and gives kind 3. The
    // bound must follow the size of the table.
    for (int k = 0; k < 5; ++k)
        if (text.startsWith(kFolderKinds[k].prefix))
            return k + 1;
    return 0;
}

SimKindStyle BinFolderResultView::folderKindStyle(const QMetaObject *view, const QByteArray &text)
{
    const int k = folderMatchKind(text);
    if (k == 0)
        return {};
    // The brush stays without a style, so the colour applies.
    return {kFolderKinds[k - 1].color, viewText(view, kFolderKinds[k - 1].toolTip), {}};
}

void BinFolderResultView::setupFolderTable(SimKindStyleFn kindStyle, ResultVScrollBar *bar, bool groupEntries)
{
    const QStringList headers = {binText("ThumbA"), binText("DirA"), binText("Lv (DirA)"),
                                 binText("ThumbB"), binText("DirB"), binText("Lv (DirB)"),
                                 binText("Sim"),    binText("Lv (Sim)")};
    PopupShape popup;
    popup.bProperty = groupEntries;
    popup.bZip = groupEntries;
    popup.viewerEntry = "DlgFileView";
    setupView(headers, kindStyle, bar, popup);
}

QList<QByteArray> BinFolderResultView::digestsOf(Node *n) const
{
    // An item that is neither a folder nor a group ends in the empty list, which leaves a rebuild
    // no keys.
    const std::unique_ptr<Node> copy = copyOf(n);
    if (auto *dir = dynamic_cast<NodeBinDir *>(copy.get()))
        return dir->lMd5s;
    if (auto *group = dynamic_cast<NodeBinGroup *>(copy.get()))
        return group->lMd5s;
    return {};
}

QList<QByteArray> BinFolderResultView::rebuildKeysOf(Node *a, Node *b)
{
    const QList<QByteArray> other = digestsOf(b);
    const QSet<QByteArray> inB(other.begin(), other.end());
    QList<QByteArray> keys;
    // Keeps the order of a and takes each shared digest once: a with x, y, x, z and b with z, x
    // gives x, z.
    for (const QByteArray &k : digestsOf(a))
        if (inB.contains(k) && !keys.contains(k))
            keys << k;
    return keys;
}

bool BinFolderResultView::passesKind(int kind, const QByteArray &text, bool review) const
{
    if (review || kind == 0)
        return true;
    const int k = folderMatchKind(text);
    // With kind 3 chosen, a "1:0" text passes and a "0:0" text, kind 5, is held back.
    return k == 0 || k == kind;
}

FileViewDialog *BinFolderResultView::newFileView() { return new DlgFileViewBinDirFull(); }

void BinFolderResultView::fillFileView(const QList<void *> &items, Node *a, Node *b)
{
    // The copies must stay alive through fillBinFileView, which takes the names by reference.
    const std::unique_ptr<Node> copyA = copyOf(a);
    const std::unique_ptr<Node> copyB = copyOf(b);
    const auto *namesA = dynamic_cast<const NodeNames *>(copyA.get());
    const auto *namesB = dynamic_cast<const NodeNames *>(copyB.get());
    // Each row's digest as the collection pairs names and digests (a group
    // holds none for a name without a picture suffix, a sample for none).
    if (namesA && namesB)
        fillBinFileView(items, *namesA, keyed()->digestsByName(*namesA), *namesB, keyed()->digestsByName(*namesB));
}

void BinFolderResultView::fillBinFileView(const QList<void *> &items, const NodeNames &a,
                                          const QList<QByteArray> &md5A, const NodeNames &b,
                                          const QList<QByteArray> &md5B)
{
    // The cast is unchecked and relies on newFileView: an override that creates another dialog
    // type must replace this method too.
    static_cast<DlgFileViewBinDirFull *>(fileView())
        ->setData(items, a.strPath, &a.lFileNames, &md5A, b.strPath, &b.lFileNames, &md5B);
}

bool BinFolderResultView::walkAccepts(const PairRow &row)
{
    if (!IniMng::getBool(HIDE_FILE_VIEW_DIFF_SIM_VAL))
        return true;
    // Within one kind: "1:1:1", "1:1:0", "1:0", "0:1", "0:0".
    const QString prev = strFileViewSim;
    const QString next = QString::fromUtf8(row.baSim);
    if (prev.left(3) != next.left(3))
        return false;
    // Three characters tell "1:0", "0:1" and "0:0" apart, but both "1:1" kinds share them, so five
    // are compared there: going from "1:1:1" to "1:1:0" is refused.
    return !next.startsWith(QLatin1String("1:1")) || prev.left(5) == next.left(5);
}
