#pragma once
// The edits of the byte folder and group collections on temporary folders,
// one test in two files: the file edits (test_binedit_files.cpp: renames,
// list renames, moves between folders, deletes into the dust folder and
// restores, with the digest index and the pairs following) and the
// whole-item edits (test_binedit.cpp: folder and archive renames, deletes
// into the dust folder, the drop of a group after a conversion). A case that
// holds for every collection kind is a table with a kind column: 0 full,
// 1 plain, 2 group (BinFixture::keyedOfKind), named by kindName.
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestBinEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The file edits.
    void swapThroughListRename();
    void listRenameOntoOutsideName();
    void renumberToLongestNames();
    void listRenameBlockedMovesBack_data() { emulatedOrReal(); }
    void listRenameBlockedMovesBack();
    void listRenameStuckSaysWhereFilesAre_data() { emulatedOrReal(); }
    void listRenameStuckSaysWhereFilesAre();
    void moveBetweenFoldersAllOrNothing_data();
    void moveBetweenFoldersAllOrNothing();
    void renameOntoListedNameTakesMovedDigest_data();
    void renameOntoListedNameTakesMovedDigest();
    void subFolderNamesAreRefused_data();
    void subFolderNamesAreRefused();
    void renameFile();
    void renameFileOntoTakenName();
    void deleteThenRestore_data();
    void deleteThenRestore();
    void deleteUnlistedName();
    void deleteLastFileDropsPairs();
    void namesOutsideTheFolderAreRefused();
    void failedMovesChangeNothing();
    void restoreMakesNewPair_data();
    void restoreMakesNewPair();
    void moveBetweenFolders();
    void plainItemFollowsFirstFile();
    void digestsReadOutsideLock_data();
    void digestsReadOutsideLock();
    void itemTakenOutWhileReading_data();
    void itemTakenOutWhileReading();

    // The whole-item edits.
    void renameFolderOntoTakenName();
    void deleteFolderIntoDust();
    void failedDeleteKeepsItem();
    void deleteOfMissingFolderChangesNothing();
    void zipGroupDeleteAndRename();
    void groupRenameFollowsDisk();
    void deleteNodeOnly();
    void zipGroupFileEditsChangeNothing();
    void renameOntoStaleItemPathIsRefused_data();
    void renameOntoStaleItemPathIsRefused();
    void editsOfNestedItemsAreRefused_data();
    void editsOfNestedItemsAreRefused();

private:
    // The file flags set for real (root) and by the file-fault layer.
    static void emulatedOrReal()
    {
        QTest::addColumn<bool>("emulated");
        QTest::newRow("flags set") << false;
        QTest::newRow("flags emulated") << true;
    }

    std::unique_ptr<QTemporaryDir> tmp;
    QString dust;
};

inline const char *kindName(int kind)
{
    return kind == 0 ? "full" : kind == 1 ? "plain" : "group";
}
