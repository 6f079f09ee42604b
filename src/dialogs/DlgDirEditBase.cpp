/*
 * Builds the editor's form in code: setupUi creates the widgets, nests them in layouts, then sets
 * the texts, the tab order and the slot connections, in that order. The dialog owns the widgets,
 * and the members are plain pointers into that tree. Object names matter beyond lookup, because
 * the final connection step pairs the dialog's slots with widgets by them.
 */
#include "dialogs/DlgDirEditBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QSpacerItem>

namespace {

// The object name must match the middle part of the dialog's slot name, as "btnSet" does in
// on_btnSet_clicked, or the button stays unconnected. A maxWidth of 0 leaves the width unlimited.
QPushButton *button(QWidget *parent, const char *name, int maxWidth = 0)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (maxWidth > 0)
        b->setMaximumWidth(maxWidth);
    return b;
}

} // namespace

void Ui_DlgDirEditBase::setupUi(QDialog *dialog)
{
    // A name given to the dialog before setup is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgDirEditBase"));
    dialog->resize(546, 227);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // Inner layouts are made without a parent; addLayout later hands them to the layout that
    // contains them.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    dtree = new QTreeWidget(dialog);
    dtree->setObjectName(QStringLiteral("dtree"));
    dtree->setColumnCount(1);
    dtree->setAlternatingRowColors(true);
    horizontalLayout->addWidget(dtree);

    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    btnPrev = button(dialog, "btnPrev");
    btnNext = button(dialog, "btnNext");
    horizontalLayout_2->addWidget(btnPrev);
    horizontalLayout_2->addWidget(btnNext);
    verticalLayout_2->addLayout(horizontalLayout_2);
    // A fixed gap of 10 pixels separates the paging buttons from the one-click row.
    verticalLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    btnAddS = button(dialog, "btnAddS", 32);
    btnSet = button(dialog, "btnSet", 32);
    btnAddE = button(dialog, "btnAddE", 32);
    horizontalLayout_3->addWidget(btnAddS);
    horizontalLayout_3->addWidget(btnSet);
    horizontalLayout_3->addWidget(btnAddE);
    verticalLayout_2->addLayout(horizontalLayout_3);
    // This spacer takes the spare height, which keeps both button rows at the top beside the tree.
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout_2);
    verticalLayout->addLayout(horizontalLayout);

    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    editDname = new QLineEdit(dialog);
    editDname->setObjectName(QStringLiteral("editDname"));
    btnRename = button(dialog, "btnRename");
    horizontalLayout_4->addWidget(editDname);
    horizontalLayout_4->addWidget(btnRename);
    verticalLayout->addLayout(horizontalLayout_4);

    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);

    horizontalLayout_5 = new QHBoxLayout();
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    // The expanding spacer comes before the button and so pushes Close to the right edge.
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnClose = button(dialog, "btnClose");
    horizontalLayout_5->addWidget(btnClose);
    verticalLayout->addLayout(horizontalLayout_5);

    // The texts can be set only now, since retranslateUi dereferences the header and each button.
    retranslateUi(dialog);
    // Each call places its second widget right after its first, so the calls must run along the
    // chain. Tab then goes from the name field to Apply, the tree, Prev, Next, the three one-click
    // buttons and Close, which differs from the order of creation.
    QWidget::setTabOrder(editDname, btnRename);
    QWidget::setTabOrder(btnRename, dtree);
    QWidget::setTabOrder(dtree, btnPrev);
    QWidget::setTabOrder(btnPrev, btnNext);
    QWidget::setTabOrder(btnNext, btnAddS);
    QWidget::setTabOrder(btnAddS, btnSet);
    QWidget::setTabOrder(btnSet, btnAddE);
    QWidget::setTabOrder(btnAddE, btnClose);
    // This comes last because it searches the dialog's existing children by object name; a widget
    // created or named later would get no connection.
    QMetaObject::connectSlotsByName(dialog);
}

// Touches texts only, so it can run again after a language change without building or connecting
// anything. The third argument of translate tells translators which button a bare symbol belongs
// to and is part of the lookup, so changing it loses the existing translation.
void Ui_DlgDirEditBase::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DlgDirEditBase", "DlgDirEdit"));
    dtree->headerItem()->setText(0, QCoreApplication::translate("DlgDirEditBase", "Tree"));
    btnPrev->setText(QCoreApplication::translate("DlgDirEditBase", "Prev"));
    btnNext->setText(QCoreApplication::translate("DlgDirEditBase", "Next"));
    btnAddS->setText(QCoreApplication::translate("DlgDirEditBase", "\u2514>", "dirA_pdname_st"));
    btnSet->setText(QCoreApplication::translate("DlgDirEditBase", "\u2193"));
    btnAddE->setText(QCoreApplication::translate("DlgDirEditBase", "<\u2518", "dirA_pdname_ed"));
    btnRename->setText(QCoreApplication::translate("DlgDirEditBase", "Apply"));
    btnClose->setText(QCoreApplication::translate("DlgDirEditBase", "Close"));
}
