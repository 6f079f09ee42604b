/*
 * Gives Qt's meta-type system the pointer types under the names the signals use.
 */
#include "pipeline/PipelineTypes.h"

#include "core/Edge.h"
#include "core/Node.h"

#include <QMetaType>

void registerPipelineTypes()
{
    qRegisterMetaType<Node *>("Node*");
    qRegisterMetaType<Edge *>("Edge*");
}
