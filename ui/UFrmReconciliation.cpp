#include "UFrmReconciliation.h"
#include "ui_UFrmReconciliation.h"

#include "LawEngine.h"
#include "UApplication.h"
#include "UKeyUpNotifier.h"
#include "ULawPageForms.h"
#include "UPageLook.h"
#include "UUtils.h"

#include <QDate>

#include <algorithm>
#include <array>

namespace {

using LawPageForms::TLawPage;
using PageLook::Text;

// An amount box of the year's figures: where it is read into, and under what
// name its refusals speak of it.
struct TFigureBox
{
    QLineEdit* Box;
    QLabel* Message;
    TLawField Field;
    TFen TReconciliationInfo::*Figure;
};

std::array<TFigureBox, 9> Figures(const Ui::TFrmReconciliation& ui)
{
    return {{
        {ui.TxtWages, ui.TxtMsgWages, TLawField::Wages, &TReconciliationInfo::Wages},
        {ui.TxtLabour, ui.TxtMsgLabour, TLawField::Labour, &TReconciliationInfo::Labour},
        {ui.TxtAuthor, ui.TxtMsgAuthor, TLawField::Author, &TReconciliationInfo::Author},
        {ui.TxtRoyalties, ui.TxtMsgRoyalties, TLawField::Royalties,
         &TReconciliationInfo::Royalties},
        {ui.TxtGolds, ui.TxtMsgGolds, TLawField::YearGolds, &TReconciliationInfo::Golds},
        {ui.TxtSpecial, ui.TxtMsgSpecial, TLawField::SpecialAdditional,
         &TReconciliationInfo::SpecialAdditional},
        {ui.TxtOther, ui.TxtMsgOther, TLawField::Other, &TReconciliationInfo::Other},
        {ui.TxtDonations, ui.TxtMsgDonations, TLawField::Donations,
         &TReconciliationInfo::Donations},
        {ui.TxtWithheld, ui.TxtMsgWithheld, TLawField::Withheld, &TReconciliationInfo::Withheld},
    }};
}

} // namespace

TFrmReconciliation::TFrmReconciliation(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrmReconciliation>())
{
    ui->setupUi(this);
    ui->Panel1->setText(QStringLiteral("   ") +
                        Text(LawPageForms::PageTitle(TLawPage::Reconciliation)));
    PageLook::SetUp(ui->Panel5, ui->StatusBar1);
    for (const TFigureBox& f : Figures(*ui)) {
        PageLook::SetLargeFont(f.Box);
        f.Message->setStyleSheet(QStringLiteral("color: red;"));
    }
    for (QLabel* red : {ui->TxtMsgCalc, ui->lblTax, ui->lblBalance})
        red->setStyleSheet(QStringLiteral("color: red;"));

    PageLook::NameAfterCaption(ui->lblYear, ui->CmbYear);
    for (const auto& [caption, box] :
         {std::pair{ui->lblWages, ui->TxtWages}, std::pair{ui->lblLabour, ui->TxtLabour},
          std::pair{ui->lblAuthor, ui->TxtAuthor}, std::pair{ui->lblRoyalties, ui->TxtRoyalties},
          std::pair{ui->lblGolds, ui->TxtGolds}, std::pair{ui->lblSpecial, ui->TxtSpecial},
          std::pair{ui->lblOther, ui->TxtOther}, std::pair{ui->lblDonations, ui->TxtDonations},
          std::pair{ui->lblWithheld, ui->TxtWithheld}, std::pair{ui->lblTax, ui->TxtTax},
          std::pair{ui->lblBalance, ui->TxtBalance}})
        PageLook::NameAfterCaption(caption, box);
    ui->BtnCopyTax->setAccessibleName(QStringLiteral("复制") + ui->TxtTax->accessibleName());
    ui->BtnCopyBalance->setAccessibleName(QStringLiteral("复制") +
                                          ui->TxtBalance->accessibleName());

    const int first = LawPageForms::FirstYear(TLawPage::Reconciliation);
    const int last = std::max(first, QDate::currentDate().year());
    for (int year = first; year <= last; ++year)
        ui->CmbYear->addItem(QString::number(year));
    // The year to reconcile is the one that has ended, as on the command line.
    ui->CmbYear->setCurrentIndex(std::max(0, ui->CmbYear->count() - 2));
    CmbYearChange();

    TApplication::Connect(ui->BtnCalc, &QPushButton::clicked, this,
                          &TFrmReconciliation::BtnCalcClick);
    TApplication::Connect(ui->BtnReset, &QPushButton::clicked, this,
                          &TFrmReconciliation::BtnResetClick);
    TApplication::Connect(ui->BtnCopyTax, &QPushButton::clicked, this,
                          &TFrmReconciliation::BtnCopyTaxClick);
    TApplication::Connect(ui->BtnCopyBalance, &QPushButton::clicked, this,
                          &TFrmReconciliation::BtnCopyBalanceClick);
    TApplication::Connect(ui->CmbYear, &QComboBox::currentIndexChanged, this,
                          &TFrmReconciliation::CmbYearChange);
    TApplication::Connect(new TKeyUpNotifier(ui->CmbYear), &TKeyUpNotifier::KeyUp, this,
                          &TFrmReconciliation::TxtWagesKeyUp);
    for (const TFigureBox& f : Figures(*ui))
        TApplication::Connect(new TKeyUpNotifier(f.Box), &TKeyUpNotifier::KeyUp, this,
                              &TFrmReconciliation::TxtWagesKeyUp);
}

