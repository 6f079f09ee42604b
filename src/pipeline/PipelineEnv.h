#pragma once
// What the pipeline framework needs of the application frame: the log and
// the process memory limit. Kept in one place so stages and masters of every
// family report the same way.
#include <QString>

namespace PipelineEnv {

// "ERROR    " line in the log (while the log is on).
void logError(const QString &text);
// "INFO     " line in the log (while the log is on).
void logInfo(const QString &text);
// The process working set is at or above APP_MAX_SIZE.
bool memoryOverLimit();

} // namespace PipelineEnv
