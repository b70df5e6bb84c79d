#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QLabel;
class QLineEdit;
class QTableWidgetItem;
class ELawRefused;
class TWithholdingYearInfo;

namespace Ui {
class TFrmWithholding;
}

// The wage page of the laws from 2019: a resident's cumulative withholding
// month by month over one year at one employer, or a non-resident's month.
// The month table's own figures of each month can be changed, and every month
// after the change is withheld again.
class TFrmWithholding : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmWithholding(QWidget* parent = nullptr);
    ~TFrmWithholding() override;

public slots:
    void BtnCalcClick();
    void TxtIncomeKeyUp(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void BtnResetClick();
    void BtnCopyTotalClick();
    void BtnCopyTableClick();
    void CmbYearChange();
    void RBtnNonResidentToggled();
    void GrdMonthsItemChanged(QTableWidgetItem* item);

private:
    int Year() const;
    bool NonResident() const;
    void ShowLaw();
    void ClearMessages();
    // The box and message label of a refused figure; none for a refusal of the
    // calculation as a whole.
    std::optional<std::pair<QLineEdit*, QLabel*>> Control(const ELawRefused& refused) const;
    void ShowRefusal(const ELawRefused& refused);
    void ShowEmptyTable();
    void ShowYear(const TWithholdingYearInfo& y);
    // What the total box holds: the year's withholding, or a non-resident's month.
    void NameTotal(const QString& caption);

    // The figures of the resident's year in the table, which its edits change.
    struct TShownYear;

    std::unique_ptr<Ui::TFrmWithholding> ui;
    std::unique_ptr<TShownYear> shown; // none before a resident's result
};
