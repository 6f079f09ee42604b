#pragma once
// All common helpers of the application frame in one include.
#include "app/AuxDir.h"
#include "app/AuxDust.h"
#include "app/AuxFile.h"
#include "app/AuxMemory.h"
#include "app/AuxPath.h"
#include "app/AuxText.h"
#include "app/AuxValue.h"
#include "app/AuxZip.h"
#include "app/ProgramDir.h"
