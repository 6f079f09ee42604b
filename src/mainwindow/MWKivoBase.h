#pragma once
// The main window. Its close handling ends the run: it stores the window
// geometry, saves the settings, writes the log's end lines and destroys the
// process singletons (settings last).

#include <QMainWindow>

class MWKivoBase : public QMainWindow
{
    Q_OBJECT

public:
    // Builds the window completely (geometry from the settings); main shows it.
    explicit MWKivoBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Frees the window only: it saves nothing and destroys no singleton.
    ~MWKivoBase() override;

    // Reopens the first recent data file (when INIT_AUTO_LOAD is set).
    void loadFirstRecentFile();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void restoreWindowGeometry();
    void storeWindowGeometry();
    void shutDown();

    bool bShutDown = false;
};
