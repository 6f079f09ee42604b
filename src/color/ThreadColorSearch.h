#pragma once
// The search and item-recheck masters the colour views start, one per mode;
// the collection's class decides what they read (ColorSearch.h,
// ColorRecheck.h). Each is started, watched and stopped like the byte ones:
// start(), the PipelineMaster signals, slotStop(), then completed() and
// abortReason() after finished().
#include "color/ColorRecheck.h"
#include "color/ColorSearch.h"

class ThreadColorFile : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
};

class ThreadColorDirPlain : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
};

class ThreadColorDirFull : public ColorSearchMaster
{
public:
    using ColorSearchMaster::ColorSearchMaster;
};

class ThreadColorFileReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
};

class ThreadColorDirPlainReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
};

class ThreadColorDirFullReNode : public ColorRecheckMaster
{
public:
    using ColorRecheckMaster::ColorRecheckMaster;
};
