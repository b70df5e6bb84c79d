#pragma once

#include <QWidget>

#include <memory>
#include <utility>

class QLabel;
class QLineEdit;
enum class TEntryBox;
enum class TShownField;

namespace Ui {
class TFrmYearAward;
}

// The year-end bonus page: the bonus, the month's wage and contributions in,
// the bonus tax by the separate method out. It checks no ranges.
class TFrmYearAward : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmYearAward(QWidget* parent = nullptr);
    ~TFrmYearAward() override;

public slots:
    void BtnCalcClick();
    void TxtGoldsKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void BtnResetClick();
    void BtnCopyTaxClick();
    void BtnCopyIncomeClick();

private:
    void ClearMessages();

    // The page's controls for what the engine names: the value label or result
    // box of a figure, an input box with its message label.
    QWidget* Control(TShownField field) const;
    std::pair<QLineEdit*, QLabel*> Control(TEntryBox box) const;

    std::unique_ptr<Ui::TFrmYearAward> ui;
};
