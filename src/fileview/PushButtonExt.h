#pragma once
// A push button that tells which mouse button pressed it (left: sig_clickL,
// right: sig_clickR) and does nothing else: no pressed look, no clicked().
// The press is left ignored, so it travels on to the parent.
#include <QPushButton>

class PushButtonExt : public QPushButton
{
    Q_OBJECT
public:
    explicit PushButtonExt(QWidget *parent = nullptr) : QPushButton(parent) {}

signals:
    void sig_clickL();
    void sig_clickR();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
