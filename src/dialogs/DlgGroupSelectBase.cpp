/*
 * Builds the chooser's list and button box inside the dialog, then wires the box to the dialog and
 * connects named slots. The dialog owns the widgets.
 */
#include "dialogs/DlgGroupSelectBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSpacerItem>

void Ui_DlgGroupSelectBase::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgGroupSelectBase"));
    dialog->resize(408, 300);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("list"));
    list->setAlternatingRowColors(true);
    verticalLayout->addWidget(list);
    verticalLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    // The standard buttons bring their own roles and texts, so the button handler can switch on
    // the role and retranslateUi has only the title to set.
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);

    retranslateUi(dialog);
    // accept() and reject() are virtual, so these connections reach an override in the derived
    // dialog.
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_DlgGroupSelectBase::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DlgGroupSelectBase", "Dialog"));
}
