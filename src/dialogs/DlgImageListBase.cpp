/*
 * Builds the widget tree of the image list form in code and gives it its texts. setupUi() makes a
 * frame of boxes and paging buttons, puts a row with the file list and the image area below it,
 * lets retranslateUi() fill in the texts and connects the dialog's slots last. The helpers give
 * their widgets the object names on which that connection depends. Widgets and layouts end up
 * owned by the dialog, through a parent or through the layout or scroll area that takes them.
 */
#include "dialogs/DlgImageListBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSpacerItem>

namespace {

// The object name must equal the middle part of the slot's name: "cmbZoom" is what ties this box
// to on_cmbZoom_currentIndexChanged().
QComboBox *combo(QWidget *parent, const char *name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The width is only a size hint: the Expanding policy lets the gaps take up the spare width of the
// button row. The layout that gets the item owns it.
QSpacerItem *spacer(int width) { return new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); }

} // namespace

void Ui_DlgImageListBase::setupUi(QDialog *dialog)
{
    // A name the caller has set before is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgImageListBase"));
    dialog->resize(802, 286);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    frmComBtn = new QFrame(dialog);
    frmComBtn->setObjectName(QStringLiteral("frmComBtn"));
    frmComBtn->setFrameShape(QFrame::StyledPanel);
    frmComBtn->setFrameShadow(QFrame::Raised);
    // Fixed in height, so extra window height goes to the list and the picture.
    frmComBtn->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(frmComBtn);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(3);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    cmbList = combo(frmComBtn, "cmbList");
    cmbIconSize = combo(frmComBtn, "cmbIconSize");
    btnStart = button(frmComBtn, "btnStart");
    btnBefore = button(frmComBtn, "btnBefore");
    btnNext = button(frmComBtn, "btnNext");
    btnEnd = button(frmComBtn, "btnEnd");
    cmbZoom = combo(frmComBtn, "cmbZoom");
    cmbRot = combo(frmComBtn, "cmbRot");
    cmbClick = combo(frmComBtn, "cmbClick");
    cmbWheel = combo(frmComBtn, "cmbWheel");
    horizontalLayout->addWidget(cmbList);
    horizontalLayout->addWidget(cmbIconSize);
    horizontalLayout->addItem(spacer(10));
    horizontalLayout->addWidget(btnStart);
    horizontalLayout->addWidget(btnBefore);
    horizontalLayout->addWidget(btnNext);
    horizontalLayout->addWidget(btnEnd);
    horizontalLayout->addItem(spacer(40));
    horizontalLayout->addWidget(cmbZoom);
    horizontalLayout->addWidget(cmbRot);
    horizontalLayout->addItem(spacer(40));
    horizontalLayout->addWidget(cmbClick);
    horizontalLayout->addWidget(cmbWheel);
    verticalLayout->addWidget(frmComBtn);

    // Made without a parent; addLayout() below hands it to the dialog's layout.
    hLayoutSplit = new QHBoxLayout();
    hLayoutSplit->setObjectName(QStringLiteral("hLayoutSplit"));
    list = new QListWidget(dialog);
    list->setObjectName(QStringLiteral("list"));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    hLayoutSplit->addWidget(list);
    scrollArea = new QScrollArea(dialog);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    // No parent here: setWidget() makes the scroll area its owner.
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    verticalLayout_3 = new QVBoxLayout(scrollAreaWidgetContents);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setSpacing(0);
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    label = new QLabel(scrollAreaWidgetContents);
    label->setObjectName(QStringLiteral("label"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    verticalLayout_3->addWidget(label);
    scrollArea->setWidget(scrollAreaWidgetContents);
    hLayoutSplit->addWidget(scrollArea);
    verticalLayout->addLayout(hLayoutSplit);

    retranslateUi(dialog);
    // Has to stay last, because it looks up existing children by object name. The boxes are still
    // empty now, so adding a first item later moves the index from -1 to 0 and runs the connected
    // slot.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_DlgImageListBase::retranslateUi(QDialog *dialog)
{
    // The context is fixed text, not the dialog's class name, and must match the translation
    // files. Without a translation the source text comes back.
    auto tr = [](const char *text) { return QCoreApplication::translate("DlgImageListBase", text); };
    dialog->setWindowTitle(tr("DlgImageList"));
    cmbList->setToolTip(tr("Set List View Mode"));
    cmbIconSize->setToolTip(tr("Set Icon Size"));
    btnStart->setText(tr("| <-"));
    btnStart->setToolTip(tr("Jump Start"));
    btnBefore->setText(tr("<-"));
    btnBefore->setToolTip(tr("Prev"));
    btnNext->setText(tr("->"));
    btnNext->setToolTip(tr("Next"));
    btnEnd->setText(tr("-> |"));
    btnEnd->setToolTip(tr("Jump End"));
    cmbZoom->setToolTip(tr("Set Zoom Rate"));
    cmbRot->setToolTip(tr("Set Rot Angle"));
    cmbClick->setToolTip(tr("Set Mouse Click Action"));
    cmbWheel->setToolTip(tr("Set Mouse Wheel Action"));
    // Setting a text also drops a pixmap, so calling retranslateUi() again empties the picture
    // label.
    label->setText(QString());
}
