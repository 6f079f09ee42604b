#pragma once
// The file dialogs of the File menu, in one place so that tests can answer
// them: by default Qt's static dialogs; a test sets a function that gets the
// dialog's caption and proposed path and returns the answer ("" = cancel).
#include <QString>

#include <functional>

class QWidget;

namespace FileDialogs {

enum class Kind { Open, Save, Folder };

using Answer = std::function<QString(Kind kind, const QString &caption, const QString &proposed)>;

// Null puts Qt's dialogs back.
void setAnswer(const Answer &answer);

QString openFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// Asks about overwriting only with askOverwrite: the File commands ask
// themselves ("Overwrite").
QString saveFile(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter,
                 bool askOverwrite = false);
QString existingFolder(QWidget *parent, const QString &caption, const QString &dir);

} // namespace FileDialogs
