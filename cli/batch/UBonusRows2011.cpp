#include "UBonusRows2011.h"

using namespace Rows2011;

const TBatchKind::TColumns& TBonusRows2011::Inputs() const
{
    static const TColumns columns{{"income", "golds", "foreign", "bonus"}, {Bonus, Income}};
    return columns;
}

const std::vector<std::string_view>& TBonusRows2011::Results() const
{
    static const std::vector<std::string_view> names{
        "taxable_income", "average",      "rate",
        "deduct",         "tax",          "income_after_tax",
        "dead_zone_from", "dead_zone_to", "dead_zone_after_tax",
        "dead_zone_gain"};
    return names;
}

void TBonusRows2011::Compute(const TBatchRow& row, TBatchResult& result)
{
    const bool foreign = ReadForeign(row);
    try {
        const auto entry =
            ReadYearAwardEntry(row.Field(Bonus), row.Field(Income), row.Field(Golds), ".");
        if (const auto* f = std::get_if<TEntryFailure>(&entry))
            Refuse(*f);
        const auto& in = std::get<TYearAwardEntry>(entry);
        const TYearAwardInfo r =
            TYearAwardManager().Calculate(foreign, in.YearAward, in.Income, in.Golds);
        const auto zone = TDeadZoneManager().Find(r);
        total.Add(r.Tax);
        if (result.Output == TBatchOutput::Json) {
            result.Object = CliJson::YearAwardInfo(r);
            result.Object["DeadZone"] = CliJson::DeadZone(zone, r.IncomeAfterTax);
            return;
        }
        // The page's texts as YearAwardForm writes them, without those batch leaves out.
        using Amount::Format;
        TFormFields& f = result.Fields;
        f.Text(Format(r.TaxableIncome).append("元"));
        f.Text(Amount::FormatFixed2(r.Average).append("元"));
        f.Text(RateText(r.Rate));
        f.Text(DeductText(r.Rate));
        f.Text(Format(r.Tax));
        f.Text(Format(r.IncomeAfterTax));
        if (zone) {
            f.Text(Format(zone->From));
            f.Text(Format(zone->To));
            f.Text(Format(zone->AfterTaxAtFrom));
            f.Text(Format(TDeadZoneManager::Gain(*zone, r.IncomeAfterTax)));
        } else {
            for (int i = 0; i < 4; ++i)
                f.Blank();
        }
    } catch (const EAmountOverflow& e) {
        Refuse(e);
    }
}
