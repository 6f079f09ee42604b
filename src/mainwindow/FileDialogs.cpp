/*
 * Each dialog function first looks at one shared hook: when it holds a function, that function's
 * answer is returned and no Qt dialog opens. The hook stays in force until setAnswer replaces it.
 */
#include "mainwindow/FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {

Answer &answerHook()
{
    // Created on first use, so it exists however early setAnswer is called.
    static Answer hook;
    return hook;
}

} // namespace

void setAnswer(const Answer &answer)
{
    answerHook() = answer;
}

QString openFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    // An empty std::function tests false, which leads to Qt's dialog.
    if (answerHook())
        return answerHook()(Kind::Open, caption, dir);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &proposed, const QString &filter,
                 bool askOverwrite)
{
    if (answerHook())
        return answerHook()(Kind::Save, caption, proposed);
    // Default options let Qt ask before overwriting; DontConfirmOverwrite turns that question off.
    return QFileDialog::getSaveFileName(parent, caption, proposed, filter, nullptr,
                                        askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

QString existingFolder(QWidget *parent, const QString &caption, const QString &dir)
{
    if (answerHook())
        return answerHook()(Kind::Folder, caption, dir);
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

} // namespace FileDialogs
