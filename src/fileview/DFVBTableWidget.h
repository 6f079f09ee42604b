#pragma once
// The file tables of the folder file views: a table with the context menu
// "View", "Rename ...", "Delete", "ReNumber ..."; each entry only emits its
// signal, the dialog decides what it means. DFVBTableWidget22 (group file
// view), DFVCTableWidget (colour folder file view), DFVOpenCVTableWidget
// and DFVOpenCVTableWidget2 (local-feature folder and group file views) are
// the same table, each with its texts in a context of its own.
#include <QTableWidget>

class QAction;
class QMenu;

class DFVBTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit DFVBTableWidget(QWidget *parent = nullptr);

    QMenu *menuPopup = nullptr;
    QAction *actView = nullptr;
    QAction *actRename = nullptr;
    QAction *actDelete = nullptr;
    QAction *actRenumber = nullptr;

signals:
    void sigPopupView();
    void sigPopupRename();
    void sigPopupDelete();
    void sigPopupRenumDetail();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Sets the menu's texts (the table classes translate in their own context).
    virtual void retranslate();
};

class DFVBTableWidget22 : public DFVBTableWidget
{
    Q_OBJECT
public:
    explicit DFVBTableWidget22(QWidget *parent = nullptr);

protected:
    void retranslate() override;
};

class DFVCTableWidget : public DFVBTableWidget
{
    Q_OBJECT
public:
    explicit DFVCTableWidget(QWidget *parent = nullptr);

protected:
    void retranslate() override;
};

class DFVOpenCVTableWidget : public DFVBTableWidget
{
    Q_OBJECT
public:
    explicit DFVOpenCVTableWidget(QWidget *parent = nullptr);

protected:
    void retranslate() override;
};

class DFVOpenCVTableWidget2 : public DFVBTableWidget
{
    Q_OBJECT
public:
    explicit DFVOpenCVTableWidget2(QWidget *parent = nullptr);

protected:
    void retranslate() override;
};
