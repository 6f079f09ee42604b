/*
 * Builds the widget tree shared by the two folder view forms, sets its texts and offers the path
 * fields under typed names. Each setupUi() names and sizes the dialog, then hands buildForm() a
 * factory that makes its kind of path field. The tree is stored in the members of FileViewForm,
 * and the typed field pointers are aliases into its fields array. Texts follow once all widgets
 * exist, and slots are connected by object name last. The widgets belong to the dialog, so the
 * form classes delete nothing.
 */
#include "fileview/FileViewForm.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QSpacerItem>

namespace {

// The object name is what connectSlotsByName() later matches against the slots, so it is part of
// the wiring. The text stays empty until translateForm(). A maxWidth of 0 or less sets no limit.
QPushButton *makeButton(QWidget *parent, const char *name, int maxWidth = -1)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // Every button here renames, moves or deletes: Return must not press one.
    b->setAutoDefault(false);
    if (maxWidth > 0)
        b->setMaximumWidth(maxWidth);
    return b;
}

// Has no parent at first; the layout it is added to takes it over. A spacing of 0 is applied as
// given, and only a negative one keeps the style's default.
QHBoxLayout *makeRow(const char *name, int spacing = -1)
{
    auto *l = new QHBoxLayout();
    l->setObjectName(QLatin1String(name));
    if (spacing >= 0)
        l->setSpacing(spacing);
    return l;
}

QSpacerItem *hSpacer(int w = 40, int h = 20)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QFrame *makeLine(QWidget *parent, const char *name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QTableWidget *makePlainTable(QWidget *parent, const char *name)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    // The column count must come first, since header items are ignored for columns that do not
    // exist. translateForm() writes to these three items without a null test, so they have to be
    // created even though they start blank.
    t->setColumnCount(3);
    for (int c = 0; c < 3; ++c)
        t->setHorizontalHeaderItem(c, new QTableWidgetItem());
    return t;
}

} // namespace

