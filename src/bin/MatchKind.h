#pragma once
// The kind of a byte pair, read from the leading code of its similarity text.
// 1 to 5 are the folder and group kinds (also the values of VIEW_SIM_TYPE),
// 6 and 7 belong to the byte file mode.
#include <QByteArray>

enum MatchKind {
    MATCH_NONE = 0,
    MATCH_SAME_ALL = 1,       // "1:1:1" same digests, same file names, same folder name
    MATCH_SAME_FILES = 2,     // "1:1:0" same digests, same file names, other folder name
    MATCH_SAME_MD5 = 3,       // "1:0..P" same digests, the file names differ
    MATCH_INCLUDE = 4,        // "0:1..P" one item's digests lie within the other's
    MATCH_PART = 5,           // "0:0..P" they share some digests, each has its own
    MATCH_FILE_SAME_NAME = 6, // "1:1" byte files
    MATCH_FILE_DIFF_NAME = 7  // "1:0" byte files
};

// The leading code of the folder kinds 1 to 5, in kind order; empty otherwise.
QByteArray folderKindCode(int kind);
// The folder kind 1 to 5 whose code the text begins with; MATCH_NONE otherwise.
int folderKindOf(const QByteArray &text);