TFrmReconciliation::~TFrmReconciliation() = default;

int TFrmReconciliation::Year() const
{
    return ui->CmbYear->currentText().toInt();
}

// Every box may be left blank for 0; the first that cannot be read is named.
void TFrmReconciliation::BtnCalcClick()
{
    ClearMessages();
    TReconciliationInfo in;
    in.Year = Year();
    for (const TFigureBox& f : Figures(*ui)) {
        try {
            in.*f.Figure = LawEntry::Read(f.Box->text().toStdString(), f.Field, true);
        } catch (const ELawRefused& refused) {
            PageLook::ShowFailure(f.Message, f.Box, Text(LawForms::RefusalText(refused.Refusal())));
            return;
        }
    }
    try {
        const TReconciliationInfo r = TReconciliationManager().Calculate(in);
        const auto form = LawPageForms::ReconciliationPage(LawPageForms::YearRules(in.Year), r);
        ui->TxtLaw->setText(QStringLiteral("适用税法：") + Text(form.Law));
        PageLook::SetGrowingText(ui->TxtIncomeAmount, Text(form.IncomeAmount));
        PageLook::SetGrowingText(ui->TxtBasicDeduction, Text(form.BasicDeduction));
        PageLook::SetGrowingText(ui->TxtTaxableIncome, Text(form.TaxableIncome));
        PageLook::SetGrowingText(ui->TxtRate, Text(form.Rate));
        PageLook::SetGrowingText(ui->TxtDeduct, Text(form.Deduct));
        PageLook::ShowValue(ui->TxtTax, Text(form.Tax));
        PageLook::ShowValue(ui->TxtBalance, Text(form.Balance));
        ui->TxtConclusion->setText(Text(form.Conclusion));
    } catch (const ELawRefused& refused) {
        ShowRefusal(refused);
        return;
    }
    ui->TxtWages->setFocus();
    ui->TxtWages->selectAll();
}

void TFrmReconciliation::TxtWagesKeyUp(QObject* /*sender*/, int key,
                                       Qt::KeyboardModifiers /*shift*/)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        BtnCalcClick();
}

void TFrmReconciliation::BtnResetClick()
{
    for (const TFigureBox& f : Figures(*ui))
        f.Box->clear();
    ui->TxtTax->clear();
    ui->TxtBalance->clear();
    ClearMessages();
    for (QLabel* value : {ui->TxtIncomeAmount, ui->TxtBasicDeduction, ui->TxtTaxableIncome,
                          ui->TxtRate, ui->TxtDeduct})
        PageLook::SetGrowingText(value, QString());
    ui->TxtLaw->clear();
    ui->TxtConclusion->clear();
    ui->CmbYear->setCurrentIndex(ui->CmbYear->count() - 1);
    ui->TxtWages->setFocus();
}

void TFrmReconciliation::BtnCopyTaxClick()
{
    TUtils::CopyToClipboard(ui->TxtTax->text());
}
void TFrmReconciliation::BtnCopyBalanceClick()
{
    TUtils::CopyToClipboard(ui->TxtBalance->text());
}

// The year's law: its annual table and what it takes off and shares.
void TFrmReconciliation::CmbYearChange()
{
    const TLawRules& rules = LawPageForms::YearRules(Year());
    ui->RateTable->SetForm(LawPageForms::RateTable(rules, LawPageForms::TRateTableKind::Annual));
    QStringList formulas;
    for (const std::string& line : LawPageForms::ReconciliationFormulas(rules))
        formulas << Text(line);
    ui->TxtFormula->setText(formulas.join(u'\n'));
}

void TFrmReconciliation::ClearMessages()
{
    for (const TFigureBox& f : Figures(*ui))
        PageLook::SetMessage(f.Message, f.Box, QString());
    PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc, QString());
}

void TFrmReconciliation::ShowRefusal(const ELawRefused& refused)
{
    PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc,
                         Text(LawForms::RefusalText(refused.Refusal())));
}
