#include "UFrmLawBonus.h"
#include "ui_UFrmLawBonus.h"

#include "LawEngine.h"
#include "UApplication.h"
#include "UKeyUpNotifier.h"
#include "ULawPageForms.h"
#include "UPageLook.h"
#include "UText.h"
#include "UUtils.h"

#include <QDate>

#include <string>
#include <vector>

namespace {

using LawPageForms::TLawPage;

QString Lines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << PageLook::Text(line);
    return texts.join(u'\n');
}

} // namespace

TFrmLawBonus::TFrmLawBonus(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TFrmLawBonus>())
{
    ui->setupUi(this);
    ui->Panel1->setText(QStringLiteral("   ") +
                        PageLook::Text(LawPageForms::PageTitle(TLawPage::Bonus)));
    PageLook::SetUp(ui->Panel5, ui->StatusBar2);
    PageLook::SetLargeFont(ui->TxtYearAward);
    PageLook::SetLargeFont(ui->TxtYearTaxable);
    PageLook::SetShadowText(ui->StaticText13);
    PageLook::SetShadowText(ui->TxtSeparateDetail);
    PageLook::SetShadowText(ui->TxtCombinedDetail);
    for (QLabel* red :
         {ui->TxtMsgYearAward, ui->TxtMsgYearTaxable, ui->TxtMsgCalc, ui->TxtHint, ui->lblTax,
          ui->lblIncomeAfterTax, ui->lblSeparateTotal, ui->lblCombinedTotal})
        red->setStyleSheet(QStringLiteral("color: red;"));

    PageLook::NameAfterCaption(ui->lblYearAward, ui->TxtYearAward);
    PageLook::NameAfterCaption(ui->lblPaid, ui->DtpPaid);
    PageLook::NameAfterCaption(ui->lblYearTaxable, ui->TxtYearTaxable);
    PageLook::NameAfterCaption(ui->lblTax, ui->TxtTax);
    PageLook::NameAfterCaption(ui->lblIncomeAfterTax, ui->TxtIncomeAfterTax);
    PageLook::NameAfterCaption(ui->lblSeparateTotal, ui->TxtSeparateTotal);
    PageLook::NameAfterCaption(ui->lblCombinedTotal, ui->TxtCombinedTotal);
    // Four buttons read "复制"; the name says what each one copies.
    for (const auto& [button, box] : {std::pair{ui->BtnCopyTax, ui->TxtTax},
                                      std::pair{ui->BtnCopyIncome, ui->TxtIncomeAfterTax},
                                      std::pair{ui->BtnCopySeparate, ui->TxtSeparateTotal},
                                      std::pair{ui->BtnCopyCombined, ui->TxtCombinedTotal}})
        button->setAccessibleName(QStringLiteral("复制") + box->accessibleName());

    // Any month of a law that taxes a bonus by the year's income; the law of
    // months to come is the one in force until the table says otherwise.
    const int first = LawPageForms::FirstYear(TLawPage::Bonus);
    ui->DtpPaid->setDateRange(QDate(first, 1, 1), QDate(9999, 12, 31));
    const QDate today = QDate::currentDate();
    ui->DtpPaid->setDate(QDate(today.year(), today.month(), 1));
    DtpPaidChange();

    TApplication::Connect(ui->BtnCalc, &QPushButton::clicked, this, &TFrmLawBonus::BtnCalcClick);
    TApplication::Connect(ui->BtnReset, &QPushButton::clicked, this, &TFrmLawBonus::BtnResetClick);
    TApplication::Connect(ui->BtnCopyTax, &QPushButton::clicked, this,
                          &TFrmLawBonus::BtnCopyTaxClick);
    TApplication::Connect(ui->BtnCopyIncome, &QPushButton::clicked, this,
                          &TFrmLawBonus::BtnCopyIncomeClick);
    TApplication::Connect(ui->BtnCopySeparate, &QPushButton::clicked, this,
                          &TFrmLawBonus::BtnCopySeparateClick);
    TApplication::Connect(ui->BtnCopyCombined, &QPushButton::clicked, this,
                          &TFrmLawBonus::BtnCopyCombinedClick);
    TApplication::Connect(ui->DtpPaid, &QDateEdit::dateChanged, this, &TFrmLawBonus::DtpPaidChange);
    for (QWidget* box :
         std::initializer_list<QWidget*>{ui->TxtYearAward, ui->DtpPaid, ui->TxtYearTaxable})
        TApplication::Connect(new TKeyUpNotifier(box), &TKeyUpNotifier::KeyUp, this,
                              &TFrmLawBonus::TxtYearAwardKeyUp);
}

TFrmLawBonus::~TFrmLawBonus() = default;

const TLawRules& TFrmLawBonus::Rules() const
{
    const QDate paid = ui->DtpPaid->date();
    return LawRules::Choose("", TMonth{paid.year(), paid.month()}.Text());
}

