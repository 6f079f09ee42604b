#pragma once
// What the group file views share (byte DlgFileViewBin2, local-feature
// DlgFileViewOpenCV2): each side is a folder or a zip archive. An archive
// side lists its image entries, takes sizes, dates, thumbnails and pictures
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
    // from folders and, with "File Info Detail" on, lists each archive's
    // image entries; where they differ from the stored names,
    // rereadArchive gives the side its names and values anew. Then enables
    // the dialog (done(1) when a side is missing).
    void takeGroups(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                    const QString &pathB, const QStringList *namesB);
    // The archive's image entries (listed, no bytes) replace the stored
    // names of side: the subclass recomputes its per-name values from them,
    // drops the entries that cannot be read and sets the names to the rest.
    virtual void rereadArchive(int side, QList<ZipEntry> *entries) = 0;
    // Last half of a fill, after the tables are filled: the edits an archive
    // side refuses are disabled, buttons fitted, path fields set.
    void finishGroups();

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
