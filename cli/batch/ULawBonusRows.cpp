#include "ULawBonusRows.h"

#include "ULawJson.h"

namespace {

enum TColumn
{
    Income,
    Golds,
    Foreign,
    Bonus,
    Resident,
};

} // namespace

const TBatchKind::TColumns& TLawBonusRows::Inputs() const
{
    // The month's wage is read only where the shortfall rule makes it matter.
    static const TColumns shortfall{{"income", "golds", "foreign", "bonus", "resident"},
                                    {Bonus, Income}};
    static const TColumns alone{{"income", "golds", "foreign", "bonus", "resident"}, {Bonus}};
    return rules.BonusNeedsMonthWage() ? shortfall : alone;
}

const std::vector<std::string_view>& TLawBonusRows::Results() const
{
    return LawForms::BonusColumns;
}

void TLawBonusRows::Compute(const TBatchRow& row, TBatchResult& result)
{
    LawRows::Refusing([&] {
        TLawBonusManager::TEntry e;
        e.Foreign = LawRows::NonResident(row, Foreign, Resident, rules);
        e.YearAward = LawEntry::Read(row.Field(Bonus), TLawField::YearAward, false);
        if (rules.BonusNeedsMonthWage()) {
            e.Income = LawEntry::Read(row.Field(Income), TLawField::MonthIncome, false);
            e.Golds = LawEntry::Read(row.Field(Golds), TLawField::Golds, true);
        }
        const TLawBonusInfo r = bonuses.Calculate(rules, e);
        total.Add(r.Tax);
        if (result.Output == TBatchOutput::Json) {
            result.Object = LawJson::Bonus(r);
            result.Object["DeadZone"] = LawJson::DeadZone(r.Zone, r.ZoneGain);
        } else {
            LawForms::BonusFields(r, result.Fields);
        }
    });
}
