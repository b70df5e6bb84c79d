#include "UCli.h"

#include "UCommandTable.h"
#include "UVersion.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <regex>
#include <sstream>

namespace {

// Columns a text takes in a terminal: two for a Chinese character.
std::size_t Columns(std::string_view text)
{
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        columns += length >= 3 ? 2 : 1;
        i += length;
    }
    return columns;
}

// CLI11's layout, aligned by columns rather than bytes, so that Chinese
// type names and captions keep the descriptions in line.
class TFormatter : public CLI::Formatter
{
public:
    std::string make_option(const CLI::Option* opt, bool positional) const override
    {
        const std::string name = "  " + make_option_name(opt, positional) + make_option_opts(opt);
        const std::string desc = make_option_desc(opt);
        const std::size_t width = get_column_width();
        std::string out = name;
        if (Columns(name) >= width)
            out += "\n" + std::string(width, ' ');
        else
            out += std::string(width - Columns(name), ' ');
        for (const char c : desc) {
            out += c;
            if (c == '\n')
                out += std::string(width, ' ');
        }
        return out + "\n";
    }
};

// CLI11's texts in Chinese: the help's labels, and its parse errors by their kind.
void Localize(CLI::App& app)
{
    auto formatter = std::make_shared<TFormatter>();
    formatter->label("Usage", "用法");
    formatter->label("OPTIONS", "选项");
    formatter->label("SUBCOMMAND", "子命令");
    formatter->label("SUBCOMMANDS", "子命令");
    formatter->label("Positionals", "参数");
    formatter->label("REQUIRED", "必填");
    formatter->label("TEXT", "文本");
    formatter->label("INT", "整数");
    app.formatter(formatter);
    app.option_defaults()->group("选项");
    app.set_help_flag("-h,--help", "显示帮助后退出");
}

// What an option's value is, in the help: an amount unless named here.
void NameValues(CLI::App& cmd)
{
    static const std::pair<std::string_view, std::string_view> Values[] = {
        {"--law", "税法"},   {"--paid", "年月"},     {"--year", "年度"}, {"--start-month", "月份"},
        {"--input", "文件"}, {"FILE", "文件"},       {"KIND", "种类"},   {"--output", "文件"},
        {"--sheet", "名称"}, {"--encoding", "编码"},
    };
    for (CLI::Option* opt : cmd.get_options()) {
        if (opt->get_type_name().empty() || opt == cmd.get_help_ptr())
            continue;
        std::string_view value = "金额";
        for (const auto& [name, text] : Values)
            if (opt->get_name() == name)
                value = text;
        opt->type_name(std::string(value));
    }
}

std::string ErrorText(const CLI::ParseError& e)
{
    const std::string what = e.what();
    std::smatch m;
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (what.find("subcommand") == std::string::npos &&
            std::regex_match(what, m, std::regex("(.+) is required")))
            return "缺少" + m[1].str() + "。";
        return "请给出一个子命令，如wage、bonus、reconcile。";
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&e) &&
        std::regex_match(what, m,
                         std::regex("The following arguments? (?:was|were) not expected: (.*)")))
        return "多余的参数：" + m[1].str();
    if (dynamic_cast<const CLI::ValidationError*>(&e)) {
        if (std::regex_match(what, m, std::regex("(\\S+): (.*) not in \\{(.*)\\}")))
            return m[1].str() + "的值“" + m[2].str() + "”无效，可选：" + m[3].str() + "。";
        if (std::regex_match(what, m, std::regex("(\\S+): Value (.*) not in range (.*) to (.*)")))
            return m[1].str() + "的值" + m[2].str() + "不在" + m[3].str() + "至" + m[4].str() +
                   "之间。";
    }
    if (dynamic_cast<const CLI::ConversionError*>(&e) &&
        std::regex_match(what, m, std::regex("Could not convert: (\\S+) = (.*)")))
        return m[1].str() + "的值“" + m[2].str() + "”无法读取。";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) &&
        std::regex_match(what, m, std::regex("(\\S+): .*")))
        return m[1].str() + "缺少或多出了值。";
    return "参数有误：" + what;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    TCliIo io(in, out, err);
    CLI::App app{"Levora个人所得税计算器 V" LEVORA_VERSION " — 个人所得税计算（命令行）\n"
                 "默认按本月施行的税法计算；--law或--paid选择2011年9月以来的其他税法。\n"
                 "金额以“.”为小数点，录入时四舍五入到分。",
                 "levora-tax-cli"};
    Localize(app);
    app.require_subcommand(1);
    TCommandContext context{io};
    for (const TAddCommand add : CommandTable())
        add(app, context);
    for (CLI::App* cmd : app.get_subcommands({})) {
        cmd->group("子命令");
        cmd->get_help_ptr()->group("选项");
        NameValues(*cmd);
    }

    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    int status = 2;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
        status = context.Status;
    } catch (const CLI::ParseError& e) {
        std::ostringstream helpOut, helpErr;
        if (dynamic_cast<const CLI::CallForHelp*>(&e) ||
            dynamic_cast<const CLI::CallForAllHelp*>(&e)) {
            status = app.exit(e, helpOut, helpErr);
            io.Out << helpOut.str();
            io.Err << helpErr.str();
        } else {
            io.Err << ErrorText(e) << "\n\n" << app.help();
        }
    } catch (const std::exception& e) {
        io.Err << e.what() << '\n';
        status = 1;
    }
    if (std::fflush(out) != 0 || std::ferror(out)) {
        const int error = errno;
        if (status != 2)
            io.Err << "无法写出结果：" << std::strerror(error) << '\n';
        status = 2;
    }
    std::fflush(err);
    return status;
}