void TFrmLawBonus::BtnCalcClick()
{
    ClearMessages();
    try {
        TLawBonusManager::TEntry entry;
        entry.YearAward =
            LawEntry::Read(ui->TxtYearAward->text().toStdString(), TLawField::YearAward, false);
        const std::string yearTaxable = ui->TxtYearTaxable->text().toStdString();
        if (!::Text::Trim(yearTaxable).empty())
            entry.YearTaxable = LawEntry::ReadSigned(yearTaxable, TLawField::YearTaxable);
        const TLawRules& rules = Rules();
        const TLawBonusResult r = TLawBonusManager().Result(rules, entry);
        const LawPageForms::TBonusPageForm form = LawPageForms::BonusPage(rules, r);
        ui->TxtLaw->setText(QStringLiteral("适用税法：") + PageLook::Text(form.Law));
        PageLook::SetGrowingText(ui->TxtAverage, PageLook::Text(form.Average));
        PageLook::SetGrowingText(ui->TxtRate, PageLook::Text(form.Rate));
        PageLook::SetGrowingText(ui->TxtDeduct, PageLook::Text(form.Deduct));
        PageLook::ShowValue(ui->TxtTax, PageLook::Text(form.Tax));
        PageLook::ShowValue(ui->TxtIncomeAfterTax, PageLook::Text(form.IncomeAfterTax));
        ui->TxtHint->setText(
            form.Hint.empty() ? QString() : QStringLiteral("提示：") + PageLook::Text(form.Hint));
        PageLook::ShowValue(ui->TxtSeparateTotal, PageLook::Text(form.SeparateTotal));
        ui->TxtSeparateDetail->setText(PageLook::Text(form.SeparateDetail));
        PageLook::ShowValue(ui->TxtCombinedTotal, PageLook::Text(form.CombinedTotal));
        ui->TxtCombinedDetail->setText(PageLook::Text(form.CombinedDetail));
        ui->TxtVerdict->setText(PageLook::Text(form.Verdict));
    } catch (const ELawRefused& refused) {
        ShowRefusal(refused);
        return;
    }
    ui->TxtYearAward->setFocus();
    ui->TxtYearAward->selectAll();
}

void TFrmLawBonus::TxtYearAwardKeyUp(QObject* /*sender*/, int key, Qt::KeyboardModifiers /*shift*/)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        BtnCalcClick();
}

void TFrmLawBonus::BtnResetClick()
{
    ui->TxtYearAward->clear();
    ui->TxtYearTaxable->clear();
    const QDate today = QDate::currentDate();
    ui->DtpPaid->setDate(QDate(today.year(), today.month(), 1));
    ClearMessages();
    ClearResults();
    ui->TxtYearAward->setFocus();
}

void TFrmLawBonus::ClearResults()
{
    for (QLabel* value : {ui->TxtAverage, ui->TxtRate, ui->TxtDeduct})
        PageLook::SetGrowingText(value, QString());
    for (QLineEdit* box :
         {ui->TxtTax, ui->TxtIncomeAfterTax, ui->TxtSeparateTotal, ui->TxtCombinedTotal})
        box->clear();
    for (QLabel* text :
         {ui->TxtLaw, ui->TxtHint, ui->TxtSeparateDetail, ui->TxtCombinedDetail, ui->TxtVerdict})
        text->clear();
}

void TFrmLawBonus::BtnCopyTaxClick()
{
    TUtils::CopyToClipboard(ui->TxtTax->text());
}
void TFrmLawBonus::BtnCopyIncomeClick()
{
    TUtils::CopyToClipboard(ui->TxtIncomeAfterTax->text());
}
void TFrmLawBonus::BtnCopySeparateClick()
{
    TUtils::CopyToClipboard(ui->TxtSeparateTotal->text());
}
void TFrmLawBonus::BtnCopyCombinedClick()
{
    TUtils::CopyToClipboard(ui->TxtCombinedTotal->text());
}

// The month paid picks the law: its rate table, dead zones and formulas.
void TFrmLawBonus::DtpPaidChange()
{
    const TLawRules& rules = Rules();
    const bool separate = rules.SeparateBonus();
    ui->RateTable->SetForm(
        LawPageForms::RateTable(rules, separate ? LawPageForms::TRateTableKind::Monthly
                                                : LawPageForms::TRateTableKind::Annual));
    const std::vector<std::string> zones = LawPageForms::DeadZones(rules);
    ui->TxtZones->setText(zones.empty() ? PageLook::Text(LawForms::BonusLaw(rules)) : Lines(zones));
    ui->TxtFormula->setText(Lines(LawPageForms::BonusFormulas(rules)));
}

void TFrmLawBonus::ClearMessages()
{
    PageLook::SetMessage(ui->TxtMsgYearAward, ui->TxtYearAward, QString());
    PageLook::SetMessage(ui->TxtMsgYearTaxable, ui->TxtYearTaxable, QString());
    PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc, QString());
}

// A refused figure beside its box, which takes the focus; a refusal of the
// calculation as a whole beside the buttons. The results stay as they were.
void TFrmLawBonus::ShowRefusal(const ELawRefused& refused)
{
    const TLawRefusal& r = refused.Refusal();
    const QString message = PageLook::Text(LawForms::RefusalText(r));
    if (r.Field == TLawField::YearAward)
        PageLook::ShowFailure(ui->TxtMsgYearAward, ui->TxtYearAward, message);
    else if (r.Field == TLawField::YearTaxable)
        PageLook::ShowFailure(ui->TxtMsgYearTaxable, ui->TxtYearTaxable, message);
    else
        PageLook::SetMessage(ui->TxtMsgCalc, ui->BtnCalc, message);
}
