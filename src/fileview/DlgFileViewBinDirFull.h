#pragma once
// The file view of the byte folder modes (BDF, BDP): the files of the two
// folders of a pair, matched by MD5 digest. Made once by its result view,
// without a parent, and filled for the view's current row.
#include "fileview/FeatureFilePairing.h"
#include "fileview/FileViewDialog.h"
#include "fileview/FileViewForm.h"

class DFVBTableWidget;

class DlgFileViewBinDirFull : public FileViewDialog
{
    Q_OBJECT
public:
    explicit DlgFileViewBinDirFull(QWidget *parent = nullptr);

    // Fills both tables for one folder pair. The lists are read, not kept;
    // nodes come back in every request.
    void setData(const QList<void *> &nodes, const QString &dirA, const QStringList *namesA,
                 const QList<QByteArray> *md5A, const QString &dirB, const QStringList *namesB,
                 const QList<QByteArray> *md5B);
    void clearData() override;

    Ui::DlgFileViewBase ui;

protected:
    using TableFactory = DFVBTableWidget *(*)(QWidget *parent);
    // A dialog of the same form and behaviour with tables of another class.
    DlgFileViewBinDirFull(QWidget *parent, TableFactory makeTable);
    // Takes the pair (the lists are copied) and enables the dialog.
    void takePair(const QList<void *> &nodes, const QString &dirA, const QStringList *namesA,
                  const QString &dirB, const QStringList *namesB);
    // The fill of the fingerprint-paired folder views: names, sizes, dates
    // and numbering marks, then the files paired one to one by similarity
    // on the fill's worker.
    // Entry i of a fingerprint list belongs to name i; a list may be shorter
    // than its names (those rows get no pair), entries beyond them are unused.
    template <class F>
    void fillFeaturePair(const QList<void *> &nodes, const QString &dirA, const QStringList &namesA,
                         const QList<F> &featuresA, const QString &dirB, const QStringList &namesB,
                         const QList<F> &featuresB)
    {
        takePair(nodes, dirA, &namesA, dirB, &namesB);
        fillTables({}, {}, false);
        // n x m similarities: the lists show now, the pairs when made.
        QList<F> fa = featuresA.mid(0, listNameA.size());
        QList<F> fb = featuresB.mid(0, listNameB.size());
        const int nA = int(fa.size()), nB = int(fb.size());
        startPairing([fa = std::move(fa), fb = std::move(fb)](const PairingGoing &going) {
            return pairByFeature(fa, fb, going);
        }, nA, nB);
        fitButtonWidths();
        updateDirFields();
    }

    QString trText(const char *text) const override { return tr(text); }
    QString fieldText(int field) const override;
    void updateDirFields() override;
    void clearFields() override;
};
