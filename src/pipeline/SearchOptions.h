#pragma once
// Where the searches of the families differ in their shared stages; each
// mode's master sets them.

// The folder walk.
struct FolderWalkOptions
{
    // The order of files that are items of their own (bFilesAreItems); a
    // folder item's files are those its reader lists (ItemReader).
    enum Order {
        SortedPaths, // sorted by plain string order of the paths
        ListingOrder // a folder's own files by name, then each sub-folder's
    };
    Order order = SortedPaths;
    // A folder without a direct image hands over each of its direct ".zip"
    // files as a work item of its own (empty file list) and is walked on.
    bool bArchives = false;
    // The progress range grows by the files of each work item, else by one.
    bool bProgressPerFile = false;
    // Each image file of a folder is a work item of its own (the folder's
    // path, one file), so that the workers share a folder of many images.
    bool bFileEach = false;
    // Each file is an item of its own (else a work item is one folder item):
    // a file passed over for its name is then left out, not counted among
    // its folder's files as one that cannot be read.
    bool bFilesAreItems = false;
};

// The pair stage.
struct PairStageOptions
{
    // Re-file an item only when the collection has it under another key than
    // its content gives now (an item whose key is empty then pairs with
    // nothing); else re-file every item taken.
    bool bRefileOnKeyChange = false;
    // Every item taken counts one unit of progress, also a null one, one the
    // collection no longer holds and an end marker; else only the items
    // paired.
    bool bCountSkipped = true;
    // The items are filed when the batch is taken (the workers filed them,
    // or the stage's beginBatch files them first): the collection may then
    // be asked about a whole batch at once, before the stage handles its
    // items. Only items filed under their current key
    // (bRefileOnKeyChange) can be settled by that answer.
    bool bLookUpBatch = false;
};
