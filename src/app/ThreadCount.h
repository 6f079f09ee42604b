#pragma once
// The most item workers a search starts. Each worker gets its own stage
// objects (and a detector) before the first item arrives, so a stored
// N_THREAD of 2^31 grew the memory without bound before anything ran; far
// more workers than cores only adds contention.
constexpr int kMaxThreadCount = 256;
