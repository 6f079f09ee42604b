#pragma once
// Whether what an item holds of its files is still true on disk, for a step
// that carries the item's content on without reading it anew (a mode
// conversion): an item whose files went, or whose bytes changed since their
// digests were read, must not be carried as it is, or it would be filed as
// an exact copy of what it no longer holds.
//
// The items keep no record of the files as they were read (no size, no
// time), so nothing cheaper than the bytes themselves tells that a digest
// still holds: each digest carried is checked by hashing its file once.
// Everything that can be told without reading is told first: a file that is
// not there fails the item before any file is hashed. Histograms are not
// made again (that would decode every picture): for them the files must be
// there. A stand-in name (a file no path can name) holds with the empty
// fingerprint its listing gave it.
class Node;

// Every file the item lists is there (a folder item's names, a file item's
// file, a zip group's archive), and a folder lists what the item holds, in
// its order (ItemReader::listsAsNow); no file is read.
bool storedFilesThere(const Node *item);
// storedFilesThere, and every digest the item holds is its file's digest
// now. Which name a digest belongs to follows the list it is in: one per
// name, the first file's (a plain check), or the images a group's sampling
// picked (the first, the first two and last two, or every image). A zip
// group's archive only needs to be there: its member digests are never
// carried as they are (a conversion samples them anew).
bool storedFilesHold(const Node *item);
