#include "UBatchFile.h"

#include "UConsole.h"
#include "UText.h"

#include <cstdio>

bool IsWorkbookName(const std::string& file)
{
    return file.size() > 5 && Text::EqualsIgnoringCase(file.substr(file.size() - 5), ".xlsx");
}

int RunBatchFile(const TBatchDriver& batch, const std::string& file, TCliIo& io,
                 const std::string& sheet, const std::string& output)
{
    if (IsWorkbookName(output)) {
        io.Err << "这一版本的程序还不能写出Excel工作簿（.xlsx）：请用.csv的文件名。\n";
        return 2;
    }
    const bool workbook = IsWorkbookName(file);
    if (!sheet.empty() && !workbook) {
        io.Err << "--sheet只用于Excel工作簿（.xlsx）。\n";
        return 2;
    }
    if (workbook && !TBatchDriver::ReadsWorkbooks) {
        io.Err << "这一版本的程序不能读取Excel工作簿（.xlsx）：请在Excel中另存为CSV。\n";
        return 2;
    }
    if (io.In == stdin && io.Out.File() == stdout)
        TConsole::BinaryStdio();
    std::FILE* in = io.In;
    if (file != "-") {
        in = TConsole::OpenForReading(file);
        if (!in) {
            io.Err << "无法打开文件：" << file << '\n';
            return 2;
        }
    }
    // Written beside its place and renamed into it, so that an output that
    // stops part way leaves nothing half-written.
    const std::string partial = output.empty() ? std::string() : output + ".part";
    std::FILE* out = io.Out.File();
    if (!output.empty()) {
        out = TConsole::OpenForWriting(partial);
        if (!out) {
            io.Err << "无法写出结果：" << partial << '\n';
            if (in != io.In)
                std::fclose(in);
            return 2;
        }
    }
    int status = 2;
    try {
#ifdef LEVORA_XLSX
        const auto summary = workbook ? batch.RunWorkbook(in, sheet, out) : batch.Run(in, out);
#else
        const auto summary = batch.Run(in, out);
#endif
        std::fflush(out); // the rows before the summary, in a console too
        io.Err << TBatchDriver::SummaryText(summary) << '\n';
        status = summary.ExitStatus();
    } catch (const TBatchDriver::EBatchError& e) {
        std::fflush(out);
        io.Err << e.what() << '\n';
    }
    if (in != io.In)
        std::fclose(in);
    if (!output.empty()) {
        const bool closed = std::fclose(out) == 0;
        if (status == 2 || !closed || !TConsole::Replace(partial, output)) {
            if (status != 2)
                io.Err << "无法写出结果：" << output << '\n';
            TConsole::Remove(partial);
            return 2;
        }
    }
    return status;
}
