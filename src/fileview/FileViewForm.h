#pragma once
// The two Designer forms of the folder file views, written as Designer would
// generate them: DlgFileViewBase (line-edit path fields) and DlgFileView2Base
// (rich-text path fields and "Del A,B"). Both share one widget tree; the form
// classes differ in the field widgets, the root layout's name, the size and
// the translation context.
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

class QDialog;

// The widgets both forms have. The eight path fields are kept as QWidget;
// each form class offers them with their own type and name.
class FileViewForm
{
public:
    // Order of fields[]: path, parent name, own name of A; editable name of
    // A; the same four for B.
    enum Field { PathOrgA, NamePA, NameA, Name2A, PathOrgB, NamePB, NameB, Name2B, FieldCount };

    QVBoxLayout *rootLayout = nullptr;
    QWidget *fields[FieldCount] = {};
    QLabel *labelA = nullptr, *labelB = nullptr, *labelA_2 = nullptr, *labelB_2 = nullptr;
    QLabel *lblFileListA = nullptr, *lblFileListB = nullptr;
    QPushButton *addDirAEButton = nullptr, *setDirAButton = nullptr, *addDirASButton = nullptr;
    QPushButton *addDirBEButton = nullptr, *setDirBButton = nullptr, *addDirBSButton = nullptr;
    QPushButton *deleteDirAButton = nullptr, *deleteDirBButton = nullptr;
    QPushButton *deleteABButton = nullptr; // only on DlgFileView2Base
    QPushButton *moveDirRight = nullptr, *moveDirLeft = nullptr;
    QPushButton *renameDirA2Button = nullptr, *renameDirB2Button = nullptr;
    QPushButton *rnDirBEButton = nullptr, *rnDirBSButton = nullptr, *swapNameButton = nullptr;
    QPushButton *rnDirAEButton = nullptr, *rnDirASButton = nullptr;
    QPushButton *moveFileRight = nullptr, *moveFileLeft = nullptr;
    QPushButton *btnEdgeLvUp = nullptr, *btnIgnore = nullptr, *btnEdgeLvDown = nullptr;
    QPushButton *btnClose = nullptr;
    QDialogButtonBox *dialogButton = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr; // the middle column of the top block
    QVBoxLayout *layoutFileListA = nullptr, *layoutFileListB = nullptr;
    QTableWidget *tableFnameA = nullptr, *tableFnameB = nullptr;
    QFrame *line = nullptr, *line_2 = nullptr;

    virtual ~FileViewForm() = default;

protected:
    using FieldFactory = std::function<QWidget *(QWidget *parent, const QString &name)>;
    // Builds the tree into dialog; fieldPrefix is "edit" or "tedit".
    void buildForm(QDialog *dialog, const FieldFactory &makeField, const QString &fieldPrefix,
                   const QString &rootName, bool withDeleteAB);
    // Sets every text, translated in context.
    void translateForm(QDialog *dialog, const char *context);
};

class Ui_DlgFileViewBase : public FileViewForm
{
public:
    QLineEdit *editDpathOrgA = nullptr, *editDnamePA = nullptr, *editDnameA = nullptr;
    QLineEdit *editDname2A = nullptr;
    QLineEdit *editDpathOrgB = nullptr, *editDnamePB = nullptr, *editDnameB = nullptr;
    QLineEdit *editDname2B = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Ui_DlgFileView2Base : public FileViewForm
{
public:
    QTextEdit *teditDpathOrgA = nullptr, *teditDnamePA = nullptr, *teditDnameA = nullptr;
    QTextEdit *teditDname2A = nullptr;
    QTextEdit *teditDpathOrgB = nullptr, *teditDnamePB = nullptr, *teditDnameB = nullptr;
    QTextEdit *teditDname2B = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace Ui {
class DlgFileViewBase : public Ui_DlgFileViewBase
{
};
class DlgFileView2Base : public Ui_DlgFileView2Base
{
};
} // namespace Ui
