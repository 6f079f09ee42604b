#pragma once
// The query list's form, written as Designer would generate it: the
// thumbnail check box above the path table, the add and remove buttons
// beside it, Search and Close below. Texts live in the translation context
// "DlgQueryBase".
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

class QDialog;

class Ui_DlgQueryBase
{
public:
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QCheckBox *chkThumbnail = nullptr;
    QTableWidget *table = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnAllRemove = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QPushButton *btnSearch = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    // Builds the widgets into dialog, sets the texts, connects the box to
    // accept() and reject() and the dialog's on_<object>_<signal> slots by name.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class DlgQueryBase : public Ui_DlgQueryBase
{
};
} // namespace Ui
