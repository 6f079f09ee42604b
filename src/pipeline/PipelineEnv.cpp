/*
 * Passes the pipeline's log lines and memory question on to the application's own functions.
 */
#include "pipeline/PipelineEnv.h"

#include "app/AuxMemory.h"
#include "app/LogMng.h"

namespace PipelineEnv {

void logError(const QString &text)
{
    LogMng::error(text);
}

void logInfo(const QString &text)
{
    LogMng::info(text);
}

bool memoryOverLimit()
{
    // The leading :: matters: without it the function would call itself without end.
    return ::memoryOverLimit();
}

} // namespace PipelineEnv
