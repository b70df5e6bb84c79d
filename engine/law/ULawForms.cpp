#include "ULawForms.h"

#include <limits>

namespace LawForms {

namespace {

using enum TRefusalCode;

// "2018年10月1日至12月31日": the year once where both ends share it.
std::string Span(TMonth from, TMonth to)
{
    std::string end = to.LastDayText();
    if (to.Year == from.Year)
        end = end.substr(std::to_string(to.Year).size() + std::string_view("年").size());
    return from.FirstDayText() + "至" + end;
}

// "2018年10月1日至12月31日" for a law that has ended, "2019年1月1日起" for one in force.
std::string LawPeriod(const TLawRules& rules)
{
    const TMonth start = LawRules::LawStart(rules);
    const auto end = LawRules::LawEnd(rules);
    return end ? Span(start, *end) : start.FirstDayText() + "起";
}

std::string YearMonth(TMonth m)
{
    return std::to_string(m.Year) + "年" + std::to_string(m.Month) + "月";
}

const TLawRules& FirstCumulative()
{
    return LawRules::First(&TLawRules::CumulativeForResidents);
}

const TLawRules& FirstCombinedOnly()
{
    return LawRules::First(
        [](const TLawRules& r) { return r.Bonus == TBonusMethod::CombinedOnly; });
}

std::string FlagText(const TLawRefusal& r)
{
    return std::string(r.Code == InvalidFirstJobFlag ? "first_job" : "full_year") + "一栏的“" +
           r.Text + "”无效，应为1/0、true/false或是/否。";
}

std::string Message(const TLawRefusal& r)
{
    const std::string month = r.Month.Text();
    switch (r.Code) {
    case NotInLaw:
        return r.Law + "起施行的税法没有这种计算。";
    case OutOfRange:
        return "金额超出了可以精确计算的范围（±" +
               TFen::FromFen(std::numeric_limits<std::int64_t>::max()).Format() +
               "元），无法计算。";
    case InvalidAmount:
        return std::string(FieldName(r.Field)) + "数据无效，请重新输入。";
    case NegativeAmount:
        if (r.Field == TLawField::None)
            return "金额不能为负数。";
        return std::string(FieldName(r.Field)) + "不能小于0元，请重新输入。";
    case GoldsAboveIncome:
        return "社保及公积金不能比收入金额大，请重新输入。";
    case UnknownLaw:
        return "没有名为“" + r.Text + "”的税法。";
    case InvalidPaid:
        return "--paid 应写作YYYY-MM（如2019-01）：" + r.Text;
    case PaidBeforeLaws:
        return "本程序计算" + LawRules::All().front().From.FirstDayText() + "起施行的税法，" +
               r.Text + "不在其中。";
    case LawNotAtPaid:
        return "--law " + r.Text + "与--paid " + month + "不符：" + month + "适用" +
               LawRules::Named(r.Law)->From.FirstDayText() + "起施行的税法（--law " + r.Law +
               "）。";
    case BeforeCumulative:
        return "累计预扣法自" + YearMonth(FirstCumulative().From) + "起施行，" + month + "不适用。";
    case OtherYear:
        return month + "与这名员工此前的月份（" + std::to_string(r.Number) + "年）不在同一年。";
    case MonthTwice:
        return month + "出现了两次。";
    case MonthOutOfOrder:
        return month + "排在" + r.Other.Text() + "之后，月份顺序不对。";
    case FullYearNotYet: {
        const TLawRules& first =
            LawRules::First([](const TLawRules& l) { return l.FullYearDeduction; });
        return "累计减除费用自1月起按全年" + Yuan(TFen::FromYuan(first.BasicDeductionYuan)) +
               "扣除的规定自" + first.From.FirstDayText() + "起施行。";
    }
    case MonthsEmployed:
        return "任职月份数" + std::to_string(r.Number) + "超过了1月至" +
               std::to_string(r.Month.Month) + "月的月数（" + std::to_string(r.Month.Month) +
               "个）。";
    case MonthsNotRising:
        return month + "的任职月份数" + std::to_string(r.Number) + "不比" + r.Other.Text() + "的" +
               std::to_string(r.Previous) + "多：任职月份数每月至少增加1。";
    case RuleChanged: {
        if (r.Text == "first_job")
            return month + "与这名员工本年此前的月份不同：是否本年首次取得工资薪金（first_job）" +
                   "一年之内不能改变。";
        const TLawRules& first =
            LawRules::First([](const TLawRules& l) { return l.FullYearDeduction; });
        return month + "与这名员工本年此前的月份不同：累计减除费用是否自1月起按全年" +
               Yuan(TFen::FromYuan(first.BasicDeductionYuan)) +
               "扣除（full_year），一年之内不能改变。";
    }
    case NoReconciliation:
        return "综合所得年度汇算自" +
               std::to_string(LawRules::First(&TLawRules::HasAnnualIncome).From.Year) +
               "年度起办理，" + std::to_string(r.Number) + "年度没有。";
    case FirstJobNotYet:
        return "本年首次取得工资薪金的累计减除费用自1月起计算，此规定自" +
               LawRules::First([](const TLawRules& l) {
                   return l.FirstJobFromJanuary;
               }).From.FirstDayText() +
               "起施行，" + month + "不适用。";
    case FirstJobMonths:
        return month + "：本年首次取得工资薪金的，任职月份按1月至本月计为" +
               std::to_string(r.Month.Month) + "个，与所填的" + std::to_string(r.Number) +
               "个不符。";
    case InvalidMonthsCount:
        return "任职月份数“" + r.Text + "”无效，应为1到12。";
    case ResidentNeedsYear:
        return "居民个人的工资薪金" + std::to_string(FirstCumulative().From.Year) +
               "年起按累计预扣法预扣，请用 batch withhold 计算。";
    case NonResidentBonus:
        return "非居民个人取得的数月奖金另有计税办法，本程序不计算。";
    case SeparateBonusEnded:
        return std::to_string(FirstCombinedOnly().From.Year) +
               "年起全年一次性奖金并入当年综合所得计税，不再单独计税。";
    case InvalidFullYearFlag:
    case InvalidFirstJobFlag:
        return FlagText(r);
    case EmployeeBlank:
        return "员工一栏为空。";
    case InvalidMonth:
        return "月份“" + r.Text + "”无效，应写作YYYY-MM（如2019-01）。";
    }
    return {};
}

void Add(std::vector<TLine>& lines, std::string caption, std::string text)
{
    lines.push_back({std::move(caption), std::move(text)});
}

} // namespace

std::string Joined(const TLine& line)
{
    return line.Caption.empty() ? line.Text : line.Caption + "：" + line.Text;
}

std::string Yuan(TFen amount)
{
    std::string s;
    amount.AppendTo(s);
    return s + "元";
}

std::string Rate(int percent)
{
    return std::to_string(percent) + "%";
}

std::string_view FieldName(TLawField field)
{
    switch (field) {
    case TLawField::None:
        break;
    case TLawField::Income:
        return "税前收入金额";
    case TLawField::MonthIncome:
        return "当月工资收入金额";
    case TLawField::Golds:
        return "社保及公积金";
    case TLawField::YearAward:
        return "年终奖金收入金额";
    case TLawField::SpecialAdditional:
        return "专项附加扣除";
    case TLawField::Other:
        return "其他扣除";
    case TLawField::TaxFree:
        return "免税收入";
    case TLawField::YearTaxable:
        return "其他综合所得应纳税所得额";
    case TLawField::PayrollIncome:
        return "收入金额";
    case TLawField::Wages:
        return "工资薪金收入";
    case TLawField::Labour:
        return "劳务报酬收入";
    case TLawField::Author:
        return "稿酬收入";
    case TLawField::Royalties:
        return "特许权使用费收入";
    case TLawField::YearGolds:
        return "专项扣除（社保及公积金）";
    case TLawField::Donations:
        return "准予扣除的捐赠额";
    case TLawField::Withheld:
        return "已预缴税额";
    }
    return "金额";
}

std::string RefusalText(const TLawRefusal& refusal)
{
    std::string text = Message(refusal);
    if (!refusal.Employee.empty())
        text = "员工" + refusal.Employee + "：" + text;
    return text;
}

std::string WageLaw(const TLawRules& rules, bool foreign)
{
    if (rules.Wage == TWageMethod::Schedule2011)
        return LawPeriod(rules) + "，起征额" + Yuan(TFen::FromYuan(rules.StartPointYuan)) +
               "（外籍人士" + Yuan(TFen::FromYuan(rules.ForeignStartPointYuan)) + "），" +
               (foreign ? "外籍人士" : "国内人士");
    if (rules.CumulativeForResidents())
        return LawPeriod(rules) + "，" + (foreign ? "非居民个人" : "居民个人") + "工资薪金按月计税";
    return LawPeriod(rules) + "，减除费用" + Yuan(TFen::FromYuan(rules.StartPointYuan)) +
           "，月度税率表";
}

std::string ResidentYearLaw(const TLawRules& rules, int year)
{
    return LawPeriod(rules) + "，居民个人工资薪金累计预扣法（" + std::to_string(year) +
           "年，每月数额相同）";
}

std::string BonusLaw(const TLawRules& rules)
{
    if (rules.BonusNeedsMonthWage() || rules.Bonus == TBonusMethod::Schedule2011)
        return WageLaw(rules, false);
    if (!rules.SeparateBonus())
        return std::to_string(rules.From.Year) + "年起全年一次性奖金不再单独计税，并入当年综合所得";
    std::string text = LawPeriod(rules) + "，全年一次性奖金单独计税";
    if (const auto end = LawRules::SeparateBonusEnd(rules))
        text += "（可选至" + end->LastDayText() + "）";
    return text;
}

std::string ReconciliationLaw(const TLawRules& rules, int year)
{
    return LawPeriod(rules) + "，综合所得年度汇算（" + std::to_string(year) + "年度）";
}

std::vector<TLine> MonthlyTaxLines(const TMonthlyTaxInfo& r)
{
    std::vector<TLine> lines;
    Add(lines, "收入金额", Yuan(r.Income));
    Add(lines, "社保及公积金",
        Yuan(r.Golds) + (!r.GoldsDeducted && r.Golds != TFen() ? "（非居民个人不扣除）" : ""));
    Add(lines, "减除费用", Yuan(r.StartPoint));
    Add(lines, "应纳税所得额", Yuan(r.TaxableIncome));
    Add(lines, "适用税率", Rate(r.Percent));
    Add(lines, "速算扣除数", Yuan(r.Deduct));
    Add(lines, "应纳税额", r.Tax.Format());
    Add(lines, "税后收入", r.IncomeAfterTax.Format());
    return lines;
}

std::vector<TLine> ResidentYearLines(const TWithholdingYearInfo& y)
{
    std::vector<TLine> lines;
    const TWithholdingInfo& first = y.Months.front();
    Add(lines, "每月收入金额", Yuan(first.Income));
    Add(lines, "每月社保及公积金", Yuan(first.Golds));
    Add(lines, "每月专项附加扣除", Yuan(first.SpecialAdditional));
    Add(lines, "每月其他扣除", Yuan(first.Other));
    Add(lines, "每月免税收入", Yuan(first.TaxFree));
    Add(lines, "累计减除费用",
        first.FullYearDeduction ? "全年" + Yuan(y.FullYearDeduction) + "自1月起扣除"
        : first.FirstJob
            ? "每月" + Yuan(y.MonthlyDeduction) + "，自1月起计算（本年首次取得工资薪金）"
            : "每月" + Yuan(y.MonthlyDeduction));
    for (const TWithholdingInfo& r : y.Months)
        Add(lines, std::to_string(r.Month) + "月",
            "累计应纳税所得额" + Yuan(r.CumTaxableIncome) + "，税率" + Rate(r.Percent) +
                "，速算扣除数" + Yuan(r.Deduct) + "，累计应纳税额" + Yuan(r.CumTax) +
                "，本月预扣预缴税额" + Yuan(r.Tax) + "，税后收入" + Yuan(r.IncomeAfterTax));
    Add(lines,
        std::to_string(y.Months.front().Month) + "月至" + std::to_string(y.Months.back().Month) +
            "月预扣预缴税额合计",
        y.TotalTax.Format());
    return lines;
}

std::vector<TLine> BonusLines(const TLawBonusInfo& r)
{
    std::vector<TLine> lines;
    Add(lines, "年终奖金额", Yuan(r.YearAward));
    if (r.StartPoint != TFen()) {
        Add(lines, "应纳税所得额", Yuan(r.TaxableIncome));
        Add(lines, "减除费用", Yuan(r.StartPoint));
    }
    Add(lines, "年终奖平均数", r.Average.Format2() + "元");
    Add(lines, "适用税率", Rate(r.Percent));
    Add(lines, "速算扣除数", Yuan(r.Deduct));
    Add(lines, "应纳税额", r.Tax.Format());
    Add(lines, "税后收入", r.IncomeAfterTax.Format());
    if (const auto& z = r.Zone)
        Add(lines, "提示",
            "年终奖高于" + Yuan(z->From) + "、低于" + Yuan(z->To) + "时多发反而少得。年终奖为" +
                Yuan(z->From) + "时税后收入为" + Yuan(z->AfterTaxAtFrom) + "，比现在多" +
                Yuan(r.ZoneGain) + "。");
    return lines;
}

std::string DeadZoneRange(const TLawDeadZoneInfo& z)
{
    return Yuan(z.From) + "至" + Yuan(z.To);
}

std::vector<TLine> BonusResultLines(const TLawBonusResult& r)
{
    std::vector<TLine> lines;
    if (r.Separate) {
        lines = BonusLines(*r.Separate);
        if (!r.Zones.empty()) {
            Add(lines, "多发少得的区间（年终奖高于前者、低于后者）", "");
            for (const auto& z : r.Zones)
                Add(lines, "", "  " + DeadZoneRange(z));
        }
    } else {
        Add(lines, "年终奖金额", Yuan(r.YearAward));
        if (!r.Choice)
            Add(lines, "计税方法",
                "并入当年综合所得，与其他综合所得一并按年度税率表计税；"
                "给出其他综合所得应纳税所得额即可算出。");
    }
    if (const auto& c = r.Choice) {
        Add(lines, "其他综合所得应纳税所得额", Yuan(c->YearTaxable));
        if (c->SeparateAllowed)
            Add(lines, "单独计税",
                "年终奖税额" + Yuan(c->SeparateBonusTax) + "＋综合所得税额" +
                    Yuan(c->SeparateOtherTax) + "＝" + Yuan(c->SeparateTotal));
        Add(lines, "并入综合所得",
            "应纳税所得额" + Yuan(c->CombinedTaxable) + "，税额" + Yuan(c->CombinedTotal));
        if (c->SeparateAllowed) {
            using TWay = TBonusChoiceInfo::TWay;
            if (c->Cheaper == TWay::Same)
                Add(lines, "", "两种方式税额相同。");
            else
                Add(lines, "",
                    std::string(c->Cheaper == TWay::Separate ? "单独计税" : "并入综合所得") +
                        "少缴税" + Yuan(c->Saving) + "。");
        }
    }
    return lines;
}

std::vector<TLine> ReconciliationLines(const TReconciliationInfo& r)
{
    using TOutcome = TReconciliationInfo::TOutcome;
    auto share = [](int percent) { return "（按" + Rate(percent) + "计入）"; };
    std::vector<TLine> lines;
    Add(lines, "工资薪金收入", Yuan(r.Wages));
    Add(lines, "劳务报酬收入", Yuan(r.Labour) + share(r.LabourPercent));
    Add(lines, "稿酬收入", Yuan(r.Author) + share(r.AuthorPercent));
    Add(lines, "特许权使用费收入", Yuan(r.Royalties) + share(r.RoyaltiesPercent));
    Add(lines, "收入额合计", Yuan(r.IncomeAmount));
    Add(lines, "综合所得年收入", Yuan(r.Income));
    Add(lines, "减除费用", Yuan(r.BasicDeduction));
    Add(lines, "专项扣除", Yuan(r.Golds));
    Add(lines, "专项附加扣除", Yuan(r.SpecialAdditional));
    Add(lines, "其他扣除", Yuan(r.Other));
    Add(lines, "准予扣除的捐赠额", Yuan(r.Donations));
    Add(lines, "应纳税所得额", Yuan(r.TaxableIncome));
    Add(lines, "适用税率", Rate(r.Percent));
    Add(lines, "速算扣除数", Yuan(r.Deduct));
    Add(lines, "应纳税额", r.Tax.Format());
    Add(lines, "已预缴税额", r.Withheld.Format());
    switch (r.Outcome) {
    case TOutcome::Refund:
        Add(lines, "应退税额", (-r.Balance).Format());
        break;
    case TOutcome::Settled:
        Add(lines, "应补（退）税额", "0");
        break;
    case TOutcome::Pay:
    case TOutcome::PayExemptIncome:
    case TOutcome::PayExemptSmall:
        Add(lines, "应补税额", r.Balance.Format());
        break;
    }
    Add(lines, "免于办理汇算",
        r.ExemptIncome == TFen() && r.ExemptBalance == TFen()
            ? std::to_string(r.Year) + "年度没有此项规定"
            : "年收入不超过" + Yuan(r.ExemptIncome) + "需补税的，或补税不超过" +
                  Yuan(r.ExemptBalance) + "的");
    Add(lines, "结论", Conclusion(r));
    return lines;
}

std::string Conclusion(const TReconciliationInfo& r)
{
    using TOutcome = TReconciliationInfo::TOutcome;
    switch (r.Outcome) {
    case TOutcome::Refund:
        return "可申请退税" + Yuan(-r.Balance) + "（需办理年度汇算；放弃退税的可不办理）。";
    case TOutcome::Pay:
        return "需办理年度汇算并补税" + Yuan(r.Balance) + "。";
    case TOutcome::PayExemptIncome:
        return "全年综合所得收入不超过" + Yuan(r.ExemptIncome) + "，无需办理年度汇算，不必补税。";
    case TOutcome::PayExemptSmall:
        return "补税不超过" + Yuan(r.ExemptBalance) + "，无需办理年度汇算，不必补税。";
    case TOutcome::Settled:
        break;
    }
    return "已预缴税额与应纳税额一致，无需办理年度汇算。";
}

std::string WithholdingText(std::string_view employee, const TWithholdingInfo& r)
{
    std::string s(employee);
    s.append(" ").append(TMonth{r.Year, r.Month}.Text()).append("：");
    s.append("任职月份").append(std::to_string(r.MonthsEmployed)).append("个");
    const std::pair<const char*, TFen> figures[] = {
        {"累计收入", r.CumIncome},
        {"累计免税收入", r.CumTaxFree},
        {"累计减除费用", r.CumBasicDeduction},
        {"累计专项扣除", r.CumGolds},
        {"累计专项附加扣除", r.CumSpecialAdditional},
        {"累计其他扣除", r.CumOther},
        {"累计应纳税所得额", r.CumTaxableIncome},
    };
    for (const auto& [caption, amount] : figures)
        s.append("，").append(caption).append(Yuan(amount));
    s.append("，税率").append(Rate(r.Percent));
    const std::pair<const char*, TFen> after[] = {
        {"速算扣除数", r.Deduct},         {"累计应纳税额", r.CumTax},
        {"已预扣预缴", r.WithheldBefore}, {"本月预扣预缴税额", r.Tax},
        {"税后收入", r.IncomeAfterTax},
    };
    for (const auto& [caption, amount] : after)
        s.append("，").append(caption).append(Yuan(amount));
    if (const std::string note = WithholdingNote(r); !note.empty())
        s.append("。").append(note);
    return s;
}

const std::vector<std::string_view> MonthlyTaxColumns = {"taxable_income", "rate", "deduct", "tax",
                                                         "income_after_tax"};
const std::vector<std::string_view> BonusColumns = {
    "taxable_income", "average",      "rate",
    "deduct",         "tax",          "income_after_tax",
    "dead_zone_from", "dead_zone_to", "dead_zone_after_tax",
    "dead_zone_gain"};
const std::vector<std::string_view> WithholdingColumns = {"months_counted",
                                                          "cum_income",
                                                          "cum_tax_free",
                                                          "cum_basic_deduction",
                                                          "cum_golds",
                                                          "cum_special_additional",
                                                          "cum_other",
                                                          "cum_taxable_income",
                                                          "rate",
                                                          "deduct",
                                                          "cum_tax",
                                                          "withheld_before",
                                                          "tax",
                                                          "income_after_tax",
                                                          "note"};

void MonthlyTaxFields(const TMonthlyTaxInfo& r, TFormFields& out)
{
    out.Money(r.TaxableIncome, "元");
    out.Rate(r.Percent);
    out.Money(r.Deduct, "元");
    out.Money(r.Tax);
    out.Money(r.IncomeAfterTax);
}

void BonusFields(const TLawBonusInfo& r, TFormFields& out)
{
    out.Money(r.TaxableIncome, "元");
    out.Text(r.Average.Format2() + "元");
    out.Rate(r.Percent);
    out.Money(r.Deduct, "元");
    out.Money(r.Tax);
    out.Money(r.IncomeAfterTax);
    if (const auto& z = r.Zone) {
        out.Money(z->From);
        out.Money(z->To);
        out.Money(z->AfterTaxAtFrom);
        out.Money(r.ZoneGain);
    } else {
        for (int i = 0; i < 4; ++i)
            out.Blank();
    }
}

void WithholdingFields(const TWithholdingInfo& r, TFormFields& out)
{
    out.Number(r.MonthsEmployed);
    for (TFen f : {r.CumIncome, r.CumTaxFree, r.CumBasicDeduction, r.CumGolds,
                   r.CumSpecialAdditional, r.CumOther, r.CumTaxableIncome})
        out.Money(f);
    out.Rate(r.Percent);
    for (TFen f : {r.Deduct, r.CumTax, r.WithheldBefore, r.Tax, r.IncomeAfterTax})
        out.Money(f);
    if (r.SkippedMonths > 0 || r.FirstJob)
        out.Text(WithholdingNote(r));
    else
        out.Blank();
}

std::string WithholdingNote(const TWithholdingInfo& r)
{
    std::string note;
    if (r.FirstJob)
        note = "本年首次取得工资薪金，任职月份自1月起计算";
    if (r.SkippedMonths > 0) {
        const TMonth from{r.Year, r.Month - r.SkippedMonths}, to{r.Year, r.Month - 1};
        note = (from == to ? from.Text() : from.Text() + "至" + to.Text()) +
               "没有这名员工的行，已按在本单位任职计入任职月份；如当时不在本单位任职，请在"
               "months_employed一栏写明";
    }
    return note;
}

} // namespace LawForms
