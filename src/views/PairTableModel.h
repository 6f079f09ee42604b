#pragma once
// The table model of every result view: one row per shown pair, each row
// holding its own copy of what it shows (paths, levels, similarity text), so
// that data() never reaches into the collection or its locks.
//
// Node and Edge pointers in a row are identities only: they are compared,
// never followed. A family supplies its header labels and the colour and
// tooltip of a similarity text (setKindStyle); names follow the name display
// (setNameDisplay). Thumbnails are kept by file path, so every row of a file
// shows its picture once it has come (a bounded cache; what falls out is
// asked again when it is on screen).
//
// GUI thread only.
#include "views/ResultTableForm.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QMultiHash>
#include <QPixmap>
#include <QSet>
#include <QStringList>

class Edge;
class Node;

struct PairRow
{
    Node *pNode[2] = {nullptr, nullptr}; // A, B
    QString strPath[2];
    int nLevel[2] = {0, 0};
    QByteArray baSim;
    int nEdgeLevel = 0;
};

// How a similarity text is shown: background and tooltip; an invalid colour
// and an empty tooltip for a text of no known kind. A brush (a gradient)
// stands in for the colour when it has a style.
struct SimKindStyle
{
    QColor color;
    QString strToolTip;
    QBrush brush;
};
using SimKindStyleFn = SimKindStyle (*)(const QByteArray &text);

class PairTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PairTableModel(QObject *parent = nullptr);
    ~PairTableModel() override;

    void setHeaderLabels(const QStringList &labels);
    void setKindStyle(SimKindStyleFn fn) { pKindStyle = fn; }
    // VIEW_NODE_NAME and the base folder the relative names start from.
    void setNameDisplay(int nameType, const QString &dirBase);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stable: rows that compare equal keep their order. Rows appended since
    // the last sort by the same column and order are merged into the sorted
    // ones, so that a table which sorts after each slice of new rows does
    // not sort all of them again.
    void sort(int column, Qt::SortOrder order) override;

    const PairRow &pairAt(int row) const { return *lRows.at(row); }
    void appendRows(const QList<PairRow> &rows) { appendRows(rows.constData(), int(rows.size())); }
    void appendRows(const PairRow *rows, int count);
    void clear();
    // Removes every row that shows one of the items; returns how many went.
    int removeRowsOf(const QSet<Node *> &nodes);
    void removeRowAt(int row);
    // The rows that show the item, ascending.
    QList<int> rowsOf(Node *n) const;
    // The row of the two items (either side), -1 when none.
    int rowOfPair(Node *a, Node *b) const;
    bool showsNode(Node *n) const { return mNodeRows.contains(n); }
    QList<Node *> shownNodes() const { return mNodeRows.uniqueKeys(); }
    // Rewrites every row of the item.
    void setNodeInfo(Node *n, const QString &path, int level);
    void setPairInfo(int row, const QByteArray &sim, int level);
    void setEdgeLevel(int row, int level);
    void swapSidesAt(int row);

    // Thumbnails by path. clearThumbnails drops all (ReThumb, new size).
    // Every row of the path shows it.
    void setThumbnail(const QString &path, const QPixmap &picture);
    bool hasThumbnail(const QString &path) const { return cThumb.contains(path); }
    // Drops the picture of one path (what is there now may be another file).
    void dropThumbnail(const QString &path);
    void clearThumbnails();

private:
    // A row and where it is now: the index travels with the row, so that
    // finding a row's place takes no lookup and a sort or removal only
    // rewrites the numbers.
    struct Entry : PairRow
    {
        explicit Entry(const PairRow &r) : PairRow(r) {}
        int nRow = -1;
    };

    QString nameText(const PairRow &r, int side) const;
    QString nameToolTip(const PairRow &r, int side) const;
    void fileRow(Entry *r);
    void unfileRow(Entry *r);
    void renumber(int from);
    void emitRowChanged(int row);
    void emitThumbnailChanged(const QString &path);
    // Orders the rows by the column; merges the rows from sortedRows on into
    // the sorted ones before them.
    void sortRows(int column, Qt::SortOrder order, int sortedRows);
    void unsorted() { nSortColumn = -1; }

    QList<Entry *> lRows;
    QMultiHash<Node *, Entry *> mNodeRows;
    QMultiHash<QString, Entry *> mPathRows;
    // The rows before nSortedRows are in the order of nSortColumn and
    // nSortOrder (no column: unknown order).
    int nSortColumn = -1;
    Qt::SortOrder nSortOrder = Qt::AscendingOrder;
    int nSortedRows = 0;
    QStringList lHeader;
    SimKindStyleFn pKindStyle = nullptr;
    int nNameType = 1;
    QString strDirBase;
    QCache<QString, QPixmap> cThumb;
};
