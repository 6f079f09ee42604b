#pragma once
// What the group file views share (byte DlgFileViewBin2, local-feature
// DlgFileViewOpenCV2): each side is a folder or a zip archive. An archive
// side lists its entries as the search listed them for its item (on the
// fill's worker; the held values stand while the names match, else the
// side is read again there), takes sizes, dates, thumbnails and pictures
// from them, and offers no edits of single entries (the archive as a whole
// can be renamed, moved, swapped and deleted). The path fields are rich text
// with the differences of the two sides emphasised; names are escaped and
// read back from the raw paths.
#include "fileview/FileViewDialog.h"
#include "fileview/FileViewForm.h"

class PushButtonExt;

class GroupFileViewDialog : public FileViewDialog
{
    Q_OBJECT
public:
    void clearData() override;
    // Runs at the end of every fill and after an "Apply" that changes nothing.
    void setPathHtml();

    Ui::DlgFileView2Base ui;
    PushButtonExt *pDeleteABButton = nullptr;

    // For tests: what a side lists after the fill.
    const QStringList &names(int side) const { return namesOf(side); }
    bool isZip(int side) const { return side == 0 ? bZipA : bZipB; }

public slots:
    void slot_deleteABButton_clickL();
    void slot_deleteABButton_clickR();

protected:
    using TableFactory = DFVBTableWidget *(*)(QWidget *parent);
    // context: the translation context of the dialog's texts (the final
    // class's name), in force from the constructor on.
    GroupFileViewDialog(QWidget *parent, TableFactory makeTable, const char *context);

    // First half of a fill: takes the pair (lists copied), tells archives
    // from folders, enables the dialog (done(1) when a side is missing).
    // Nothing is read: the tables show what the collection holds until the
    // archives' listing (listArchives) comes back from the fill's worker.
    void takeGroups(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                    const QString &pathB, const QStringList *namesB);
    // Last half of a fill, after the tables are filled: the edits an archive
    // side refuses are disabled, buttons fitted, path fields set.
    void finishGroups();

    // One side as the fill's worker takes it and gives it back: its names
    // and one value per name (digest, histogram) as held, and for an archive
    // side listed with "File Info Detail" its entries.
    template <class Value>
    struct GroupSide
    {
        QString path;
        bool listed = false; // an archive side the worker lists
        QStringList names;
        QList<Value> values;
        QList<ZipEntry> entries;
    };
    template <class Value>
    GroupSide<Value> groupSide(int side, const QList<Value> &values) const
    {
        return {dirOf(side), isArchiveSide(side) && bFileInfoDetail, namesOf(side), values, {}};
    }
    // Whether a fill lists an archive on the worker.
    bool listsArchives() const { return (bZipA || bZipB) && bFileInfoDetail; }

    // On the worker: lists each archive side by the rule its item was read
    // by (listGroupEntries). While its names are those held, the held
    // values stand; else reread(path, &entries, &names, &values) makes the
    // side anew from the archive.
    template <class Value, class Reread>
    static void listArchives(GroupSide<Value> *sides, const Reread &reread, FileViewWork::Control &control)
    {
        for (int side = 0; side < 2; ++side) {
            GroupSide<Value> &s = sides[side];
            if (!s.listed || control.stopRequested())
                continue;
            QStringList names;
            listGroupEntries(s.path, &s.entries, &names);
            if (names != s.names) {
                control.setBusy();
                reread(s.path, &s.entries, &s.names, &s.values);
            }
        }
    }
    // Back on the GUI thread: the listed sides take their entries and names
    // (the subclass takes the values).
    template <class Value>
    void takeListed(const GroupSide<Value> *sides)
    {
        for (int side = 0; side < 2; ++side) {
            if (!sides[side].listed)
                continue;
            namesRef(side) = sides[side].names;
            (side == 0 ? listZipEntryA : listZipEntryB) = sides[side].entries;
        }
    }

    // The entries of an archive and their names as a search lists them for
    // its item (every entry, stand-ins for members left out: the item's
    // names); none when it cannot be read.
    static void listGroupEntries(const QString &archive, QList<ZipEntry> *entries, QStringList *names);
    // Which listed names carry a fingerprint (the picture names): a
    // re-read's values and the pairing's rows follow it.
    static bool carriesFingerprint(const QString &name);
    // values (in the order of the names that carry one) spread over names:
    // the value for each name, empty for the others.
    template <class Value>
    static QList<Value> valuesByName(const QStringList &names, const QList<Value> &values)
    {
        QList<Value> out;
        int next = 0;
        for (const QString &name : names)
            out.append(carriesFingerprint(name) ? values.value(next++) : Value());
        return out;
    }

    QStringList &namesRef(int side) { return side == 0 ? listNameA : listNameB; }

    QString trText(const char *text) const override;
    QString fieldText(int field) const override;
    void updateDirFields() override { setPathHtml(); }
    void clearFields() override;
    bool isArchiveSide(int side) const override { return side == 0 ? bZipA : bZipB; }
    bool fileFacts(int side, int row, qint64 *size, QDateTime *time) override;
    QString viewSource(int side, int row, ZipEntry *entry) override;
    void requestThumb(int side, int row) override;
    QList<QPushButton *> smallButtons() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void readArchive(int side);
    void fitFieldHeights();

    const char *const pContext;
    bool bZipA = false, bZipB = false;
    QList<ZipEntry> listZipEntryA, listZipEntryB;
};
