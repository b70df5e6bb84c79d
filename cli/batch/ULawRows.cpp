#include "ULawRows.h"

namespace LawRows {

bool Foreign(const TBatchRow& row, std::size_t column)
{
    const auto foreign = LawEntry::ReadFlag(row.Field(column), true);
    if (!foreign) {
        TLawRefusal r;
        r.Code = TRefusalCode::InvalidForeignFlag;
        r.Text = row.Field(column);
        throw ELawRefused(std::move(r));
    }
    return *foreign;
}

void TTotal::Add(TFen tax)
{
    if (overflow)
        return;
    try {
        sum += tax;
    } catch (const ELawRefused&) {
        overflow = true;
    }
}

std::string TTotal::Text() const
{
    return "税额合计" + (overflow ? std::string("超出了可以精确计算的范围") : sum.Format());
}

} // namespace LawRows
