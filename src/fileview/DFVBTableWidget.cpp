/*
 * Builds one context menu in the base table and forwards each of its four actions to a signal of
 * the table, so a dialog connects to the table and not to the actions. The derived constructors
 * rely on the base having created the actions and only set the texts again. A context menu event
 * opens the menu, and the action chosen there emits its signal.
 */
#include "fileview/DFVBTableWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

DFVBTableWidget::DFVBTableWidget(QWidget *parent) : QTableWidget(parent)
{
    menuPopup = new QMenu(this);
    actView = new QAction(this);
    actRename = new QAction(this);
    actDelete = new QAction(this);
    actRenumber = new QAction(this);
    menuPopup->addAction(actView);
    menuPopup->addSeparator();
    menuPopup->addAction(actRename);
    menuPopup->addAction(actDelete);
    menuPopup->addSeparator();
    menuPopup->addAction(actRenumber);
    connect(actView, &QAction::triggered, this, &DFVBTableWidget::sigPopupView);
    connect(actRename, &QAction::triggered, this, &DFVBTableWidget::sigPopupRename);
    connect(actDelete, &QAction::triggered, this, &DFVBTableWidget::sigPopupDelete);
    connect(actRenumber, &QAction::triggered, this, &DFVBTableWidget::sigPopupRenumDetail);
    // A virtual call in a constructor does not reach a derived override, so each constructor names
    // its own version and the most derived one runs last.
    DFVBTableWidget::retranslate();
}

void DFVBTableWidget::retranslate()
{
    actView->setText(tr("View"));
    actRename->setText(tr("Rename ..."));
    actDelete->setText(tr("Delete"));
    actRenumber->setText(tr("ReNumber ..."));
}

void DFVBTableWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // Blocks until the menu closes. It also opens over empty space, so a receiver cannot count on
    // a row under the cursor.
    menuPopup->exec(event->globalPos());
}

DFVBTableWidget22::DFVBTableWidget22(QWidget *parent) : DFVBTableWidget(parent)
{
    DFVBTableWidget22::retranslate();
}

// tr() looks a text up under the class it is called in, so the literals are repeated here: the
// inherited version would look them up under DFVBTableWidget.
void DFVBTableWidget22::retranslate()
{
    actView->setText(tr("View"));
    actRename->setText(tr("Rename ..."));
    actDelete->setText(tr("Delete"));
    actRenumber->setText(tr("ReNumber ..."));
}

DFVCTableWidget::DFVCTableWidget(QWidget *parent) : DFVBTableWidget(parent)
{
    DFVCTableWidget::retranslate();
}

void DFVCTableWidget::retranslate()
{
    actView->setText(tr("View"));
    actRename->setText(tr("Rename ..."));
    actDelete->setText(tr("Delete"));
    actRenumber->setText(tr("ReNumber ..."));
}

DFVOpenCVTableWidget::DFVOpenCVTableWidget(QWidget *parent) : DFVBTableWidget(parent)
{
    DFVOpenCVTableWidget::retranslate();
}

void DFVOpenCVTableWidget::retranslate()
{
    actView->setText(tr("View"));
    actRename->setText(tr("Rename ..."));
    actDelete->setText(tr("Delete"));
    actRenumber->setText(tr("ReNumber ..."));
}

DFVOpenCVTableWidget2::DFVOpenCVTableWidget2(QWidget *parent) : DFVBTableWidget(parent)
{
    DFVOpenCVTableWidget2::retranslate();
}

void DFVOpenCVTableWidget2::retranslate()
{
    actView->setText(tr("View"));
    actRename->setText(tr("Rename ..."));
    actDelete->setText(tr("Delete"));
    actRenumber->setText(tr("ReNumber ..."));
}
