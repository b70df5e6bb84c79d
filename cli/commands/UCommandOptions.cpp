#include "UCommandOptions.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <ctime>

namespace CommandOptions {

namespace {

// What an amount on the command line stands for, by its name in the usage line.
std::string AmountHelp(std::string_view command, std::string_view name)
{
    if (name == "INCOME")
        return "当月税前工资收入";
    if (name == "GOLDS")
        return "社保及公积金（个人缴付部分）";
    if (name == "BONUS")
        return "全年一次性奖金（税前）";
    if (name == "TAX")
        return "当月工资薪金应纳税额";
    if (name == "AFTER_TAX")
        return command == "anti-bonus" ? "年终奖的税后金额" : "当月税后工资收入";
    return {};
}

const TLawRules& Rules2011()
{
    return LawRules::All().front();
}

// --foreign under a later law: what the law distinguishes instead.
std::string ForeignRefusedText()
{
    const TLawRules& y2011 = Rules2011();
    const TLawRules& residents = LawRules::First(&TLawRules::DistinguishesResidents);
    const TMonth end = *LawRules::LawEnd(y2011);
    const TLawRules& next = *LawRules::InForce({end.Year + end.Month / 12, end.Month % 12 + 1});
    return "--foreign（外籍人士，起征额" + std::to_string(y2011.ForeignStartPointYuan) +
           "元）只用于" + y2011.From.FirstDayText() + "至" + end.LastDayText() + "的税法。" +
           next.From.FirstDayText() + "起减除费用不分中外一律" +
           std::to_string(next.StartPointYuan) + "元；" + residents.From.FirstDayText() +
           "起区分居民个人与非居民个人：在中国境内有住所，或一个纳税年度内在中国境内居住累计满" +
           std::to_string(residents.ResidentDays) +
           "天的，不论国籍都是居民个人；非居民个人请用--non-resident。";
}

} // namespace

TMonth Today()
{
    if (const char* today = std::getenv("LEVORA_TODAY"))
        if (const auto month = TMonth::Parse(today))
            return *month;
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return {local->tm_year + 1900, local->tm_mon + 1};
}

void AddFlags(CLI::App* cmd, TFlags& flags, bool resident)
{
    const TLawRules& y2011 = Rules2011();
    cmd->add_flag("--foreign", flags.Foreign,
                  "外籍人士（只用于" + y2011.From.FirstDayText() + "起施行的税法，起征额" +
                      std::to_string(y2011.ForeignStartPointYuan) + "元）");
    if (resident)
        cmd->add_flag(
            "--non-resident", flags.NonResident,
            "非居民个人（" + Year(&TLawRules::DistinguishesResidents) + "年起；不满" +
                std::to_string(LawRules::First(&TLawRules::DistinguishesResidents).ResidentDays) +
                "天且在中国境内无住所）");
    cmd->add_flag("--json", flags.Json, "输出一个JSON对象，含精确数值");
}

bool CheckPerson(const TFlags& flags, const TLawRules& rules, TCliIo& io)
{
    if (flags.Foreign && rules.Wage != TWageMethod::Schedule2011) {
        io.Err << ForeignRefusedText() << '\n';
        return false;
    }
    if (flags.NonResident && !rules.DistinguishesResidents()) {
        const auto residents = &TLawRules::DistinguishesResidents;
        io.Err << "--non-resident只用于" << LawRules::First(residents).From.FirstDayText()
               << "起施行的税法" << LawOption(residents) << "。\n";
        return false;
    }
    return true;
}

void AddAmount(CLI::App* cmd, const char* name, std::string& target)
{
    cmd->add_option(name, target, AmountHelp(cmd->get_name(), name))->required();
}

void AddOptionalAmount(CLI::App* cmd, const char* name, std::string& target)
{
    cmd->add_option(name, target, AmountHelp(cmd->get_name(), name) + "；不填或空白为0");
}

void AddLaw(CLI::App* cmd, TLaw& law)
{
    std::string names;
    for (const auto& name : LawRules::LawNames())
        names += (names.empty() ? "" : "、") + name;
    cmd->add_option("--law", law.Law,
                    "按施行日期指定税法（" + names + "）；默认为发放月份施行的税法")
        ->check(CLI::IsMember(LawRules::LawNames()).description(""));
    cmd->add_option("--paid", law.Paid, "发放月份YYYY-MM，按当时施行的税法计算；默认为本月");
}

void AddEncoding(CLI::App* cmd, std::string& encoding)
{
    cmd->add_option("--encoding", encoding,
                    "CSV文件的编码（utf-8或gb18030）；默认为UTF-8，不是有效的UTF-8则按GB18030读取；"
                    "输出的CSV与输入编码相同")
        ->check(CLI::IsMember({"utf-8", "gb18030"}, CLI::ignore_case).description(""));
}

std::optional<TTextEncoding> Encoding(const std::string& encoding)
{
    if (encoding.empty())
        return std::nullopt;
    return encoding == "gb18030" ? TTextEncoding::Gb18030 : TTextEncoding::Utf8;
}

std::optional<TChosen> Choose(const TLaw& law, TCliIo& io)
{
    try {
        TChosen c;
        std::string paid = law.Paid;
        if (paid.empty()) {
            const TMonth today = Today();
            const TLawRules* now = LawRules::InForce(today);
            if (law.Law.empty() || (now && now->Law == law.Law))
                paid = today.Text();
        }
        c.Rules = &LawRules::Choose(law.Law, paid);
        c.Paid = TMonth::Parse(paid);
        return c;
    } catch (const ELawRefused& e) {
        io.Err << LawForms::RefusalText(e.Refusal()) << '\n';
        return std::nullopt;
    }
}

std::optional<TChosen> Choose2011(const std::string& command, const TLaw& law, TCliIo& io)
{
    const TLawRules& y2011 = Rules2011();
    TLaw named = law;
    if (named.Law.empty() && named.Paid.empty())
        named.Law = y2011.Law;
    auto chosen = Choose(named, io);
    if (chosen && chosen->Rules->Wage != TWageMethod::Schedule2011) {
        io.Err << command << "只用于" << y2011.From.FirstDayText() << "至"
               << LawRules::LawEnd(y2011)->LastDayText() << "的税法（--law " << y2011.Law
               << "）：它是那时计算页面的反算，以后的税法没有。\n";
        return std::nullopt;
    }
    return chosen;
}

CliJson::Json LawAndPaid(const TChosen& chosen)
{
    return CliJson::Json{{"Law", chosen.Rules->Law},
                         {"Paid", chosen.Paid ? CliJson::Json(chosen.Paid->Text()) : nullptr}};
}

} // namespace CommandOptions
