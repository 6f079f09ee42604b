/*
 * Builds the dialog's widgets in code and gives them their texts. setupUi creates each widget
 * under its Qt parent, places it in one of two nested grids and names it. It then sets the texts
 * through retranslateUi and only at the end connects signals to slots. That order matters: the
 * texts need the table's header items to exist, and the slots are found by the object names given
 * here. Qt's parent-child ownership deletes the widgets with the dialog.
 */
#include "fileview/DlgFileRenameDetailBaseForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSpacerItem>

namespace {

// Creates a widget owned by parent and names it in one step. The name is functional:
// connectSlotsByName matches it against the middle part of an on_NAME_signal slot, so renaming a
// widget here without renaming its slot silently disconnects it.
template <class W>
W *named(QWidget *parent, const char *name)
{
    // The parent is passed at construction, so the dialog's search through its children finds the
    // widget and no separate delete is needed.
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Stretches horizontally and keeps at least h pixels of height. The layout that receives it
// through addItem takes ownership, so the pointer is not kept.
QSpacerItem *spacer(int w, int h) { return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum); }

} // namespace

// Call once per dialog, before any ui pointer is used, because the fields are null until then. A
// second call would create a second set of widgets, and Qt refuses a second layout on a widget
// that already has one.
void Ui_DlgFileRenameDetailBase::setupUi(QDialog *dialog)
{
    // A name the dialog was given earlier is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgFileRenameDetailBase"));
    dialog->resize(442, 388);
    // The outer grid has columns 0 to 3: labels, inputs, filler and the button box. Passing the
    // dialog to the constructor installs the grid as its layout.
    gridLayout_2 = new QGridLayout(dialog);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));

    prefixLabel = named<QLabel>(dialog, "prefixLabel");
    gridLayout_2->addWidget(prefixLabel, 0, 0, 1, 1);
    prefixLineEdit = named<QLineEdit>(dialog, "prefixLineEdit");
    gridLayout_2->addWidget(prefixLineEdit, 0, 1, 1, 2);
    dialogButtonBox = named<QDialogButtonBox>(dialog, "dialogButtonBox");
    dialogButtonBox->setOrientation(Qt::Vertical);
    dialogButtonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // Spans rows 0 and 1, so the vertical pair of buttons does not force the prefix row to their
    // full height.
    gridLayout_2->addWidget(dialogButtonBox, 0, 3, 2, 1);
    digitLabel = named<QLabel>(dialog, "digitLabel");
    gridLayout_2->addWidget(digitLabel, 1, 0, 1, 1);
    digitSpin = named<QSpinBox>(dialog, "digitSpin");
    digitSpin->setRange(0, 99);
    gridLayout_2->addWidget(digitSpin, 1, 1, 1, 1);
    // Takes up the spare width of column 2, so the spin box in column 1 stays narrow while the
    // prefix field above spans both columns.
    gridLayout_2->addItem(spacer(152, 13), 1, 2, 1, 1);
    startLabel = named<QLabel>(dialog, "startLabel");
    gridLayout_2->addWidget(startLabel, 2, 0, 1, 1);
    startSpin = named<QSpinBox>(dialog, "startSpin");
    // The upper bound is the largest 32-bit signed int, the most a QSpinBox value can hold.
    startSpin->setRange(0, 2147483647);
    gridLayout_2->addWidget(startSpin, 2, 1, 1, 1);
    gridLayout_2->addItem(spacer(152, 13), 2, 2, 1, 1);
    sampleLabel = named<QLabel>(dialog, "sampleLabel");
    gridLayout_2->addWidget(sampleLabel, 3, 0, 1, 1);
    table = named<QTableWidget>(dialog, "table");
    table->setColumnCount(4);
    // horizontalHeaderItem returns null for a column without an item, and retranslateUi calls
    // setText on its result. Adding a column therefore means raising both counts to match and
    // adding a text there.
    for (int c = 0; c < 4; ++c)
        table->setHorizontalHeaderItem(c, new QTableWidgetItem());
    gridLayout_2->addWidget(table, 3, 1, 1, 2);

    sortGroupBox = named<QGroupBox>(dialog, "sortGroupBox");
    // A checkable group box starts out checked; unchecking it disables all the sort controls
    // inside it.
    sortGroupBox->setCheckable(true);
    gridLayout = new QGridLayout(sortGroupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    sortOrderLabel = named<QLabel>(sortGroupBox, "sortOrderLabel");
    gridLayout->addWidget(sortOrderLabel, 0, 0);
    sortOrderAscRadio = named<QRadioButton>(sortGroupBox, "sortOrderAscRadio");
    gridLayout->addWidget(sortOrderAscRadio, 0, 1);
    sortOrderDesRadio = named<QRadioButton>(sortGroupBox, "sortOrderDesRadio");
    gridLayout->addWidget(sortOrderDesRadio, 0, 2);
    // Column 5 absorbs the extra width, which keeps the radio buttons at the left and the sort
    // button at the right edge.
    gridLayout->addItem(spacer(76, 5), 0, 5);
    sortPushButton = named<QPushButton>(sortGroupBox, "sortPushButton");
    gridLayout->addWidget(sortPushButton, 0, 6);
    sortTypeLabel = named<QLabel>(sortGroupBox, "sortTypeLabel");
    gridLayout->addWidget(sortTypeLabel, 1, 0);
    sortTypeAsciiRadio = named<QRadioButton>(sortGroupBox, "sortTypeAsciiRadio");
    gridLayout->addWidget(sortTypeAsciiRadio, 1, 1);
    sortTypeNumRadio = named<QRadioButton>(sortGroupBox, "sortTypeNumRadio");
    gridLayout->addWidget(sortTypeNumRadio, 1, 2);
    sortTypeDateRadio = named<QRadioButton>(sortGroupBox, "sortTypeDateRadio");
    gridLayout->addWidget(sortTypeDateRadio, 1, 3);
    sortTypeSizeRadio = named<QRadioButton>(sortGroupBox, "sortTypeSizeRadio");
    gridLayout->addWidget(sortTypeSizeRadio, 1, 4);
    gridLayout_2->addWidget(sortGroupBox, 4, 0, 1, 4);

    // Radio buttons that share a parent exclude each other by default, so the six in this box
    // would allow a single choice in total. Two button groups split them into independent choices,
    // one for order and one for type. No radio is checked here.
    sortOrderButtonGroup = new QButtonGroup(dialog);
    sortOrderButtonGroup->setObjectName(QStringLiteral("sortOrderButtonGroup"));
    sortOrderButtonGroup->addButton(sortOrderAscRadio);
    sortOrderButtonGroup->addButton(sortOrderDesRadio);
    sortTypeButtonGroup = new QButtonGroup(dialog);
    sortTypeButtonGroup->setObjectName(QStringLiteral("sortTypeButtonGroup"));
    for (QRadioButton *r : {sortTypeAsciiRadio, sortTypeNumRadio, sortTypeDateRadio, sortTypeSizeRadio})
        sortTypeButtonGroup->addButton(r);

    // Must follow the creation of the widgets and header items, since it dereferences them all.
    retranslateUi(dialog);
    // accept closes the dialog with result 1 and reject with 0, which is how the caller of exec()
    // tells Ok from Cancel.
    QObject::connect(dialogButtonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(dialogButtonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Comes last so that every named child exists when Qt looks for the slots. For example,
    // startSpin and its valueChanged signal are tied to on_startSpin_valueChanged. The values and
    // texts set above therefore reach none of these slots.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only and creates nothing, so it can run again after a language change. The first
// argument of translate is the lookup context and the second the key, so changing either one loses
// the existing translation.
void Ui_DlgFileRenameDetailBase::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DlgFileRenameDetailBase", "DlgFileRenameDetailBase"));
    prefixLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Prefix"));
    digitLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Digit"));
    startLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Start"));
    sampleLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Sample"));
    table->horizontalHeaderItem(0)->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "From"));
    table->horizontalHeaderItem(1)->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "To"));
    table->horizontalHeaderItem(2)->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Size"));
    table->horizontalHeaderItem(3)->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Date"));
    sortGroupBox->setTitle(QCoreApplication::translate("DlgFileRenameDetailBase", "Sort"));
    sortOrderLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Order"));
    sortOrderAscRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Asc"));
    sortOrderDesRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Des"));
    sortPushButton->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Sort"));
    sortTypeLabel->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Type"));
    sortTypeAsciiRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Ascii"));
    sortTypeNumRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Num"));
    sortTypeDateRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Date"));
    sortTypeSizeRadio->setText(QCoreApplication::translate("DlgFileRenameDetailBase", "Size"));
}
