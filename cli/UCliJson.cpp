#include "UCliJson.h"

#include <stdexcept>

namespace CliJson {

namespace {

// The keys are the names of the page's controls.
Json Display(const TShownTexts& texts)
{
    Json display = Json::object();
    for (const auto& [field, text] : texts)
        display[ControlName(field)] = text;
    return display;
}

} // namespace

const char* ControlName(TShownField field)
{
    switch (field) {
    case TShownField::YearAward:
        return "TxtYA";
    case TShownField::Income:
        return "TxtInfome2";
    case TShownField::Golds:
        return "TxtGolds2";
    case TShownField::StartPoint:
        return "TxtSP";
    case TShownField::TaxableIncome:
        return "TxtTaxableIncome";
    case TShownField::Average:
        return "TxtAverage";
    case TShownField::Rate:
        return "TxtRate";
    case TShownField::Deduct:
        return "TxtDeduct";
    case TShownField::Tax:
        return "TxtTax";
    case TShownField::IncomeAfterTax:
        return "TxtIncomeAfterTax";
    }
    throw std::logic_error("unknown shown field");
}

Json Level(double rate)
{
    const int level = TaxSchedule::LevelOfRate(rate);
    return level == TaxSchedule::NoLevel ? Json(nullptr) : Json(level + 1);
}

Json TaxInfo(const TTaxInfo& r, const TSalaryDisplay& shown)
{
    return Json{{"Tax", r.Tax},
                {"Income", r.Income},
                {"TaxableIncome", r.TaxableIncome},
                {"IncomeAfterTax", r.IncomeAfterTax},
                {"Rate", r.Rate},
                {"Deduct", r.Deduct},
                {"Golds", r.Golds},
                {"IsForeign", r.IsForeign},
                {"Level", Level(r.Rate)},
                {"StartPoint", TaxSchedule::StartPoint(r.IsForeign)},
                {"display", Display(ShownTexts(shown))}};
}

Json YearAwardInfo(const TYearAwardInfo& r)
{
    return Json{{"Average", r.Average},
                {"YearAward", r.YearAward},
                {"Tax", r.Tax},
                {"Income", r.Income},
                {"TaxableIncome", r.TaxableIncome},
                {"IncomeAfterTax", r.IncomeAfterTax},
                {"Rate", r.Rate},
                {"Deduct", r.Deduct},
                {"Golds", r.Golds},
                {"IsForeign", r.IsForeign},
                {"Level", Level(r.Rate)},
                {"StartPoint", TaxSchedule::StartPoint(r.IsForeign)},
                {"display", Display(ShownTexts(YearAwardForm(r)))}};
}

Json DeadZone(const std::optional<TDeadZoneInfo>& zone, double afterTax)
{
    if (!zone)
        return nullptr;
    return Json{{"Level", zone->Level + 1},
                {"From", zone->From},
                {"To", zone->To},
                {"ToExact", zone->ToExact},
                {"AfterTaxAtFrom", zone->AfterTaxAtFrom},
                {"Gain", (Extended(zone->AfterTaxAtFrom) - afterTax).ToDouble()}};
}

Json Error(Json failure, Json box, Json label, const std::string& message)
{
    return Json{{"failure", std::move(failure)},
                {"box", std::move(box)},
                {"label", std::move(label)},
                {"message", message}};
}

Json Error(const TEntryFailure& f)
{
    // The box and the message label that show the failure on its page.
    switch (f.Box) {
    case TEntryBox::YearAward:
        return Error(f.No, "TxtYearAward", "TxtMsgYA", f.Message);
    case TEntryBox::Income:
        return Error(f.No, "TxtIncome", "TxtMsgSalary", f.Message);
    case TEntryBox::Golds:
        return Error(f.No, "TxtGolds", "TxtMsgGolds", f.Message);
    case TEntryBox::IncomeAfterTax:
        // The bonus box's message label: the after-tax bonus takes that box's place.
        return Error(f.No, "TxtIncomeAfterTax", "TxtMsgYA", f.Message);
    }
    throw std::logic_error("unknown entry box");
}

std::string Dump(const Json& j)
{
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace CliJson
