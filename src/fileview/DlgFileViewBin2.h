#pragma once
// The file view of the byte group mode (BG): each side is a folder or a zip
// archive. An archive side lists its image entries, takes sizes, dates,
// thumbnails and pictures from them, and offers no edits of single entries
// (the archive as a whole can be renamed, moved, swapped and deleted). The
// path fields are rich text with the differences of the two sides
// emphasised; names are escaped and read back from the raw paths.
#include "fileview/FileViewDialog.h"
#include "fileview/FileViewForm.h"

class PushButtonExt;

class DlgFileViewBin2 : public FileViewDialog
{
    Q_OBJECT
public:
    explicit DlgFileViewBin2(QWidget *parent = nullptr);

    void setData(const QList<void *> &nodes, const QString &pathA, const QStringList *namesA,
                 const QList<QByteArray> *md5A, const QString &pathB, const QStringList *namesB,
                 const QList<QByteArray> *md5B);
    void clearData() override;
    // Runs at the end of every fill and after an "Apply" that changes nothing.
    void setPathHtml();

    Ui::DlgFileView2Base ui;
    PushButtonExt *pDeleteABButton = nullptr;

    // For tests: what a side lists after the fill.
    const QStringList &names(int side) const { return namesOf(side); }
    const QList<QByteArray> &digests(int side) const { return side == 0 ? listMd5A : listMd5B; }
    bool isZip(int side) const { return side == 0 ? bZipA : bZipB; }

public slots:
    void slot_deleteABButton_clickL();
    void slot_deleteABButton_clickR();

protected:
    QString trText(const char *text) const override { return tr(text); }
    QString fieldText(int field) const override;
    void updateDirFields() override { setPathHtml(); }
    void clearFields() override;
    bool isArchiveSide(int side) const override { return side == 0 ? bZipA : bZipB; }
    bool fileFacts(int side, int row, qint64 *size, QDateTime *time) override;
    QString viewSource(int side, int row, ZipEntry *entry) override;
    void requestThumb(int side, int row) override;
    int pairIndexFallback(int row, int otherCount) const override;
    QList<QPushButton *> smallButtons() const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void readArchive(int side);
    void fitFieldHeights();

    QList<QByteArray> listMd5A, listMd5B;
    bool bZipA = false, bZipB = false;
    QList<ZipEntry> listZipEntryA, listZipEntryB;
};
