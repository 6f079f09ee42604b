#pragma once
// The search and item-recheck masters the colour views start, one per mode;
// the collection's class decides what they read (ColorSearch.h,
// ColorRecheck.h). Each is started, watched and stopped like the byte ones:
// start(), the PipelineMaster signals, slotStop(), then completed() and
// abortReason() after finished(). Each stops and waits in its own destructor,
// as every concrete master does.
#include "color/ColorRecheck.h"
#include "color/ColorSearch.h"

class ThreadColorFile : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
    ~ThreadColorFile() override { stopAndWait(); }
};

class ThreadColorDirPlain : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
    ~ThreadColorDirPlain() override { stopAndWait(); }
};

class ThreadColorDirFull : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
    ~ThreadColorDirFull() override { stopAndWait(); }
};

class ThreadColorFileReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
    ~ThreadColorFileReNode() override { stopAndWait(); }
};

class ThreadColorDirPlainReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
    ~ThreadColorDirPlainReNode() override { stopAndWait(); }
};

class ThreadColorDirFullReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
    ~ThreadColorDirFullReNode() override { stopAndWait(); }
};
