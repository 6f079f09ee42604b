#pragma once
// The group chooser's form, written as Designer would generate it: the list
// of choices above a small spacer and the OK / Cancel box. Texts live in the
// translation context "DlgGroupSelectBase".
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

class QDialog;

class Ui_DlgGroupSelectBase
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QListWidget *list = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    // Builds the widgets into dialog, connects the box to accept() and
    // reject() and the dialog's on_<object>_<signal> slots by name.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class DlgGroupSelectBase : public Ui_DlgGroupSelectBase
{
};
} // namespace Ui
