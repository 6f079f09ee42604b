/*
 * Builds the widget tree of the viewer dialog: a two by two grid of scroll areas, each holding one
 * label, then a table of five rows and two columns, then a frame with four buttons. setupUi()
 * makes them from top to bottom, calling addScrollArea() for each grid cell, and has
 * retranslateUi() fill in the texts before the slots are connected. The object names set on the
 * way are what that last step matches, so renaming a button here silently cuts it off from its
 * slot.
 */
#include "dialogs/DlgImageViewerBase.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QSpacerItem>

namespace {

// The contents widgets and their layouts carry Designer's numbering.
const char *const kContentNames[] = {"scrollAreaWidgetContents", "scrollAreaWidgetContents_2",
                                     "scrollAreaWidgetContents_3", "scrollAreaWidgetContents_4"};
// Indexed by the same cell number as the names above; the numbering does not follow the cells, so
// keep the order as it is.
const char *const kLayoutNames[] = {"horizontalLayout_3", "horizontalLayout", "horizontalLayout_2",
                                    "horizontalLayout_4"};

} // namespace

// Makes one grid cell and hands back the area as the result and its label through the out pointer,
// which must not be null. The grid layout must exist already.
QScrollArea *Ui_DlgImageViewerBase::addScrollArea(int row, int column, const QString &index,
                                                  QLabel **label)
{
    // Cells count row by row: row 1, column 0 gives 2, which picks "scrollAreaWidgetContents_3"
    // and "horizontalLayout_2". The name tables hold four entries, so row and column must stay 0
    // or 1.
    const int n = row * 2 + column;
    auto *area = new QScrollArea(imageFrame);
    area->setObjectName(QStringLiteral("scrollArea") + index);
    // The contents widget grows with the area, so a small picture's label still fills it.
    area->setWidgetResizable(true);
    auto *contents = new QWidget();
    contents->setObjectName(QLatin1String(kContentNames[n]));
    auto *layout = new QHBoxLayout(contents);
    layout->setObjectName(QLatin1String(kLayoutNames[n]));
    // A margin here would shift the label against the scroll bar values, which drawViewRect()
    // takes as picture positions.
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    *label = new QLabel(contents);
    (*label)->setObjectName(QStringLiteral("label") + index);
    layout->addWidget(*label);
    // The area takes ownership of the contents here, which were made without a parent; the layout
    // has to be on them before this call.
    area->setWidget(contents);
    gridLayout->addWidget(area, row, column);
    return area;
}

void Ui_DlgImageViewerBase::setupUi(QDialog *dialog)
{
    // A name the caller gave the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgImageViewerBase"));
    dialog->resize(445, 381);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    imageFrame = new QWidget(dialog);
    imageFrame->setObjectName(QStringLiteral("imageFrame"));
    gridLayout = new QGridLayout(imageFrame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    scrollAreaA = addScrollArea(0, 0, QStringLiteral("A"), &labelA);
    scrollAreaB = addScrollArea(0, 1, QStringLiteral("B"), &labelB);
    scrollAreaC = addScrollArea(1, 0, QStringLiteral("C"), &labelC);
    scrollAreaD = addScrollArea(1, 1, QStringLiteral("D"), &labelD);
    // With both bars off, none can take room from the overview, which is fitted to its area.
    scrollAreaD->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollAreaD->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalLayout->addWidget(imageFrame);

    infoTable = new QTableWidget(dialog);
    infoTable->setObjectName(QStringLiteral("infoTable"));
    infoTable->setColumnCount(2);
    infoTable->setRowCount(5);
    // A section without an item returns null, and retranslateUi() writes through these header
    // items unchecked.
    for (int c = 0; c < 2; ++c)
        infoTable->setHorizontalHeaderItem(c, new QTableWidgetItem());
    for (int r = 0; r < 5; ++r)
        infoTable->setVerticalHeaderItem(r, new QTableWidgetItem());
    verticalLayout->addWidget(infoTable);

    frmButton = new QFrame(dialog);
    frmButton->setObjectName(QStringLiteral("frmButton"));
    frmButton->setFrameShape(QFrame::StyledPanel);
    frmButton->setFrameShadow(QFrame::Raised);
    horizontalLayout_5 = new QHBoxLayout(frmButton);
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    // Only the top and bottom margins go; left and right stay as the style sets them.
    const QMargins m = horizontalLayout_5->contentsMargins();
    horizontalLayout_5->setContentsMargins(m.left(), 0, m.right(), 0);
    auto button = [this](const char *name) {
        auto *b = new QPushButton(frmButton);
        b->setObjectName(QLatin1String(name));
        // Delete and the level changes edit: Return in the viewer must not press one.
        b->setAutoDefault(false);
        return b;
    };
    btnDeleteLeft = button("btnDeleteLeft");
    btnEdgeLvUp = button("btnEdgeLvUp");
    btnEdgeLvDown = button("btnEdgeLvDown");
    btnDeleteRight = button("btnDeleteRight");
    horizontalLayout_5->addWidget(btnDeleteLeft);
    // Two equal expanding spacers push the delete buttons to the outer edges and keep the level
    // buttons in the middle.
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_5->addWidget(btnEdgeLvUp);
    horizontalLayout_5->addWidget(btnEdgeLvDown);
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_5->addWidget(btnDeleteRight);
    verticalLayout->addWidget(frmButton);

    retranslateUi(dialog);
    // Looks up children by object name, so it must run after all the buttons are made and named:
    // clicked(bool) of btnEdgeLvUp reaches on_btnEdgeLvUp_clicked(bool).
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only and makes no widgets, so it can run again for another language, but not before
// setupUi().
void Ui_DlgImageViewerBase::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("DlgImageViewerBase", "DlgImageView"));
    infoTable->horizontalHeaderItem(0)->setText(QCoreApplication::translate("DlgImageViewerBase", "ImageA"));
    infoTable->horizontalHeaderItem(1)->setText(QCoreApplication::translate("DlgImageViewerBase", "ImageB"));
    infoTable->verticalHeaderItem(0)->setText(QCoreApplication::translate("DlgImageViewerBase", "Path"));
    infoTable->verticalHeaderItem(1)->setText(QCoreApplication::translate("DlgImageViewerBase", "Name"));
    infoTable->verticalHeaderItem(2)->setText(QCoreApplication::translate("DlgImageViewerBase", "Date"));
    infoTable->verticalHeaderItem(3)->setText(QCoreApplication::translate("DlgImageViewerBase", "FileSize"));
    infoTable->verticalHeaderItem(4)->setText(QCoreApplication::translate("DlgImageViewerBase", "ImageSize"));
    btnDeleteLeft->setText(QCoreApplication::translate("DlgImageViewerBase", "Delete"));
    btnDeleteLeft->setToolTip(QCoreApplication::translate("DlgImageViewerBase", "Delete Left Image"));
    btnEdgeLvUp->setText(QCoreApplication::translate("DlgImageViewerBase", "LvUp"));
    btnEdgeLvUp->setToolTip(QCoreApplication::translate("DlgImageViewerBase", "Edge Level Up"));
    btnEdgeLvDown->setText(QCoreApplication::translate("DlgImageViewerBase", "LvDown"));
    btnEdgeLvDown->setToolTip(QCoreApplication::translate("DlgImageViewerBase", "Edge Level Down"));
    btnDeleteRight->setText(QCoreApplication::translate("DlgImageViewerBase", "Delete"));
    btnDeleteRight->setToolTip(QCoreApplication::translate("DlgImageViewerBase", "Delete Right Image"));
}