// Fills the dialog from top to bottom: the two sides, the editable names with the cross buttons
// between them, the file lists and the button rows. Must run before translateForm(), which uses
// most of these pointers unchecked. Nothing here sets a tab order, so Qt follows the order of
// creation: changing that order changes how Tab moves through the dialog.
void FileViewForm::buildForm(QDialog *dialog, const FieldFactory &makeField,
                             const QString &fieldPrefix, const QString &rootName, bool withDeleteAB)
{
    rootLayout = new QVBoxLayout(dialog);
    rootLayout->setObjectName(rootName);
    // Must stay in the order of the Field enum, because the loop uses one index for both. With the
    // prefix edit, index 3 is Name2A and becomes editDname2A.
    static const char *const kFieldNames[FieldCount] = {"DpathOrgA", "DnamePA", "DnameA", "Dname2A",
                                                        "DpathOrgB", "DnamePB", "DnameB", "Dname2B"};
    // All eight fields are made before any row is laid out, as the rows below take them from the
    // array.
    for (int i = 0; i < FieldCount; ++i)
        fields[i] = makeField(dialog, fieldPrefix + QLatin1String(kFieldNames[i]));

    // top block: side A, middle buttons, side B
    auto *top = makeRow("horizontalLayout_14", 3);
    // Builds the column of one side, A for true and B for false, and stores its widgets in that
    // side's members. The editable name is not part of it; it gets a row of its own further down.
    auto buildSide = [&](bool a) {
        auto *col = new QVBoxLayout();
        col->setObjectName(QLatin1String(a ? "verticalLayout" : "verticalLayout_3"));
        auto *head = makeRow(a ? "horizontalLayout" : "horizontalLayout_2");
        QLabel *label = new QLabel(dialog);
        label->setObjectName(QLatin1String(a ? "labelA" : "labelB"));
        head->addWidget(label);
        head->addItem(hSpacer(40, 5));
        col->addLayout(head);
        col->addWidget(fields[a ? PathOrgA : PathOrgB]);
        auto *parentRow = makeRow(a ? "horizontalLayout_7" : "horizontalLayout_10");
        parentRow->addWidget(fields[a ? NamePA : NamePB]);
        // The object names differ between the sides only in the letter, and each has a matching
        // clicked slot in the edits.
        QPushButton *ae = makeButton(dialog, a ? "addDirAEButton" : "addDirBEButton", 32);
        QPushButton *set = makeButton(dialog, a ? "setDirAButton" : "setDirBButton", 32);
        QPushButton *as = makeButton(dialog, a ? "addDirASButton" : "addDirBSButton", 32);
        parentRow->addWidget(ae);
        parentRow->addWidget(set);
        parentRow->addWidget(as);
        col->addLayout(parentRow);
        col->addWidget(fields[a ? NameA : NameB]);
        auto *delRow = makeRow(a ? "horizontalLayout_3" : "horizontalLayout_4");
        QPushButton *del = makeButton(dialog, a ? "deleteDirAButton" : "deleteDirBButton");
        del->setMinimumWidth(50);
        delRow->addWidget(del);
        col->addLayout(delRow);
        if (a) {
            labelA = label, addDirAEButton = ae, setDirAButton = set, addDirASButton = as;
            deleteDirAButton = del;
        } else {
            labelB = label, addDirBEButton = ae, setDirBButton = set, addDirBSButton = as;
            deleteDirBButton = del;
        }
        return col;
    };
    top->addLayout(buildSide(true));
    verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Without this option deleteABButton stays null, which translateForm() tests for.
    if (withDeleteAB) {
        deleteABButton = makeButton(dialog, "deleteABButton", 64);
        verticalLayout_2->addWidget(deleteABButton);
    }
    verticalLayout_2->addItem(new QSpacerItem(13, 20, QSizePolicy::Minimum, QSizePolicy::Preferred));
    auto *moveDirRow = makeRow("horizontalLayout_11", 3);
    moveDirRight = makeButton(dialog, "moveDirRight", 24);
    moveDirLeft = makeButton(dialog, "moveDirLeft", 24);
    moveDirRow->addWidget(moveDirRight);
    moveDirRow->addWidget(moveDirLeft);
    verticalLayout_2->addLayout(moveDirRow);
    verticalLayout_2->addItem(new QSpacerItem(13, 20, QSizePolicy::Minimum, QSizePolicy::Preferred));
    top->addLayout(verticalLayout_2);
    // Added after the middle column, because the order of the addLayout() calls is the order from
    // left to right.
    top->addLayout(buildSide(false));
    rootLayout->addLayout(top);

    line_2 = makeLine(dialog, "line_2");
    rootLayout->addWidget(line_2);

    auto *curA = makeRow("horizontalLayout_13");
    labelA_2 = new QLabel(dialog);
    labelA_2->setObjectName(QStringLiteral("labelA_2"));
    renameDirA2Button = makeButton(dialog, "renameDirA2Button");
    curA->addWidget(labelA_2);
    // This is the field that Apply for A and the buttons renaming B read their name from.
    curA->addWidget(fields[Name2A]);
    curA->addWidget(renameDirA2Button);
    rootLayout->addLayout(curA);

    auto *cross = makeRow("horizontalLayout_12");
    rnDirBEButton = makeButton(dialog, "rnDirBEButton", 32);
    rnDirBSButton = makeButton(dialog, "rnDirBSButton", 32);
    swapNameButton = makeButton(dialog, "swapNameButton", 32);
    rnDirAEButton = makeButton(dialog, "rnDirAEButton", 32);
    rnDirASButton = makeButton(dialog, "rnDirASButton", 32);
    // Four equally expanding spacers around three groups spread the buttons evenly over the width.
    cross->addItem(hSpacer());
    cross->addWidget(rnDirBEButton);
    cross->addWidget(rnDirBSButton);
    cross->addItem(hSpacer());
    cross->addWidget(swapNameButton);
    cross->addItem(hSpacer());
    cross->addWidget(rnDirAEButton);
    cross->addWidget(rnDirASButton);
    cross->addItem(hSpacer());
    rootLayout->addLayout(cross);

    auto *curB = makeRow("horizontalLayout_15");
    labelB_2 = new QLabel(dialog);
    labelB_2->setObjectName(QStringLiteral("labelB_2"));
    renameDirB2Button = makeButton(dialog, "renameDirB2Button");
    curB->addWidget(labelB_2);
    curB->addWidget(fields[Name2B]);
    curB->addWidget(renameDirB2Button);
    rootLayout->addLayout(curB);

    line = makeLine(dialog, "line");
    rootLayout->addWidget(line);

    // file block
    auto *files = makeRow("horizontalLayout_18", 3);
    // Makes one file list with its label and puts label, table and column into the members of the
    // side chosen. The conditional expressions below yield the member itself, so they can be
    // assigned to.
    auto buildList = [&](bool a) {
        auto *col = new QVBoxLayout();
        col->setObjectName(QLatin1String(a ? "layoutFileListA" : "layoutFileListB"));
        auto *head = makeRow(a ? "horizontalLayout_6" : "horizontalLayout_8");
        QLabel *label = new QLabel(dialog);
        label->setObjectName(QLatin1String(a ? "lblFileListA" : "lblFileListB"));
        head->addWidget(label);
        head->addItem(hSpacer(93, 2));
        col->addLayout(head);
        QTableWidget *table = makePlainTable(dialog, a ? "tableFnameA" : "tableFnameB");
        col->addWidget(table);
        (a ? lblFileListA : lblFileListB) = label;
        (a ? tableFnameA : tableFnameB) = table;
        (a ? layoutFileListA : layoutFileListB) = col;
        return col;
    };
    files->addLayout(buildList(true));
    auto *mid = new QVBoxLayout();
    mid->setObjectName(QStringLiteral("verticalLayout_4"));
    // This spacer and its equal below the buttons share the spare height, which keeps the move
    // buttons in the middle of the lists.
    mid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *moveFileRow = makeRow("horizontalLayout_17");
    moveFileRight = makeButton(dialog, "moveFileRight", 24);
    moveFileLeft = makeButton(dialog, "moveFileLeft", 24);
    moveFileRow->addWidget(moveFileRight);
    moveFileRow->addWidget(moveFileLeft);
    mid->addLayout(moveFileRow);
    mid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    files->addLayout(mid);
    files->addLayout(buildList(false));
    rootLayout->addLayout(files);

    auto *boxRow = makeRow("horizontalLayout_9");
    dialogButton = new QDialogButtonBox(dialog);
    dialogButton->setObjectName(QStringLiteral("dialogButton"));
    dialogButton->setOrientation(Qt::Horizontal);
    // Qt gives Ignore the accept role and Close the reject role, so the connections at the end
    // make Ignore accept the dialog and Close reject it.
    dialogButton->setStandardButtons(QDialogButtonBox::Ignore | QDialogButtonBox::Close);
    boxRow->addWidget(dialogButton);
    rootLayout->addLayout(boxRow);

    auto *bottom = makeRow("horizontalLayout_16");
    // These four get no connection in this function, unlike the button box; they are reached
    // through their names or members.
    btnEdgeLvUp = makeButton(dialog, "btnEdgeLvUp");
    btnIgnore = makeButton(dialog, "btnIgnore");
    btnEdgeLvDown = makeButton(dialog, "btnEdgeLvDown");
    btnClose = makeButton(dialog, "btnClose");
    bottom->addWidget(btnEdgeLvUp);
    bottom->addWidget(btnIgnore);
    bottom->addWidget(btnEdgeLvDown);
    bottom->addItem(hSpacer(40, 10));
    bottom->addWidget(btnClose);
    rootLayout->addLayout(bottom);

    QObject::connect(dialogButton, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(dialogButton, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

// Writes only texts, titles and tooltips, so it can run again after a language change without
// building anything.
void FileViewForm::translateForm(QDialog *dialog, const char *context)
{
    // The optional comment separates equal source texts for the translator: the arrow of
    // addDirAEButton, addDirBEButton and rnDirBEButton is the same string, yet makes three
    // entries.
    auto tr = [context](const char *text, const char *comment = nullptr) {
        return QCoreApplication::translate(context, text, comment);
    };
    dialog->setWindowTitle(tr("DlgFileView"));
    labelA->setText(tr("DirA :"));
    labelB->setText(tr("DirB :"));
    addDirAEButton->setText(tr("\u2514>", "dirA_pdname_st"));
    setDirAButton->setText(tr("\u2193"));
    addDirASButton->setText(tr("<\u2518", "dirA_pdname_ed"));
    addDirBEButton->setText(tr("\u2514>", "dirB_pdname_st"));
    setDirBButton->setText(tr("\u2193"));
    addDirBSButton->setText(tr("<\u2518", "dirB_pdname_ed"));
    deleteDirAButton->setText(tr("Delete"));
    deleteDirBButton->setText(tr("Delete"));
    // Null on the form built without this button.
    if (deleteABButton) {
        deleteABButton->setToolTip(tr("Delete A at Left click, Delete B at Right click"));
        deleteABButton->setText(tr("Del A,B"));
    }
    moveDirRight->setText(tr(">>", "moveDirA2B"));
    moveDirLeft->setText(tr("<<", "moveDirB2A"));
    labelA_2->setText(tr("CurDirA :"));
    renameDirA2Button->setText(tr("Apply"));
    rnDirBEButton->setText(tr("\u2514>"));
    rnDirBSButton->setText(tr("<\u2518"));
    swapNameButton->setText(tr("<->"));
    rnDirAEButton->setText(tr("\u250c>"));
    rnDirASButton->setText(tr("<\u2510"));
    labelB_2->setText(tr("CurDirB :"));
    renameDirB2Button->setText(tr("Apply"));
    // A plain label until fillTables() writes the file counts. Translating again after a fill
    // brings the plain text back until the next one.
    lblFileListA->setText(tr("FileListA :"));
    lblFileListB->setText(tr("FileListB :"));
    moveFileRight->setText(tr(">>", "moveFileA2B"));
    moveFileLeft->setText(tr("<<", "moveFileB2A"));
    for (QTableWidget *t : {tableFnameA, tableFnameB}) {
        if (!t)
            continue;
        // Needs header items in columns 0 to 2, as makePlainTable() creates them; a table put in
        // its place must have them too.
        t->horizontalHeaderItem(0)->setText(tr("Name"));
        t->horizontalHeaderItem(1)->setText(tr("Size"));
        t->horizontalHeaderItem(2)->setText(tr("Date"));
    }
    btnEdgeLvUp->setToolTip(tr("Edge Level Up"));
    btnEdgeLvUp->setText(tr("LvUp"));
    btnIgnore->setText(tr("Ignore"));
    btnEdgeLvDown->setToolTip(tr("Edge Level Down"));
    btnEdgeLvDown->setText(tr("LvDown"));
    btnClose->setText(tr("Close"));
}

void Ui_DlgFileViewBase::setupUi(QDialog *dialog)
{
    // A name set before the call is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgFileViewBase"));
    dialog->resize(486, 426);
    buildForm(
        dialog,
        [](QWidget *parent, const QString &name) {
            auto *e = new QLineEdit(parent);
            e->setObjectName(name);
            return e;
        },
        QStringLiteral("edit"), QStringLiteral("verticalLayout_7"), false);
    // The cast is unchecked and holds only because the factory above makes every field a
    // QLineEdit. Change the two together.
    auto field = [this](Field f) { return static_cast<QLineEdit *>(fields[f]); };
    editDpathOrgA = field(PathOrgA), editDnamePA = field(NamePA), editDnameA = field(NameA);
    editDname2A = field(Name2A);
    editDpathOrgB = field(PathOrgB), editDnamePB = field(NamePB), editDnameB = field(NameB);
    editDname2B = field(Name2B);
    retranslateUi(dialog);
    // Comes last because it searches the dialog's children by object name: a widget created or
    // named later would not be connected.
    QMetaObject::connectSlotsByName(dialog);
}

// The context must match the one in the translation files; for an unknown context translate()
// returns the source text.
void Ui_DlgFileViewBase::retranslateUi(QDialog *dialog) { translateForm(dialog, "DlgFileViewBase"); }

void Ui_DlgFileView2Base::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DlgFileView2Base"));
    dialog->resize(510, 441);
    buildForm(
        dialog,
        [](QWidget *parent, const QString &name) {
            auto *e = new QTextEdit(parent);
            e->setObjectName(name);
            // Together with the height limit this makes a text edit look like a line edit. Fixed
            // alone would use the size hint, which is far taller than one line, so the maximum of
            // 20 is what decides the height.
            e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            e->setMaximumHeight(20);
            // Set on the viewport, the child widget that covers the text area and has a cursor of
            // its own.
            e->viewport()->setCursor(Qt::IBeamCursor);
            e->setMouseTracking(true);
            e->setFocusPolicy(Qt::StrongFocus);
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Keeps a long path on one line; wrapped, its remainder would fall below the 20 pixels
            // shown, with no scroll bar to reach it.
            e->setLineWrapMode(QTextEdit::NoWrap);
            return e;
        },
        QStringLiteral("tedit"), QStringLiteral("verticalLayout_5"), true);
    // As in the other form, the unchecked cast relies on the factory above, here making QTextEdit
    // for every field.
    auto field = [this](Field f) { return static_cast<QTextEdit *>(fields[f]); };
    teditDpathOrgA = field(PathOrgA), teditDnamePA = field(NamePA), teditDnameA = field(NameA);
    teditDname2A = field(Name2A);
    teditDpathOrgB = field(PathOrgB), teditDnamePB = field(NamePB), teditDnameB = field(NameB);
    teditDname2B = field(Name2B);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_DlgFileView2Base::retranslateUi(QDialog *dialog) { translateForm(dialog, "DlgFileView2Base"); }
