#pragma once
// The image list's form, written as Designer would generate it: a frame of
// boxes and paging buttons above a row holding the file list and the image
// area with its label. Texts live in the translation context
// "DlgImageListBase".
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

class QDialog;

class Ui_DlgImageListBase
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *frmComBtn = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QComboBox *cmbList = nullptr;
    QComboBox *cmbIconSize = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnBefore = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnEnd = nullptr;
    QComboBox *cmbZoom = nullptr;
    QComboBox *cmbRot = nullptr;
    QComboBox *cmbClick = nullptr;
    QComboBox *cmbWheel = nullptr;
    QHBoxLayout *hLayoutSplit = nullptr;
    QListWidget *list = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QLabel *label = nullptr;

    // Builds the widgets into dialog, sets the texts and connects the
    // dialog's on_<object>_<signal> slots by name.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class DlgImageListBase : public Ui_DlgImageListBase
{
};
} // namespace Ui
