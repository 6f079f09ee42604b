#pragma once
// The numbering of the renumbering dialog: what the first name suggests, the
// new name of each file and the orders the files can be sorted into. No
// widgets; the sorts by date and size read the files' facts.
#include <QString>
#include <QStringList>

struct RenumberStart
{
    QString strPrefix;
    int nDigit = 3;
    int nStart = 1;
};

// Prefix, width and start from a name: the last digit run gives start and
// width (when it fits an int), the text before it the prefix.
RenumberStart renumberStart(const QString &firstName);

// prefix + number (64-bit, written whole, zero-padded to digits) + "." +
// the suffix of name (text after its last ".", empty when none).
QString renumberedName(const QString &prefix, int digits, qint64 number, const QString &name);
// The new name of every name, numbered from start in list order. The numbers
// are counted in 64 bits, so a start near the int limit never wraps.
QStringList renumberedNames(const QString &prefix, int digits, int start, const QStringList &names);

enum class RenumberSort { None = 0, Ascii = 1, Num = 2, Date = 3, Size = 4 };

// Reorders names (relative to dir) by the sort key, equal keys by name
// (UTF-16 code units) in the same direction. Num: names without a number
// follow all the others in both directions.
void sortForRenumber(QStringList *names, RenumberSort type, bool ascending, const QString &dir);

// The size of a file that is there / 1024, at least 1 (a missing file shows
// no size at all).
qint64 sizeInKB(qint64 bytes);
