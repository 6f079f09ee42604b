/*
 * Keeps each translated text in a function-local static, which C++ initialises once even under
 * concurrent calls, so render threads can ask for texts too.
 */
#include "dialogs/ViewerTexts.h"

#include <QCoreApplication>

namespace ViewerTexts {

QString fileNotFound()
{
    static const QString text = QCoreApplication::translate("QObject", "File Not Found");
    return text;
}

QString lowMemory()
{
    static const QString text = QCoreApplication::translate("QObject", "Low Memory");
    return text;
}

QString outOfMemory(const QSize &size)
{
    // Only the pattern is kept; each call fills a copy, so 640 x 480 gives "Out of memory: 640 x
    // 480".
    static const QString text = QCoreApplication::translate("QObject", "Out of memory: %1 x %2");
    return text.arg(size.width()).arg(size.height());
}

QString reading()
{
    static const QString text = QCoreApplication::translate("QObject", "Reading ...");
    return text;
}

} // namespace ViewerTexts
