#pragma once
// What Clear Dustbox deletes: the entries directly inside each dust folder
// in use (folders first, then files, each in name order), and the dust
// folders it refuses to empty.
//
// Only a folder the program made for its dust (it carries the marker file)
// is emptied. A dust path that is empty, a root, the home or the temp
// folder, or a folder of the user's that merely was named as dust, is
// listed as refused and left as it is.
#include <QCoreApplication>
#include <QString>
#include <QStringList>

struct DustboxPlan {
    Q_DECLARE_TR_FUNCTIONS(MWKivoBase)

public:
    QStringList folders;
    QStringList files;
    QStringList refused;

    // The plan for the dust settings in force now.
    static DustboxPlan collect();

    int count() const { return int(folders.size() + files.size()); }
    // "Delete follow path, OK ?", the first three entries, and the count of
    // all entries when there are more.
    QString question() const;
    // "Failed to Delete Path" with at most three failures (then "... and
    // more"), shown relative to base when base is given.
    static QString failureText(const QStringList &failures, const QString &base);
};
