#pragma once
// Window sizes read back from the settings file.
#include <QSize>

namespace Platform {

// The size to give a window whose stored size is width x height: invalid
// (keep the window's own) unless both are positive, else bounded by the
// available area of all screens together. A hand-edited file can store any
// int, and a window of 2^31 pixels asks for a backing store of gigabytes.
QSize storedWindowSize(int width, int height);

} // namespace Platform
