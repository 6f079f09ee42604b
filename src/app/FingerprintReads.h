#pragma once
// Test hook: told of each file hashed and each picture decoded to make a
// fingerprint (a digest, a colour or keypoint histogram), on the thread that
// does it, so a test can count what the window's thread reads. Set it only
// while no such work runs; an empty function switches it off.
#include <functional>

namespace FingerprintReads {

void setHook(const std::function<void()> &hook);
// Called by the fingerprint builders before they read.
void note();

} // namespace FingerprintReads
