#pragma once
// Removing an item whose file or folder is gone: out of the collection with
// its pairs, announced with sig_deleteNode, handed to the collection to be
// freed later (the view may still reach it through its rows or the queued
// signal).
class Node;
class PairCollection;
class PipelineMaster;
class SameFilesRule;

// Takes the item out, announces and retires it.
void dropItem(PairCollection &coll, PipelineMaster &master, Node *item);
// dropItem when nothing exists at the item's path any more; true then. For
// a candidate of a pair step, a regular file found at its path is the rule's
// look at the item's files (SameFilesRule::seenFile).
bool dropIfVanished(PairCollection &coll, PipelineMaster &master, Node *item, SameFilesRule *rule = nullptr);
