/*
 * Holds the result pairs for a table view and serves their texts, colours and thumbnails. The list
 * lRows owns its entries and gives the order on screen, while mNodeRows and mPathRows lead from a
 * node or path to the entries that name it. The nRow of an entry must equal its place in lRows, so
 * sort() and the row removals call renumber(). sort() remembers how many leading rows are in order
 * and merges later arrivals into them; edits that touch a sort key call unsorted(). Pictures live
 * apart in cThumb under the item path, where data() looks them up.
 */
#include "views/PairTableModel.h"

#include "views/PairRules.h"

#include <algorithm>

PairTableModel::PairTableModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Costs are kilobytes: room for some thousands of small pictures.
    cThumb.setMaxCost(256 * 1024);
}

PairTableModel::~PairTableModel() { qDeleteAll(lRows); }

void PairTableModel::setHeaderLabels(const QStringList &labels)
{
    lHeader = labels;
    emit headerDataChanged(Qt::Horizontal, 0, RESULT_COLUMNS - 1);
}

void PairTableModel::setNameDisplay(int nameType, const QString &dirBase)
{
    if (nameType == nNameType && dirBase == strDirBase)
        return;
    nNameType = nameType;
    strDirBase = dirBase;
    // A name sort orders by the shown text, so a new name type or base folder can change the order
    // although the rows stay the same.
    unsorted();
    if (!lRows.isEmpty())
        emit dataChanged(index(0, COL_NAME_A), index(lRows.size() - 1, COL_NAME_B));
}

int PairTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lRows.size();
}

int PairTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RESULT_COLUMNS;
}

QString PairTableModel::nameText(const PairRow &r, int side) const
{
    return nodeNameText(nNameType, r.strPath[side], strDirBase);
}

QString PairTableModel::nameToolTip(const PairRow &r, int side) const
{
    return nodeNameToolTip(nNameType, r.strPath[side], strDirBase);
}

