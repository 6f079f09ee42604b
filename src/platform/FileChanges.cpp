/*
 * Keeps one process-wide atomic counter that threads raise and read without a lock.
 */
#include "platform/FileChanges.h"

#include <atomic>

namespace Platform {

namespace {
std::atomic<quint64> g_changes{0};
} // namespace

quint64 fileChangeCount() { return g_changes.load(); }

void noteFileChange() { g_changes.fetch_add(1); }

} // namespace Platform
