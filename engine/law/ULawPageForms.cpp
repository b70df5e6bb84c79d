#include "ULawPageForms.h"

#include "ULawBonusManager.h"
#include "ULawForms.h"
#include "ULawRefusal.h"

#include <algorithm>
#include <string_view>

namespace LawPageForms {

namespace {

using LawForms::Rate;
using LawForms::Yuan;

const TLawRules& FirstOf(TLawPage page)
{
    return page == TLawPage::Withholding ? LawRules::First(&TLawRules::CumulativeForResidents)
                                         : LawRules::First(&TLawRules::HasAnnualIncome);
}

const TLawRules& FirstFullYear()
{
    return LawRules::First([](const TLawRules& r) { return r.FullYearDeduction; });
}

// "2019年1月1日起", or the span of a law that has ended.
std::string Period(const TLawRules& rules)
{
    const TMonth start = LawRules::LawStart(rules);
    const auto end = LawRules::LawEnd(rules);
    if (!end)
        return start.FirstDayText() + "起";
    std::string last = end->LastDayText();
    if (end->Year == start.Year)
        last = last.substr(std::to_string(end->Year).size() + std::string_view("年").size());
    return start.FirstDayText() + "至" + last;
}

// The text of the line of a LawForms breakdown with that caption; empty without one.
std::string LineText(const std::vector<LawForms::TLine>& lines, std::string_view caption)
{
    for (const LawForms::TLine& line : lines)
        if (line.Caption == caption)
            return line.Text;
    return {};
}

// "6万元" where the amount is whole ten thousands, as the law's texts write it.
std::string TenThousands(std::int64_t yuan)
{
    if (yuan % 10000 != 0)
        return Yuan(TFen::FromYuan(yuan));
    return std::to_string(yuan / 10000) + "万元";
}

std::string MonthText(int month)
{
    return std::to_string(month) + "月";
}

} // namespace

int FirstYear(TLawPage page)
{
    return FirstOf(page).From.Year;
}

const TLawRules& YearRules(int year)
{
    const TMonth december{year, 12};
    const TLawRules* rules = LawRules::InForce(december);
    if (!rules) {
        TLawRefusal r;
        r.Code = TRefusalCode::PaidBeforeLaws;
        r.Month = december;
        r.Text = std::to_string(year);
        throw ELawRefused(std::move(r));
    }
    return *rules;
}

std::string MenuCaption(TLawPage page)
{
    const std::string since = "（" + std::to_string(FirstYear(page)) + "年起）";
    switch (page) {
    case TLawPage::Withholding:
        return "工资薪金" + since;
    case TLawPage::Bonus:
        return "年终奖" + since;
    case TLawPage::Reconciliation:
        break;
    }
    return "年度汇算" + since;
}

std::string PageTitle(TLawPage page)
{
    const std::string since = "（" + std::to_string(FirstYear(page)) + "年起）";
    switch (page) {
    case TLawPage::Withholding:
        return "工资薪金个人所得税计算器" + since;
    case TLawPage::Bonus:
        return "年终奖个人所得税计算器" + since;
    case TLawPage::Reconciliation:
        break;
    }
    return "综合所得年度汇算" + since;
}

std::string Grouped(TFen amount)
{
    const std::string text = amount.Format();
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    const std::size_t end = std::min(text.find('.'), text.size());
    std::string out = text.substr(0, sign);
    for (std::size_t i = sign; i < end; ++i) {
        if (i > sign && (end - i) % 3 == 0)
            out += ',';
        out += text[i];
    }
    return out + text.substr(end);
}

TRateTableForm RateTable(const TLawRules& rules, TRateTableKind kind)
{
    TRateTableForm f;
    f.LevelHeading = "级数";
    f.AboveHeading = "大于";
    f.UpToHeading = "小于等于";
    f.RateHeading = "税率";
    f.DeductHeading = "速算扣除数";
    switch (kind) {
    case TRateTableKind::Withholding:
        f.Title = "个人所得税预扣率表（居民个人工资薪金）";
        f.AmountHeading = "累计预扣预缴应纳税所得额";
        break;
    case TRateTableKind::Annual:
        f.Title = "个人所得税税率表（综合所得适用）";
        f.AmountHeading = "全年应纳税所得额";
        break;
    case TRateTableKind::Monthly:
        f.Title = "按月换算后的综合所得税率表";
        f.AmountHeading = "全月应纳税所得额";
        break;
    }
    const TLawTable& table =
        kind == TRateTableKind::Monthly ? rules.MonthlyTable() : rules.AnnualTable();
    for (int level = 1; level <= TLawTable::Levels; ++level) {
        TRateTableForm::TRow row;
        row.Level = std::to_string(level);
        row.Above = level == 1 ? Grouped(TFen()) : Grouped(table.Upper(level - 1));
        row.UpTo = level < TLawTable::Levels ? Grouped(table.Upper(level)) : "—";
        row.Rate = Rate(table.Percent(level));
        row.Deduct = Grouped(table.Deduct(level));
        f.Rows.push_back(std::move(row));
    }
    return f;
}

TTableForm WithholdingTable(const TWithholdingYearInfo& y)
{
    TTableForm t;
    t.Columns = {"月份",         "本月收入",     "本月社保及公积金", "本月专项附加扣除", "累计收入",
                 "累计减除费用", "累计专项扣除", "累计专项附加扣除", "累计应纳税所得额", "税率",
                 "速算扣除数",   "累计应纳税额", "本月预扣预缴税额", "税后收入"};
    for (const TWithholdingInfo& r : y.Months)
        t.Rows.push_back(
            {MonthText(r.Month), r.Income.Format(), r.Golds.Format(), r.SpecialAdditional.Format(),
             r.CumIncome.Format(), r.CumBasicDeduction.Format(), r.CumGolds.Format(),
             r.CumSpecialAdditional.Format(), r.CumTaxableIncome.Format(), Rate(r.Percent),
             r.Deduct.Format(), r.CumTax.Format(), r.Tax.Format(), r.IncomeAfterTax.Format()});
    return t;
}

TTableForm NonResidentTable(int month, const TMonthlyTaxInfo& r)
{
    TTableForm t;
    t.Columns = {"月份"};
    std::vector<std::string> row{MonthText(month)};
    for (LawForms::TLine& line : LawForms::MonthlyTaxLines(r)) {
        t.Columns.push_back(std::move(line.Caption));
        row.push_back(std::move(line.Text));
    }
    t.Rows.push_back(std::move(row));
    return t;
}

std::string WithholdingLaw(const TLawRules& rules, int year, bool foreign)
{
    if (foreign)
        return LawForms::WageLaw(rules, true);
    return Period(rules) + "，居民个人工资薪金累计预扣法（" + std::to_string(year) + "年）";
}

std::vector<std::string> WithholdingFormulas(const TLawRules& rules, bool foreign)
{
    const std::string tax = "应纳税额 = 应纳税所得额 × 税率 - 速算扣除数";
    if (foreign)
        return {"应纳税所得额 = 月收入 - " + Yuan(TFen::FromYuan(rules.ForeignStartPointYuan)) +
                    (rules.ForeignDeductsGolds ? " - 社保及公积金" : "（不扣除社保及公积金）"),
                tax};
    return {"累计应纳税所得额 = 累计收入 - 累计免税收入 - 累计减除费用 - 累计专项扣除 - "
            "累计专项附加扣除 - 累计其他扣除",
            "累计减除费用 = " + Yuan(TFen::FromYuan(rules.StartPointYuan)) + " × 任职月份数",
            "本月预扣预缴税额 = 累计应纳税所得额 × 税率 - 速算扣除数 - 已预扣预缴税额"};
}

int FullYearFrom()
{
    return FirstFullYear().From.Year;
}

int FirstJobFrom()
{
    return LawRules::First([](const TLawRules& r) { return r.FirstJobFromJanuary; }).From.Year;
}

std::string FullYearCaption()
{
    return "上年各月均在本单位任职且收入不超过" +
           TenThousands(FirstFullYear().FullYearIncomeCapYuan);
}

TBonusPageForm BonusPage(const TLawRules& rules, const TLawBonusResult& r)
{
    TBonusPageForm f;
    f.Law = LawForms::BonusLaw(rules);
    const std::vector<LawForms::TLine> lines = LawForms::BonusResultLines(r);
    if (r.Separate) {
        const TLawBonusInfo& s = *r.Separate;
        f.Average = s.Average.Format2() + "元";
        f.Rate = Rate(s.Percent);
        f.Deduct = Yuan(s.Deduct);
        f.Tax = s.Tax.Format();
        f.IncomeAfterTax = s.IncomeAfterTax.Format();
        f.Hint = LineText(LawForms::BonusLines(s), "提示");
    }
    for (const auto& z : r.Zones)
        f.Zones.push_back(LawForms::DeadZoneRange(z));
    if (const auto& c = r.Choice) {
        if (c->SeparateAllowed) {
            f.SeparateTotal = c->SeparateTotal.Format();
            f.SeparateDetail = LineText(lines, "单独计税");
            f.Verdict = lines.back().Text;
        }
        f.CombinedTotal = c->CombinedTotal.Format();
        f.CombinedDetail = LineText(lines, "并入综合所得");
    } else if (!r.Separate) {
        f.Verdict = LineText(lines, "计税方法");
    }
    return f;
}

std::vector<std::string> DeadZones(const TLawRules& rules)
{
    std::vector<std::string> zones;
    if (!rules.SeparateBonus() || !rules.HasAnnualIncome())
        return zones;
    const TLawBonusManager bonus;
    for (int level = 2; level <= TLawTable::Levels; ++level)
        if (const auto z = bonus.Zone(rules, level, TFen()))
            zones.push_back(LawForms::DeadZoneRange(*z));
    return zones;
}

std::vector<std::string> BonusFormulas(const TLawRules& rules)
{
    std::vector<std::string> lines;
    if (rules.SeparateBonus())
        lines.emplace_back(
            "单独计税：应纳税额 = 年终奖金额 × 税率 - 速算扣除数（年终奖除以12个月后查上表）");
    lines.emplace_back("并入综合所得：税额 = （其他综合所得应纳税所得额 + 年终奖金额）× 税率 - "
                       "速算扣除数（按全年税率表）");
    return lines;
}

TReconciliationPageForm ReconciliationPage(const TLawRules& rules, const TReconciliationInfo& r)
{
    TReconciliationPageForm f;
    f.Law = LawForms::ReconciliationLaw(rules, r.Year);
    f.IncomeAmount = Yuan(r.IncomeAmount);
    f.BasicDeduction = Yuan(r.BasicDeduction);
    f.TaxableIncome = Yuan(r.TaxableIncome);
    f.Rate = Rate(r.Percent);
    f.Deduct = Yuan(r.Deduct);
    f.Tax = r.Tax.Format();
    f.Balance = r.Balance.Format();
    f.Conclusion = LawForms::Conclusion(r);
    return f;
}

std::vector<std::string> ReconciliationFormulas(const TLawRules& rules)
{
    std::vector<std::string> lines{
        "收入额 = 工资薪金 + 劳务报酬 × " + Rate(rules.LabourPercent) + " + 稿酬 × " +
            Rate(rules.AuthorPercent) + " + 特许权使用费 × " + Rate(rules.RoyaltiesPercent),
        "应纳税所得额 = 收入额 - " + Yuan(TFen::FromYuan(rules.BasicDeductionYuan)) +
            " - 专项扣除 - 专项附加扣除 - 其他扣除 - 捐赠",
        "应补（退）税额 = 应纳税所得额 × 税率 - 速算扣除数 - 已预缴税额"};
    std::vector<std::string> exempt;
    if (rules.ExemptIncomeYuan != 0)
        exempt.push_back("全年综合所得收入不超过" + Yuan(TFen::FromYuan(rules.ExemptIncomeYuan)));
    if (rules.ExemptBalanceYuan != 0)
        exempt.push_back("补税不超过" + Yuan(TFen::FromYuan(rules.ExemptBalanceYuan)));
    if (!exempt.empty())
        lines.push_back("需补税但" + exempt.front() +
                        (exempt.size() > 1 ? "或" + exempt.back() : "") + "的，无需办理年度汇算");
    return lines;
}

} // namespace LawPageForms
