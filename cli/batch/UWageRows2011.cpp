#include "UWageRows2011.h"

using namespace Rows2011;

const TBatchKind::TColumns& TWageRows2011::Inputs() const
{
    static const TColumns columns{{"income", "golds", "foreign"}, {Income}};
    return columns;
}

const std::vector<std::string_view>& TWageRows2011::Results() const
{
    static const std::vector<std::string_view> names{"taxable_income", "rate", "deduct", "tax",
                                                     "income_after_tax"};
    return names;
}

void TWageRows2011::Compute(const TBatchRow& row, TBatchResult& result)
{
    const bool foreign = ReadForeign(row);
    try {
        const auto entry = CheckSalaryEntry(row.Field(Income), row.Field(Golds), foreign, ".");
        if (const auto* f = std::get_if<TEntryFailure>(&entry))
            Refuse(*f);
        const auto& in = std::get<TSalaryEntry>(entry);
        const TTaxInfo r = TSalaryTaxManager().Calculate(foreign, in.Income, in.Golds);
        total.Add(r.Tax);
        if (result.Output == TBatchOutput::Json) {
            result.Object = CliJson::TaxInfo(r, SalaryCalculateForm(r));
            return;
        }
        // The five result columns as SalaryCalculateForm writes them.
        result.Fields.Text(Amount::Format(r.TaxableIncome).append("元"));
        result.Fields.Text(RateText(r.Rate));
        result.Fields.Text(DeductText(r.Rate));
        result.Fields.Text(Amount::Format(r.Tax));
        result.Fields.Text(Amount::Format(r.IncomeAfterTax));
    } catch (const EAmountOverflow& e) {
        Refuse(e);
    }
}
