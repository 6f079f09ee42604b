/*
 * Registers the collection that compares all images and leaves its decision to the shared folder
 * score.
 */
#include "color/DataColorDirFull.h"

#include "core/DataMode.h"

DataColorDirFull::DataColorDirFull()
{
    // The same mode number selects the CDF formats in DataColorLegacyFormat::find().
    registerDataMode(typeid(DataColorDirFull), 6);
}

DataColorDirFull::~DataColorDirFull() = default;

ColorScore DataColorDirFull::decide_unlock(Node *a, Node *b, QByteArray *text)
{
    return dirScore_unlock(a, b, text);
}
