#pragma once
// The image viewer's form, written as Designer would generate it: the four
// scroll areas of the picture grid (A, B above; difference and overview
// below), the file-information table and the command-button frame. Texts
// live in the translation context "DlgImageViewerBase".
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

class QDialog;

class Ui_DlgImageViewerBase
{
public:
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *imageFrame = nullptr;
    QGridLayout *gridLayout = nullptr;
    QScrollArea *scrollAreaA = nullptr;
    QScrollArea *scrollAreaB = nullptr;
    QScrollArea *scrollAreaC = nullptr;
    QScrollArea *scrollAreaD = nullptr;
    QLabel *labelA = nullptr;
    QLabel *labelB = nullptr;
    QLabel *labelC = nullptr;
    QLabel *labelD = nullptr;
    QTableWidget *infoTable = nullptr;
    QFrame *frmButton = nullptr;
    QHBoxLayout *horizontalLayout_5 = nullptr;
    QPushButton *btnDeleteLeft = nullptr;
    QPushButton *btnEdgeLvUp = nullptr;
    QPushButton *btnEdgeLvDown = nullptr;
    QPushButton *btnDeleteRight = nullptr;

    // Builds the widgets into dialog, sets the texts and connects the
    // dialog's on_<object>_<signal> slots by name.
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

private:
    QScrollArea *addScrollArea(int row, int column, const QString &index, QLabel **label);
};

namespace Ui {
class DlgImageViewerBase : public Ui_DlgImageViewerBase
{
};
} // namespace Ui
