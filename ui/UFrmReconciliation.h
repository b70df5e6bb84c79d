#pragma once

#include <QWidget>

#include <memory>

class ELawRefused;

namespace Ui {
class TFrmReconciliation;
}

// The year's reconciliation of comprehensive income from 2019: the year's
// incomes and deductions and the tax withheld in, the tax of the year, what
// is left to pay or to be refunded and whether the person must file out.
class TFrmReconciliation : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmReconciliation(QWidget* parent = nullptr);
    ~TFrmReconciliation() override;

public slots:
    void BtnCalcClick();
    void TxtWagesKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void BtnResetClick();
    void BtnCopyTaxClick();
    void BtnCopyBalanceClick();
    void CmbYearChange();

private:
    int Year() const;
    void ClearMessages();
    void ShowRefusal(const ELawRefused& refused);

    std::unique_ptr<Ui::TFrmReconciliation> ui;
};
