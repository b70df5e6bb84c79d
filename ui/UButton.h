#pragma once

#include <QPushButton>

// A page's push button. Enter and the keypad's Enter press it when it has the
// focus, as Space does: it goes down with the key and clicks when the key comes
// up, once however long the key is held.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};
