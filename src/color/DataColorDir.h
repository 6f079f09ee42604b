#pragma once
// What the two colour folder collections share (DataColorDirFull,
// DataColorDirPlain): a folder is one item with its image names and their
// histograms; a pair's text is "s1/s2", the greedy one-to-one folder score
// divided by the smaller and the larger image count (ColorSimilarity.h),
// and counting compares its first value. A folder without a readable
// histogram scores 0 and is never paired.
#include "color/DataColor.h"

class DataColorDir : public DataColor
{
public:
    // Null for a folder without image files. The item comes back also when
    // addNode refused it (its path is held already): then it is the caller's.
    Node *makeNode(const QString &path) override;
    // Empty text, values not written, unless both are own items.
    QByteArray compareDirs(Node *a, Node *b, float *s1, float *s2) override;
    // mutexSub held: the folder score and its "s1/s2" text.
    QByteArray compareDirs_unlock(Node *a, Node *b, float *s1, float *s2) override;

    // ---- file edits inside a folder item (DataColorDirEdit.cpp) ----
    // Names are relative to the item's folder and must stay inside it; only
    // files are moved. Each edit takes mutexSub, changes the item only as
    // far as its moves succeeded (a failed list edit moves everything back),
    // marks the collection modified and re-links the item; false when not
    // done. The out-arguments receive the names used on disk.
    bool renameFile(Node *item, const QString &oldName, QString &newName);
    // Renames through temporary names (new name + "_"..., within the name
    // limit), so names can be exchanged or rotated; each histogram follows
    // its file.
    bool renameFileList(Node *item, const QStringList &oldNames, QStringList &newNames);
    // A taken name in to's folder gives name(1).
    bool moveFilesBetweenNodes(Node *from, Node *to, const QStringList &names, QStringList &destNames);
    // Into the common dust folder (DUST_PATH) under the file's own name,
    // made free with (1).
    bool deleteFile(Node *item, const QString &fileName, QString &dustPath);
    bool restoreFile(Node *item, const QString &dustPath, QString &fileName);
    // mutexSub held: re-files the item in the tree after its file list
    // changed; in the same bucket its pairs get new texts, in another one
    // they are replaced by one pair with each tree neighbour (pairs whose
    // level the user raised are kept).
    void relinkNode_unlock(Node *item);

protected:
    DataColorDir();

    // makeNode computes the first image's histogram only.
    virtual bool buildsFirstOnly() const = 0;
    // mutexSub held: gives the stored item one histogram per name where
    // the kind may keep fewer; the edits pair names and histograms by index.
    virtual void completeFeatures_unlock(Node *) {}
    ColorScore dirScore_unlock(Node *a, Node *b, QByteArray *text);
    Node *blankItem() const override;
    bool countsWholeText() const override { return false; }
    bool itemsAreFolders() const override { return true; }
};
