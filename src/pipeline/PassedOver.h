#pragma once
// Kept where its callers in the search framework look for it; it lives in core.
#include "core/PassedOver.h"
