#pragma once
// The largest thumbnail side the views take: the row height and the
// loader's pictures follow it, and a side near 2^31 overflowed the one and
// asked the other for giant pictures.
constexpr int kMaxThumbnailSize = 1024;
