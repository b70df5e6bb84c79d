#include "UCli.h"

#include "UCommandTable.h"
#include "UVersion.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <sstream>

int RunCli(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err)
{
    TCliIo io(in, out, err);
    CLI::App app{"Levora个人所得税计算器 V" LEVORA_VERSION " — 2011年个人所得税计算（命令行）\n"
                 "Amounts use \".\" as decimal separator and are rounded to cents on entry.",
                 "levora-tax-cli"};
    app.require_subcommand(1);
    TCommandContext context{io};
    for (const TAddCommand add : CommandTable())
        add(app, context);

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
            io.Err << e.what() << "\n\n" << app.help();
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
