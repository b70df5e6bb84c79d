#include "ULawWageRows.h"

#include "ULawJson.h"

namespace {

enum TColumn
{
    Income,
    Golds,
    Foreign,
    Resident,
};

} // namespace

const TBatchKind::TColumns& TLawWageRows::Inputs() const
{
    static const TColumns columns{{"income", "golds", "foreign", "resident"}, {Income}};
    return columns;
}

const std::vector<std::string_view>& TLawWageRows::Results() const
{
    return LawForms::MonthlyTaxColumns;
}

void TLawWageRows::Compute(const TBatchRow& row, TBatchResult& result)
{
    LawRows::Refusing([&] {
        const bool foreign = LawRows::NonResident(row, Foreign, Resident, rules);
        if (rules.CumulativeForResidents() && !foreign)
            throw ELawRefused(TRefusalCode::ResidentNeedsYear);
        const TFen income = LawEntry::Read(row.Field(Income), TLawField::Income, false);
        const TFen golds = LawEntry::Read(row.Field(Golds), TLawField::Golds, true);
        LawEntry::CheckGolds(income, golds);
        const TMonthlyTaxInfo r = TMonthlyLawManager().Calculate(rules, income, golds, foreign);
        total.Add(r.Tax);
        if (result.Output == TBatchOutput::Json)
            result.Object = LawJson::MonthlyTax(r);
        else
            LawForms::MonthlyTaxFields(r, result.Fields);
    });
}