QVariant PairTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lRows.size())
        return QVariant();
    const PairRow &r = *lRows.at(index.row());
    const int c = index.column();
    const int side = c < COL_THUMB_B ? 0 : 1;
    switch (role) {
    case Qt::DisplayRole:
        switch (c) {
        case COL_NAME_A:
        case COL_NAME_B: return nameText(r, side);
        case COL_LEVEL_A:
        case COL_LEVEL_B: return QString::number(r.nLevel[side]);
        case COL_SIM: return QString::fromLatin1(r.baSim);
        case COL_LEVEL_SIM: return QString::number(r.nEdgeLevel);
        default: return QVariant();
        }
    case Qt::ToolTipRole:
        if (c == COL_NAME_A || c == COL_NAME_B) {
            const QString tip = nameToolTip(r, side);
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        if (c == COL_SIM && pKindStyle) {
            const QString tip = pKindStyle(r.baSim).strToolTip;
            return tip.isEmpty() ? QVariant() : QVariant(tip);
        }
        return QVariant();
    case Qt::BackgroundRole:
        if (c == COL_SIM && pKindStyle) {
            const SimKindStyle style = pKindStyle(r.baSim);
            if (style.brush.style() != Qt::NoBrush)
                return style.brush;
            if (style.color.isValid())
                return style.color;
        }
        return QVariant();
    case Qt::TextAlignmentRole:
        if (c == COL_LEVEL_A || c == COL_LEVEL_B || c == COL_LEVEL_SIM)
            return int(Qt::AlignCenter);
        return QVariant();
    case Qt::DecorationRole:
        if (c == COL_THUMB_A || c == COL_THUMB_B) {
            // The lookup also marks the picture as recently used, so pictures on screen are the
            // last to be pushed out of the cache. Without a picture the cell stays empty; nothing
            // is requested from here.
            if (const QPixmap *p = cThumb.object(r.strPath[side]))
                return *p;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant PairTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < lHeader.size())
        return lHeader.at(section);
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags PairTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void PairTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= RESULT_COLUMNS)
        return;
    // The sorted part counts only for the same column and direction. After 1000 sorted rows and
    // 200 appended ones, sorted is 1000 and just the 200 are sorted and merged; another column
    // gives 0 and a full sort.
    const int sorted = column == nSortColumn && order == nSortOrder ? nSortedRows : 0;
    // Nothing has to move, so no layout signals go out, but the order is still noted so that rows
    // appended later can be merged.
    if (lRows.size() < 2 || sorted == lRows.size()) {
        nSortColumn = column;
        nSortOrder = order;
        nSortedRows = int(lRows.size());
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Persistent indexes, such as those of a selection, hold row numbers that are about to change.
    // The entries stay put in memory, so their pointers lead to the new numbers afterwards.
    QList<const Entry *> rowsBefore;
    for (const QModelIndex &i : before)
        rowsBefore << lRows.at(i.row());

    sortRows(column, order, sorted);
    renumber(0);
    nSortColumn = column;
    nSortOrder = order;
    nSortedRows = int(lRows.size());

    QModelIndexList after;
    for (int k = 0; k < before.size(); ++k)
        after << index(rowsBefore.at(k)->nRow, before.at(k).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

namespace {

// Sorts rows [sortedRows, end) stably by their keys, each key taken once,
// then merges them into the rows before, which are already in order: a new
// row goes after the old rows of an equal key, as a stable sort of the
// whole list would put it.
template <typename Row, typename KeyOf>
void sortByKey(QList<Row *> &rows, int sortedRows, bool descending, KeyOf keyOf)
{
    using Key = decltype(keyOf(rows.first()));
    // The key is kept beside the row because making it can be costly, as with a relative path, and
    // a sort compares it many times.
    struct Item
    {
        Key key;
        Row *row;
    };
    // Descending swaps the operands instead of reversing the result, so rows with equal keys keep
    // their order in both directions.
    auto before = [descending](const Key &a, const Key &b) { return descending ? b < a : a < b; };
    std::vector<Item> fresh;
    fresh.reserve(size_t(rows.size() - sortedRows));
    for (qsizetype i = sortedRows; i < rows.size(); ++i)
        fresh.push_back({keyOf(rows.at(i)), rows.at(i)});
    std::stable_sort(fresh.begin(), fresh.end(),
                     [&before](const Item &x, const Item &y) { return before(x.key, y.key); });
    QList<Row *> merged;
    merged.reserve(rows.size());
    auto from = rows.cbegin();
    const auto oldEnd = rows.cbegin() + sortedRows;
    for (const Item &item : fresh) {
        // The search starts where the last row went in, as the fresh rows are in order themselves.
        // Old levels 1, 3, 3, 5 with fresh 3 and 4 give 1, 3, 3, 3, 4, 5, the fresh 3 standing
        // behind the old ones.
        const auto at = std::upper_bound(from, oldEnd, item.key,
                                         [&](const Key &k, const Row *r) { return before(k, keyOf(r)); });
        merged.append(from, at);
        merged.append(item.row);
        from = at;
    }
    merged.append(from, oldEnd);
    rows.swap(merged);
}

} // namespace

void PairTableModel::sortRows(int column, Qt::SortOrder order, int sortedRows)
{
    // Levels compare as numbers, names and texts as strings; the thumbnail
    // columns have nothing to compare and keep the order.
    const bool down = order == Qt::DescendingOrder;
    switch (column) {
    case COL_NAME_A:
    case COL_NAME_B: {
        const int side = column == COL_NAME_A ? 0 : 1;
        sortByKey(lRows, sortedRows, down, [this, side](const Entry *r) { return nameText(*r, side); });
        break;
    }
    case COL_LEVEL_A:
    case COL_LEVEL_B: {
        const int side = column == COL_LEVEL_A ? 0 : 1;
        sortByKey(lRows, sortedRows, down, [side](const Entry *r) { return r->nLevel[side]; });
        break;
    }
    case COL_SIM: sortByKey(lRows, sortedRows, down, [](const Entry *r) { return r->baSim; }); break;
    case COL_LEVEL_SIM: sortByKey(lRows, sortedRows, down, [](const Entry *r) { return r->nEdgeLevel; }); break;
    default: break;
    }
}

// A pair with the same node or path on both sides is filed twice under that key, so readers of
// these maps must expect to meet an entry more than once.
void PairTableModel::fileRow(Entry *r)
{
    mNodeRows.insert(r->pNode[0], r);
    mNodeRows.insert(r->pNode[1], r);
    mPathRows.insert(r->strPath[0], r);
    mPathRows.insert(r->strPath[1], r);
}

// Must run while the entry still holds the nodes and paths it was filed under, and before it is
// deleted, or the maps keep a dangling pointer.
void PairTableModel::unfileRow(Entry *r)
{
    mNodeRows.remove(r->pNode[0], r);
    mNodeRows.remove(r->pNode[1], r);
    mPathRows.remove(r->strPath[0], r);
    mPathRows.remove(r->strPath[1], r);
}

void PairTableModel::renumber(int from)
{
    for (int i = from; i < lRows.size(); ++i)
        lRows.at(i)->nRow = i;
}

// Copies the given rows to the end and leaves nSortedRows as it is, so the next sort() by the same
// column and order treats them as the fresh part.
void PairTableModel::appendRows(const PairRow *rows, int count)
{
    if (count <= 0)
        return;
    const int first = int(lRows.size());
    beginInsertRows(QModelIndex(), first, first + count - 1);
    // No exact reserve here: rows come a slice at a time, and growing to
    // the exact size each time would copy the whole list every slice.
    for (int i = 0; i < count; ++i) {
        auto *p = new Entry(rows[i]);
        p->nRow = int(lRows.size());
        lRows.append(p);
        fileRow(p);
    }
    endInsertRows();
}

// The pictures stay in cThumb, so a path that comes back shows its picture at once unless it was
// pushed out meanwhile.
void PairTableModel::clear()
{
    beginResetModel();
    qDeleteAll(lRows);
    lRows.clear();
    mNodeRows.clear();
    mPathRows.clear();
    nSortedRows = 0;
    endResetModel();
}

int PairTableModel::removeRowsOf(const QSet<Node *> &nodes)
{
    QList<int> rows;
    for (Node *n : nodes)
        for (int r : rowsOf(n))
            rows << r;
    std::sort(rows.begin(), rows.end());
    // Two nodes of the set can share a pair, which must be removed and counted once.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty())
        return 0;
    // Contiguous runs from the bottom up, so the indices above stay right.
    int end = rows.size() - 1;
    // With rows 2, 3, 4 and 7 the first pass removes 7 and the second removes 2 to 4 together,
    // with one begin and end signal for the run.
    while (end >= 0) {
        int begin = end;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        const int first = rows.at(begin), last = rows.at(end);
        beginRemoveRows(QModelIndex(), first, last);
        for (int i = last; i >= first; --i) {
            unfileRow(lRows.at(i));
            delete lRows.at(i);
        }
        lRows.remove(first, last - first + 1);
        endRemoveRows();
        end = begin - 1;
    }
    // Rows above the lowest removed one keep their numbers, so a single pass from there is enough.
    renumber(rows.first());
    unsorted();
    return int(rows.size());
}

void PairTableModel::removeRowAt(int row)
{
    if (row < 0 || row >= lRows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    Entry *p = lRows.takeAt(row);
    unfileRow(p);
    delete p;
    endRemoveRows();
    renumber(row);
    unsorted();
}

QList<int> PairTableModel::rowsOf(Node *n) const
{
    QList<int> out;
    for (auto it = mNodeRows.constFind(n); it != mNodeRows.constEnd() && it.key() == n; ++it)
        out << it.value()->nRow;
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Matches the pair in either order, so swapped sides do not hide it. Of several matches the lowest
// row is returned, and -1 when there is none.
int PairTableModel::rowOfPair(Node *a, Node *b) const
{
    int best = -1;
    for (auto it = mNodeRows.constFind(a); it != mNodeRows.constEnd() && it.key() == a; ++it) {
        const Entry *r = it.value();
        if ((r->pNode[0] == a && r->pNode[1] == b) || (r->pNode[0] == b && r->pNode[1] == a)) {
            const int i = r->nRow;
            if (best < 0 || i < best)
                best = i;
        }
    }
    return best;
}

void PairTableModel::emitRowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, RESULT_COLUMNS - 1));
}

// Rewrites path and level on the side or sides where the node stands. The path map has to follow,
// or thumbnail updates would miss the row; a picture cached under the old path is not carried
// over.
void PairTableModel::setNodeInfo(Node *n, const QString &path, int level)
{
    unsorted();
    for (auto it = mNodeRows.find(n); it != mNodeRows.end() && it.key() == n; ++it) {
        Entry *r = it.value();
        for (int side = 0; side < 2; ++side)
            if (r->pNode[side] == n) {
                mPathRows.remove(r->strPath[side], r);
                r->strPath[side] = path;
                mPathRows.insert(path, r);
                r->nLevel[side] = level;
            }
        emitRowChanged(r->nRow);
    }
}

void PairTableModel::setPairInfo(int row, const QByteArray &sim, int level)
{
    if (row < 0 || row >= lRows.size())
        return;
    unsorted();
    lRows[row]->baSim = sim;
    lRows[row]->nEdgeLevel = level;
    emitRowChanged(row);
}

void PairTableModel::setEdgeLevel(int row, int level)
{
    if (row < 0 || row >= lRows.size())
        return;
    unsorted();
    lRows[row]->nEdgeLevel = level;
    emit dataChanged(index(row, COL_LEVEL_SIM), index(row, COL_LEVEL_SIM));
}

// The maps need no update, as they lead from a node or path to the entry and not to a side.
void PairTableModel::swapSidesAt(int row)
{
    if (row < 0 || row >= lRows.size())
        return;
    unsorted();
    Entry *r = lRows[row];
    std::swap(r->pNode[0], r->pNode[1]);
    std::swap(r->strPath[0], r->strPath[1]);
    std::swap(r->nLevel[0], r->nLevel[1]);
    emitRowChanged(row);
}

void PairTableModel::setThumbnail(const QString &path, const QPixmap &picture)
{
    // Kilobytes at four bytes a pixel: 128 by 128 gives 64, so 4096 such pictures fill the cache.
    // The lower bound of 1 keeps tiny pictures from counting as free.
    const int cost = int(qMax<qint64>(1, qint64(picture.width()) * picture.height() * 4 / 1024));
    // The cache owns this copy; it replaces an earlier picture of the path and may push out the
    // least recently used ones.
    cThumb.insert(path, new QPixmap(picture), cost);
    emitThumbnailChanged(path);
}

void PairTableModel::dropThumbnail(const QString &path)
{
    if (cThumb.remove(path))
        emitThumbnailChanged(path);
}

void PairTableModel::emitThumbnailChanged(const QString &path)
{
    // The rows are gathered before any signal goes out, so a slot that changes mPathRows cannot
    // upset the loop over it.
    QList<int> rows;
    for (auto it = mPathRows.constFind(path); it != mPathRows.constEnd() && it.key() == path; ++it)
        rows << it.value()->nRow;
    for (int row : rows) {
        // The path may stand on either side, so both thumbnail cells are reported.
        emit dataChanged(index(row, COL_THUMB_A), index(row, COL_THUMB_A));
        emit dataChanged(index(row, COL_THUMB_B), index(row, COL_THUMB_B));
    }
}

void PairTableModel::clearThumbnails()
{
    cThumb.clear();
    if (!lRows.isEmpty()) {
        emit dataChanged(index(0, COL_THUMB_A), index(lRows.size() - 1, COL_THUMB_A));
        emit dataChanged(index(0, COL_THUMB_B), index(lRows.size() - 1, COL_THUMB_B));
    }
}
