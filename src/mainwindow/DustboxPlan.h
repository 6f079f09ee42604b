#pragma once
// What Clear Dustbox deletes: the entries directly inside each dust folder
// in use (folders first, then files, each in name order), and the dust
// folders it refuses to empty.
//
// Several runs may share a dust folder: the entries that another running
// Kivo put there and still holds (DustLedger) are left out and counted in
// kept, and the folder is listed in shared, so the question can say so.
//
// What it erases, it erases as the end of the run does (DustLedger::erase):
// each entry only as it was when the question was asked (this run's own as
// it arrived or was checked), what arrived since staying. This run's
// entries that the end keeps (changed after their check) are kept too, and
// the question names them and why.
//
// Only a folder the program made for its dust (it carries the marker file)
// is emptied. A dust path that is empty, a root, the home or the temp
// folder, or a folder of the user's that merely was named as dust, is
// listed as refused and left as it is.
#include "app/DustLedger.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

struct DustboxPlan {
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)

public:
    QStringList folders;
    QStringList files;
    QStringList refused;
    QStringList shared; // dust folders another running Kivo uses
    int kept = 0;       // entries of those runs, left alone
    QList<DustLedger::Kept> keptOwn; // this run's entries the end keeps, and why
    QList<DustLedger::Checked> erased; // folders, then files: what goes, as it was stamped

    // The plan for the dust settings in force now: every entry to erase
    // stamped as it is now.
    static DustboxPlan collect();
    // What the end of the run erases: this run's own entries that are
    // still in the dust, in folders the program made for its dust.
    static QList<DustLedger::Checked> ownAtEnd();

    int count() const { return int(folders.size() + files.size()); }
    // "Delete follow path, OK ?", the first three entries, the count of all
    // entries when there are more, a line for each shared folder and one
    // for each entry of this run's that stays, saying why.
    QString question() const;
    // A line for each entry of this run's that stays.
    QString keptText() const;
    // A line for each shared folder, saying its entries are left alone.
    QString sharedText() const;
    // "Failed to Delete Path" with at most three failures (then "... and
    // more"), shown relative to base when base is given.
    static QString failureText(const QStringList &failures, const QString &base);
};
