#pragma once
// The renumbering dialog behind "ReNumber ...": proposes for every file of a
// folder prefix + running number (zero-padded to a width) + "." + its own
// suffix, with prefix, width and start taken from the first name, and can
// sort the files by name, number, date or size before numbering. It changes
// nothing on disk: the caller reads the two lists after exec() returned 1.
// One modal use per object, on the GUI thread.
#include "fileview/DlgFileRenameDetailBaseForm.h"

#include <QDialog>
#include <QStringList>

class QAbstractButton;

class DlgFileRenameDetailBase : public QDialog
{
    Q_OBJECT
public:
    explicit DlgFileRenameDetailBase(QWidget *parent = nullptr);

    // names are reordered in place when the dialog sorts; newNames is
    // rewritten so that newNames[i] is the new name of names[i]. Both lists
    // belong to the caller and must outlive the dialog's use.
    void setData(const QString &dir, QStringList *names, QStringList *newNames);

    Ui::DlgFileRenameDetailBase ui;

public slots:
    void on_prefixLineEdit_editingFinished();
    void on_digitSpin_valueChanged(int value);
    void on_startSpin_valueChanged(int value);
    void on_sortGroupBox_clicked(bool checked);
    void on_sortOrderButtonGroup_buttonPressed(QAbstractButton *button);
    void on_sortTypeButtonGroup_buttonPressed(QAbstractButton *button);
    void on_sortPushButton_pressed();
    void on_dialogButtonBox_clicked(QAbstractButton *button);

private:
    void updateNames();
    void sortFiles();
    void reSort();

    QString strDir;
    QStringList *pListName = nullptr;
    QStringList *pListNewName = nullptr;
    QString strPrefix;
    int nDigit = 3;
    int nStart = 1;
    bool bSortAsc = true;
    int nSortType = 0;
};
