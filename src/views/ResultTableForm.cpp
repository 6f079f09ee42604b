/*
 * Builds the page of a result view: a grid without margins or spacing whose single cell holds the
 * table.
 */
#include "views/ResultTableForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QTableView>

void Ui_FrmResultBase::setupUi(QFrame *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName("FrmResultBase");
    form->resize(502, 264);
    form->setFrameShape(QFrame::StyledPanel);
    form->setFrameShadow(QFrame::Raised);
    // Passing the form installs the grid as its layout, so the table follows the form's size.
    gridLayout = new QGridLayout(form);
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setObjectName("gridLayout");
    table = new QTableView(form);
    table->setObjectName("table");
    gridLayout->addWidget(table, 0, 0, 1, 1);
    retranslateUi(form);
}

void Ui_FrmResultBase::retranslateUi(QFrame *form)
{
    form->setWindowTitle(tr("FrmResultBase"));
}
