#pragma once
// A walk's group collection as a group view holds it, so that the walk
// converts folders and archives with the view's own "Zip ..." step (its
// disk step, read-back, move into the dust and pairing) rather than a copy
// of it. The walk edits the collection directly; the view's rows are made
// for a conversion only and dropped after it, since the walk frees the
// items it deletes behind the view's back.
//
// The views are made in GroupViewHost.cpp, which only walks that run with a
// QApplication link; the walk's subjects need this header alone.
#include "core/Data.h"

#include <QString>

#include <memory>

class Node;

class GroupViewHost
{
public:
    virtual ~GroupViewHost() = default;
    // The byte group view (BG) and the local-feature group view (OpenCVG,
    // FAST keypoints), their questions answered OK.
    static std::unique_ptr<GroupViewHost> binGroups();
    static std::unique_ptr<GroupViewHost> openCVGroups();

    virtual Data &data() const = 0;
    // Selects the item's rows and runs "Zip ..." on it to its end. Shown:
    // whether the view shows a row of the item (an item without a pair has
    // none: nothing to select, nothing is run). True when the step ended
    // done; why: the message of a step that did not.
    virtual bool convert(Node *item, bool *shown, QString *why) = 0;
};
