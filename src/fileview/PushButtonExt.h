#pragma once
// A push button that tells which mouse button pressed it (left: sig_clickL,
// right: sig_clickR) and does nothing else: no pressed look, no clicked().
// The press is left ignored, so it travels on to the parent. Never a
// default button: Return in a dialog must not press what edits files.
#include <QPushButton>

class PushButtonExt : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButtonExt(QWidget *parent = nullptr) : QPushButton(parent) { setAutoDefault(false); }

signals:
    void sig_clickL();
    void sig_clickR();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
