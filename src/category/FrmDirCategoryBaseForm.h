#pragma once
// The categoriser's form, written as Designer would generate it: the
// checkable "Setting" box with the category file, target and move-to rows
// and the two command buttons, over the three-column tree. Texts live in
// the translation context "FrmDirCategoryBase".
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

class Ui_FrmDirCategoryBase
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QGroupBox *grpSetBox = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frmSettingInner = nullptr;
    QGridLayout *gridLayout = nullptr;
    QCheckBox *chkCategoryFile = nullptr;
    QLineEdit *editCategoryFPath = nullptr;
    QPushButton *btnCategoryFPath = nullptr;
    QLabel *lblTargetDirFrom = nullptr;
    QLineEdit *editTargetDPathFrom = nullptr;
    QPushButton *btnTargetDPathFrom = nullptr;
    QLabel *lblTargetDirTo = nullptr;
    QLineEdit *editTargetDPathTo = nullptr;
    QPushButton *btnTargetDPathTo = nullptr;
    QPushButton *btnCategorize = nullptr;
    QPushButton *btnMoveDir = nullptr;
    QTreeWidget *tree = nullptr;

    // Builds the widgets into frame, sets the texts and connects the
    // frame's on_<object>_<signal> slots by name.
    void setupUi(QFrame *frame);
    void retranslateUi(QFrame *frame);
};

namespace Ui {
class FrmDirCategoryBase : public Ui_FrmDirCategoryBase
{
};
} // namespace Ui
