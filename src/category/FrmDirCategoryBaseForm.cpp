/*
 * Creates the widgets and layouts on a given frame and keeps them in the members, so that other
 * code can reach them as ui.tree or ui.editTargetDPathTo. setupUi builds from the outside in,
 * fills the settings grid row by row, then has retranslateUi write the texts and finally connects
 * slots by object name. Each widget made through named gets its parent and its object name
 * together, and the last step depends on those names. retranslateUi writes through the member
 * pointers, so it needs setupUi to have run first.
 */
#include "category/FrmDirCategoryBaseForm.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSpacerItem>

namespace {

template <typename W>
W *named(QWidget *parent, const char *name)
{
    // The parent owns the widget from here on, so nothing in this form is deleted by hand.
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// The context string must stay equal to the one in the translation files; with no match, translate
// returns the source text itself.
QString tr(const char *text) { return QCoreApplication::translate("FrmDirCategoryBase", text); }

} // namespace

void Ui_FrmDirCategoryBase::setupUi(QFrame *frame)
{
    // A name the caller has already given the frame is kept.
    if (frame->objectName().isEmpty())
        frame->setObjectName(QStringLiteral("FrmDirCategoryBase"));
    frame->resize(586, 300);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout = new QVBoxLayout(frame);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(3);
    verticalLayout->setContentsMargins(3, 3, 3, 3);

    grpSetBox = named<QGroupBox>(frame, "grpSetBox");
    // Unchecking the box disables everything inside it; a checkable group box starts out checked.
    grpSetBox->setCheckable(true);
    horizontalLayout = new QHBoxLayout(grpSetBox);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->setContentsMargins(2, 2, 2, 2);
    frmSettingInner = named<QFrame>(grpSetBox, "frmSettingInner");
    frmSettingInner->setFrameShape(QFrame::StyledPanel);
    frmSettingInner->setFrameShadow(QFrame::Raised);
    gridLayout = new QGridLayout(frmSettingInner);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(1);
    gridLayout->setContentsMargins(3, 3, 3, 3);

    // Rows 0-2: a caption (columns 0-1), a line edit (2-3), a "..." button (4).
    auto addRow = [this](int row, QWidget *caption, QLineEdit *edit, QPushButton *button) {
        // Captions and edits each span two columns because row 3 needs those columns singly, for
        // its two buttons and two spacers.
        gridLayout->addWidget(caption, row, 0, 1, 2);
        gridLayout->addWidget(edit, row, 2, 1, 2);
        gridLayout->addWidget(button, row, 4);
    };
    auto label = [this](const char *name) {
        auto *l = named<QLabel>(frmSettingInner, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    chkCategoryFile = named<QCheckBox>(frmSettingInner, "chkCategoryFile");
    editCategoryFPath = named<QLineEdit>(frmSettingInner, "editCategoryFPath");
    btnCategoryFPath = named<QPushButton>(frmSettingInner, "btnCategoryFPath");
    addRow(0, chkCategoryFile, editCategoryFPath, btnCategoryFPath);
    lblTargetDirFrom = label("lblTargetDirFrom");
    editTargetDPathFrom = named<QLineEdit>(frmSettingInner, "editTargetDPathFrom");
    btnTargetDPathFrom = named<QPushButton>(frmSettingInner, "btnTargetDPathFrom");
    addRow(1, lblTargetDirFrom, editTargetDPathFrom, btnTargetDPathFrom);
    lblTargetDirTo = label("lblTargetDirTo");
    editTargetDPathTo = named<QLineEdit>(frmSettingInner, "editTargetDPathTo");
    btnTargetDPathTo = named<QPushButton>(frmSettingInner, "btnTargetDPathTo");
    addRow(2, lblTargetDirTo, editTargetDPathTo, btnTargetDPathTo);

    btnCategorize = named<QPushButton>(frmSettingInner, "btnCategorize");
    gridLayout->addWidget(btnCategorize, 3, 0);
    gridLayout->addItem(new QSpacerItem(15, 5, QSizePolicy::Preferred, QSizePolicy::Minimum), 3, 1);
    btnMoveDir = named<QPushButton>(frmSettingInner, "btnMoveDir");
    gridLayout->addWidget(btnMoveDir, 3, 2);
    // The expanding spacer sits in column 3, which the line edits also cover, so extra width goes
    // to the edits and not to the buttons.
    gridLayout->addItem(new QSpacerItem(314, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 3);

    horizontalLayout->addWidget(frmSettingInner);
    verticalLayout->addWidget(grpSetBox);

    tree = named<QTreeWidget>(frame, "tree");
    tree->setColumnCount(3);
    verticalLayout->addWidget(tree);

    retranslateUi(frame);
    // This has to come after every widget exists and is named: it searches the frame's children,
    // so that on_tree_itemChanged, for example, finds the object called "tree".
    QMetaObject::connectSlotsByName(frame);
}

void Ui_FrmDirCategoryBase::retranslateUi(QFrame *frame)
{
    frame->setWindowTitle(tr("FrmDirCategory"));
    grpSetBox->setToolTip(QString());
    grpSetBox->setTitle(tr("Setting"));
    chkCategoryFile->setToolTip(tr("use category file, or not"));
    chkCategoryFile->setText(tr("CategoryFile :"));
    btnCategoryFPath->setToolTip(tr("set category file from file dialog"));
    btnCategoryFPath->setText(tr("..."));
    lblTargetDirFrom->setText(tr("TargetDir(From) : "));
    btnTargetDPathFrom->setToolTip(tr("set target path from directory dialog"));
    btnTargetDPathFrom->setText(tr("..."));
    lblTargetDirTo->setText(tr("MoveTo : "));
    btnTargetDPathTo->setToolTip(tr("set move to path from directory dialog"));
    btnTargetDPathTo->setText(tr("..."));
    btnCategorize->setToolTip(tr("categorize folder in target dir, remake tree"));
    btnCategorize->setText(tr("Categorize"));
    btnMoveDir->setToolTip(tr("move dir, according to To-path in tree"));
    btnMoveDir->setText(tr("MoveDir"));
    // The order fixes the column numbers used elsewhere: 0 is the name, 1 the group and 2 the
    // destination.
    tree->setHeaderLabels({tr("Name"), tr("Group"), tr("To")});
}
