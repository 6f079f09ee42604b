/*
 * Builds the query dialog's widgets and nested layouts, sets their texts and connects their
 * signals to the dialog. The object names given along the way are not decoration: the last step of
 * setupUi() finds the dialog's slots by them, so the widgets have to be named before it runs.
 */
#include "dialogs/DlgQueryBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSpacerItem>

namespace {

// The name decides which slot the button reaches: "btnAdd" leads to on_btnAdd_clicked(). The text
// is left to retranslateUi().
QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

void Ui_DlgQueryBase::setupUi(QDialog *dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgQueryBase"));
    dialog->resize(400, 300);
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    chkThumbnail = new QCheckBox(dialog);
    chkThumbnail->setObjectName(QStringLiteral("chkThumbnail"));
    verticalLayout->addWidget(chkThumbnail);
    table = new QTableWidget(dialog);
    table->setObjectName(QStringLiteral("table"));
    table->setColumnCount(3);
    verticalLayout->addWidget(table);
    horizontalLayout->addLayout(verticalLayout);

    verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    btnAdd = button(dialog, "btnAdd");
    verticalLayout_3->addWidget(btnAdd);
    // The two stretching spacers share the spare height, so Add stays at the top and the remove
    // buttons float between the gaps.
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    btnRemove = button(dialog, "btnRemove");
    verticalLayout_3->addWidget(btnRemove);
    btnAllRemove = button(dialog, "btnAllRemove");
    verticalLayout_3->addWidget(btnAllRemove);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout_3);
    verticalLayout_2->addLayout(horizontalLayout);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    btnSearch = button(dialog, "btnSearch");
    horizontalLayout_2->addWidget(btnSearch);
    // Takes up the spare width, which keeps Search at the left and Close at the right.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Close);
    horizontalLayout_2->addWidget(buttonBox);
    verticalLayout_2->addLayout(horizontalLayout_2);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    // Close has the reject role, so a click on it also ends in reject(), besides the dialog's own
    // on_buttonBox_clicked().
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // From here on a change of the check box runs the dialog's slot, so later code that sets it
    // silently must block its signals.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only, so it can be repeated after a language change once the widgets exist.
void Ui_DlgQueryBase::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DlgQueryBase", "DlgQuery"));
    chkThumbnail->setText(QCoreApplication::translate("DlgQueryBase", "Thumbnail"));
    btnAdd->setText(QCoreApplication::translate("DlgQueryBase", "Add"));
    btnRemove->setToolTip(QCoreApplication::translate("DlgQueryBase", "Remove Seleted Item"));
    btnRemove->setText(QCoreApplication::translate("DlgQueryBase", "Remove"));
    btnAllRemove->setToolTip(QCoreApplication::translate("DlgQueryBase", "Remove All Item"));
    btnAllRemove->setText(QCoreApplication::translate("DlgQueryBase", "All Remove"));
    btnSearch->setText(QCoreApplication::translate("DlgQueryBase", "Search"));
}
