#pragma once

#include <QRadioButton>

// A radio button of a page's person kind. A click anywhere on its box selects
// it, not only on the dot and the text. The Tab key reaches only the selected
// one of its group, also after the page selects one itself, and the arrow keys
// select and focus the next (Down, Right) or previous (Up, Left) one, wrapping
// round.
class TRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TRadioButton(QWidget* parent = nullptr);

protected:
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowChecked(bool checked);
};
