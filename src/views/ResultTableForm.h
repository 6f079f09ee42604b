#pragma once
// The page every result view is built on: one grid layout without margins
// holding the pair table, and the column indices shared by every view.
//
// The table is a QTableView over the view's PairTableModel. The level cell
// of a side is always the column right of its name cell.
#include <QCoreApplication>

class QFrame;
class QGridLayout;
class QTableView;

enum ResultColumn {
    COL_THUMB_A = 0,
    COL_NAME_A = 1,
    COL_LEVEL_A = 2,
    COL_THUMB_B = 3,
    COL_NAME_B = 4,
    COL_LEVEL_B = 5,
    COL_SIM = 6,
    COL_LEVEL_SIM = 7, // also the last column
    RESULT_COLUMNS = 8
};

class Ui_FrmResultBase
{
    Q_DECLARE_TR_FUNCTIONS(FrmResultBase)
public:
    QGridLayout *gridLayout = nullptr;
    QTableView *table = nullptr;

    // Builds the page on form: object name "FrmResultBase" unless it has
    // one, 502 x 264, styled raised frame, the table (object name "table")
    // at row 0, column 0 of gridLayout.
    void setupUi(QFrame *form);
    void retranslateUi(QFrame *form);
};
