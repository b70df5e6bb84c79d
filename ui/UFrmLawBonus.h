#pragma once

#include <QWidget>

#include <memory>

class ELawRefused;
class QLabel;
class QLineEdit;
struct TLawRules;

namespace Ui {
class TFrmLawBonus;
}

// The year-end bonus page of the laws from 2019: the bonus taxed by itself,
// with its dead zones, and where the year's other taxable income is given the
// bonus added to it instead, and which way costs less. The law of the month
// paid decides which ways there are.
class TFrmLawBonus : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmLawBonus(QWidget* parent = nullptr);
    ~TFrmLawBonus() override;

public slots:
    void BtnCalcClick();
    void TxtYearAwardKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void BtnResetClick();
    void BtnCopyTaxClick();
    void BtnCopyIncomeClick();
    void BtnCopySeparateClick();
    void BtnCopyCombinedClick();
    void DtpPaidChange();

private:
    const TLawRules& Rules() const;
    void ClearMessages();
    void ClearResults();
    void ShowRefusal(const ELawRefused& refused);

    std::unique_ptr<Ui::TFrmLawBonus> ui;
};
