#pragma once
// A view for the file-command tests: it records the File calls the window
// makes ("<code>:<call>(<arg>)" into a shared list), reports the data path
// the test gives it, and can work (menus locked) for a while after a search
// starts, as a view with a running thread does.
#include "WindowFixture.h"

#include <QTimer>

class FileFrm : public RecordingFrm
{
    Q_OBJECT

public:
    FileFrm(int code, QStringList *calls)
        : RecordingFrm(code, calls)
        , pLog(calls)
    {
    }
    QString slotGetDataPath() override { return strDataPath; }
    void slotInit() override { log("slotInit"); }
    void slotClearCache() override { log("slotClearCache"); }
    bool slotLoadAdd(QString p) override { log("slotLoadAdd", p); return bLoadOk; }
    void slotReView() override { log("slotReView"); }
    bool slotSave(QString p) override { return save("slotSave", p); }
    bool slotSaveAsComp(QString p) override { return save("slotSaveAsComp", p); }
    bool slotSaveAsUseCache(QString p) override { return save("slotSaveAsUseCache", p); }
    void slotAddTarget(QStringList l) override
    {
        log("slotAddTarget", l.join(QLatin1Char('|')));
        if (nBusyMs < 0)
            return;
        bWorking = true;
        emit sig_MWMenuLock_addTarget();
        emit sig_workStarted();
        QTimer::singleShot(nBusyMs, this, [this] {
            bWorking = false;
            emit sig_MWMenuUnlock_addTarget();
            emit sig_workEnded(true, QString());
        });
    }
    bool isWorking() const override { return bWorking; }
    bool bWorking = false;

    QString strDataPath;
    // How long a search keeps the menus locked; negative: no lock at all.
    int nBusyMs = -1;
    // What a save reports; whether a load is taken.
    bool bSaveOk = true;
    bool bLoadOk = true;

private:
    bool save(const char *call, const QString &p)
    {
        log(call, p);
        // Nothing is written; the result is the test's.
        return bSaveOk;
    }
    void log(const char *call, const QString &arg = QString())
    {
        pLog->append(QStringLiteral("%1:%2").arg(nCode).arg(QLatin1String(call))
                     + (arg.isNull() ? QString() : QStringLiteral("(%1)").arg(arg)));
    }
    QStringList *pLog;
};

// The window with its drop handler in reach.
class DropWindow : public MWKivoBase
{
public:
    using MWKivoBase::dropEvent;
};

// The File-command calls only (the mode switch records others).
class FileViews : public ViewsOf<FileFrm>
{
public:
    QStringList fileCalls() const
    {
        QStringList out;
        for (const QString &c : calls)
            if (c.contains(QLatin1Char('(')) || c.endsWith(QLatin1String("slotReView"))
                || c.endsWith(QLatin1String("slotInit")) || c.endsWith(QLatin1String("slotClearCache")))
                out.append(c);
        return out;
    }
};
