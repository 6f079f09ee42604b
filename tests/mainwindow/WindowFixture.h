#pragma once
// Views for the window tests: each records the calls the window makes on it
// (into one shared list, "<code>:<call>"), holds a byte-file collection and
// says whether it has unsaved data as the test sets it.
#include "app/IniMng.h"
#include "app/LogMng.h"
#include "app/ModeMng.h"
#include "bin/DataBinFile.h"
#include "mainwindow/MWKivoBase.h"
#include "views/Frm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

class RecordingFrm : public Frm
{
    Q_OBJECT

public:
    RecordingFrm(int code, QStringList *calls)
        : nCode(code)
        , pCalls(calls)
    {
    }
    Data *getData() override { return &data; }
    void applyViewSetting() override { record("applyViewSetting"); }
    void saveTableState() override { record("saveTableState"); }
    void showSubWindow() override { record("showSubWindow"); }
    void hideSubWindow() override { record("hideSubWindow"); }
    bool slotIsEdit() override { return bEdit; }
    void updateAlwaysDataInfo() override
    {
        record("updateAlwaysDataInfo");
        emit sig_StatusDataInfo(QStringLiteral("info %1").arg(nCode));
    }
    void slotProgressStop(bool) override { record("slotProgressStop"); }

    int nCode;
    bool bEdit = false;
    DataBinFile data;

private:
    void record(const char *call) { pCalls->append(QStringLiteral("%1:%2").arg(nCode).arg(QLatin1String(call))); }
    QStringList *pCalls;
};

// Every mode but the categoriser gets a view of class View (made from the
// mode code and the shared call list) while this lives.
template <class View>
class ViewsOf
{
public:
    ViewsOf()
    {
        MWKivoBase::setFrmFactory([this](int code) -> Frm * {
            if (code == 16)
                return nullptr;
            auto *view = new View(code, &calls);
            views.append(view);
            return view;
        });
    }
    ~ViewsOf() { MWKivoBase::setFrmFactory(nullptr); }

    QStringList calls;
    QList<View *> views; // deleted by the window
};
using RecordingViews = ViewsOf<RecordingFrm>;

// Fresh singletons around each test.
inline void resetSingletons()
{
    LogMng::destroy();
    ModeMng::destroy();
    IniMng::destroy();
    IniMng::clearIniPath();
}

// Answers the next modal message box with button, and remembers
// "title|text". When no box comes, the answer runs at the next event
// processing: text must still live then.
inline void answerNextBox(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->windowTitle() + QLatin1Char('|') + box->text();
        box->button(button)->click();
    });
}
