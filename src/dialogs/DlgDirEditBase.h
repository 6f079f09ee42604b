#pragma once
// The folder-name editor's form, written as Designer would generate it: the
// tree of path components with Prev / Next and the three one-click buttons
// beside it, the name field with Apply below, a line and Close at the
// bottom. Texts live in the translation context "DlgDirEditBase".
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

class QDialog;
class QFrame;

class Ui_DlgDirEditBase
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QTreeWidget *dtree = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnNext = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QPushButton *btnAddS = nullptr;
    QPushButton *btnSet = nullptr;
    QPushButton *btnAddE = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLineEdit *editDname = nullptr;
    QPushButton *btnRename = nullptr;
    QFrame *line = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QPushButton *btnClose = nullptr;

    // Builds the widgets into dialog, sets texts and tab order and connects
    // the dialog's on_<object>_<signal> slots by name.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class DlgDirEditBase : public Ui_DlgDirEditBase
{
};
} // namespace Ui
