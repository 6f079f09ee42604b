/*
 * Registers the Node and Edge pointers as meta types for queued signals.
 */
#include "bin/BinPipelineTypes.h"

#include "core/Edge.h"
#include "core/Node.h"

#include <QMetaType>

void registerBinPipelineTypes()
{
    qRegisterMetaType<Node *>("Node*");
    qRegisterMetaType<Edge *>("Edge*");
}
