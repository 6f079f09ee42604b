#pragma once
// The viewer's failure texts, translated once (context "QObject") on first
// use, after the program's translation is installed, and kept for the run.
#include <QSize>
#include <QString>

namespace ViewerTexts {
QString fileNotFound();             // "File Not Found"
QString lowMemory();                // "Low Memory"
QString outOfMemory(const QSize &size); // "Out of memory: %1 x %2" with width and height
QString reading();                  // "Reading ..." while a picture decodes
} // namespace ViewerTexts
