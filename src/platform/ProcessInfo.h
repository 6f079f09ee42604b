#pragma once
// Process and machine memory figures, read from /proc and sysconf, and the
// process's descriptor table.
#include <QtGlobal>

namespace Platform {

// The eight memory counters the log reports at the end of a run. Linux has no
// paged/non-paged pool quotas: those stay 0.
struct ProcessMemoryCounters {
    quint64 workingSetSize = 0;       // VmRSS
    quint64 peakWorkingSetSize = 0;   // VmHWM
    quint64 quotaPeakPagedPoolUsage = 0;
    quint64 quotaPagedPoolUsage = 0;
    quint64 quotaPeakNonPagedPoolUsage = 0;
    quint64 quotaNonPagedPoolUsage = 0;
    quint64 pagefileUsage = 0;        // VmSize
    quint64 peakPagefileUsage = 0;    // VmPeak
};

// Counters of this process; all 0 when /proc cannot be read.
ProcessMemoryCounters processMemoryCounters();
// Resident set size of this process in bytes, 0 on failure.
quint64 processWorkingSet();
// Total physical memory of the machine in bytes, 0 on failure.
quint64 totalPhysicalMemory();

// Grows the descriptor table to hold count descriptors (within the soft
// limit on open files), opening none; how many it holds at least then (0
// when it could not be grown). The kernel
// grows the table of a process with several threads only after every CPU
// has passed a quiescent state (about 20 ms on a virtual machine), and
// every thread opening a file meanwhile waits: a search's workers, which
// hold many files open at once, once stood still together for that long.
// Called at the start, while the process has one thread, the growth costs
// a copy of a small table.
int reserveDescriptorTable(int count);

// Parses the text of /proc/<pid>/status (kB values) into counters.
ProcessMemoryCounters parseProcStatus(const QByteArray &statusText);

} // namespace Platform
