#include "UCommandOutput.h"

#include <map>

namespace CommandOutput {

namespace {

// The pages' captions beside each shown value.
const std::map<TShownField, std::string_view> Captions = {
    {TShownField::YearAward, "年终奖金额："},
    {TShownField::Income, "收入金额："},
    {TShownField::Golds, "社保及公积金："},
    {TShownField::StartPoint, "起征额："},
    {TShownField::TaxableIncome, "应纳税所得额："},
    {TShownField::Average, "年终奖平均数："},
    {TShownField::Rate, "适用税率："},
    {TShownField::Deduct, "速算扣除数："},
    {TShownField::Tax, "应纳税额："},
    {TShownField::IncomeAfterTax, "税后收入："},
};

} // namespace

void Print(TCliIo& io, const TShownTexts& texts)
{
    for (const auto& [field, text] : texts)
        io.Out << Captions.at(field) << text << '\n';
}

void Print(TCliIo& io, std::string_view law, const TShownTexts& texts)
{
    io.Out << "适用税法：" << law << '\n';
    Print(io, texts);
}

void Print(TCliIo& io, std::string_view law, const std::vector<LawForms::TLine>& lines)
{
    io.Out << "适用税法：" << law << '\n';
    for (const auto& line : lines)
        io.Out << LawForms::Joined(line) << '\n';
}

} // namespace CommandOutput
