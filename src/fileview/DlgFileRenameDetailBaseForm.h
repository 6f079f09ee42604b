/*
 * Holds pointers to the dialog's widgets, null until setupUi creates them, and separates building
 * the form from setting its texts so that the texts can be renewed alone.
 */
#pragma once
// The renumbering dialog's form, written as Designer would generate it. Texts
// live in the translation context "DlgFileRenameDetailBase".
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

class QDialog;

// Owns nothing: the widgets belong to the dialog given to setupUi, and the pointers dangle once
// that dialog is destroyed.
class Ui_DlgFileRenameDetailBase
{
public:
    // The outer grid on the dialog itself; gridLayout below is the inner one, inside sortGroupBox.
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *prefixLabel = nullptr;
    QLineEdit *prefixLineEdit = nullptr;
    QDialogButtonBox *dialogButtonBox = nullptr;
    QLabel *digitLabel = nullptr;
    QSpinBox *digitSpin = nullptr;
    QLabel *startLabel = nullptr;
    QSpinBox *startSpin = nullptr;
    QLabel *sampleLabel = nullptr;
    QTableWidget *table = nullptr;
    QGroupBox *sortGroupBox = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *sortOrderLabel = nullptr;
    QRadioButton *sortOrderAscRadio = nullptr;
    QRadioButton *sortOrderDesRadio = nullptr;
    QPushButton *sortPushButton = nullptr;
    QLabel *sortTypeLabel = nullptr;
    QRadioButton *sortTypeAsciiRadio = nullptr;
    QRadioButton *sortTypeNumRadio = nullptr;
    QRadioButton *sortTypeDateRadio = nullptr;
    QRadioButton *sortTypeSizeRadio = nullptr;
    // The two groups make order and type separate exclusive choices.
    QButtonGroup *sortOrderButtonGroup = nullptr;
    QButtonGroup *sortTypeButtonGroup = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
// The namespace lets the form share its name with the dialog class that holds it as ui.
class DlgFileRenameDetailBase : public Ui_DlgFileRenameDetailBase
{
};
} // namespace Ui
