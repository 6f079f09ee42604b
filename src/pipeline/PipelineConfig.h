#pragma once
// The settings a pipeline run reads once at its start, already made safe:
// worker counts and channel capacities are at least 1 (a divisor of 0 or a
// channel without room would hang the run), and the priority is one of the
// toolkit's.
#include <QThread>

struct PipelineConfig
{
    int nWorkers = 1;        // N_THREAD when ZUD is on, else 1
    int nBufTarget = 10;     // THREAD_BUFSIZE_TARGET: target-path channel
    int nBufNode = 10000;    // THREAD_BUFSIZE_NODE: all DirInfo channels together
    int nBufEdge = 1000;     // THREAD_BUFSIZE_EDGE: item channel to the pair stage
    int nBufReNode = 1000;   // THREAD_BUFSIZE_RENODE: recheck channel
    int nBufReEdge = 1000;   // THREAD_BUFSIZE_REEDGE: pair-rebuild channel
    int nBufDataTr = 100;    // THREAD_BUFSIZE_DATATR: conversion item channel
    QThread::Priority priority = QThread::LowPriority; // THREAD_PRIORITY
    bool bLimitMem = true;   // B_LIMIT_MEM

    // The current settings.
    static PipelineConfig fromSettings();

    // N_THREAD counts only when ZUD is on; 1 to kMaxThreadCount.
    static int workerCount(bool zud, int nThread);
    // A channel capacity from a setting: at least 1.
    static int capacity(int value);
    // THREAD_PRIORITY 0..7 as idle..inherit; any other value counts as 2.
    static QThread::Priority priorityFrom(int value);

    // The same settings with the worker count and every capacity at least 1.
    PipelineConfig clamped() const;

    // Each of the nWorkers DirInfo channels gets an equal share of nBufNode,
    // at least 1.
    int workerChannelCapacity() const;
};
