#include "UBatchFile.h"

#include "UConsole.h"
#include "UText.h"
#ifdef LEVORA_XLSX
#include "UXlsxWriter.h"
#endif

#include <cstdio>
#include <optional>

namespace {

#ifdef LEVORA_XLSX
// The workbook's sheet 汇总: what the error stream's summary says, in figures.
TXlsxWriter::TSummary SummarySheet(const TBatchDriver::TSummary& s)
{
    return {{"行数", std::to_string(s.Rows)},
            {"被拒绝的行", std::to_string(s.Refused)},
            {"跨越多行的行（引号内含换行）", std::to_string(s.MultiLine)},
            {"税额合计", s.TotalFigure.empty() ? s.Total : s.TotalFigure}};
}

// Whether the file has something in it.
bool Written(const std::string& path)
{
    std::FILE* f = TConsole::OpenForReading(path);
    const bool some = f && std::fgetc(f) != EOF;
    if (f)
        std::fclose(f);
    return some;
}
#endif

} // namespace

bool IsWorkbookName(const std::string& file)
{
    return file.size() > 5 && Text::EqualsIgnoringCase(file.substr(file.size() - 5), ".xlsx");
}

int RunBatchFile(const TBatchDriver& batch, const std::string& file, TCliIo& io,
                 const std::string& sheet, const std::string& output)
{
    const bool workbookOut = IsWorkbookName(output);
    if (workbookOut && !TBatchDriver::HandlesWorkbooks) {
        io.Err << "这一版本的程序不能写出Excel工作簿（.xlsx）：请用.csv的文件名。\n";
        return 2;
    }
    if (workbookOut && batch.Output() != TBatchOutput::Csv) {
        io.Err << "Excel工作簿（.xlsx）只写出CSV的各栏：--json的结果请用其他文件名。\n";
        return 2;
    }
    const bool workbook = IsWorkbookName(file);
    if (!sheet.empty() && !workbook) {
        io.Err << "--sheet只用于Excel工作簿（.xlsx）。\n";
        return 2;
    }
    if (workbook && !TBatchDriver::HandlesWorkbooks) {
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
    // stops part way leaves nothing half-written. A workbook is written whole
    // at the end: its place is tried first, before the rows are computed.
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
        if (workbookOut) {
            std::fclose(out);
            out = nullptr;
        }
    }
    int status = 2;
    try {
#ifdef LEVORA_XLSX
        std::optional<TXlsxWriter> book;
        if (workbookOut)
            book.emplace(partial);
        const auto summary =
            book       ? (workbook ? batch.RunWorkbook(in, sheet, *book) : batch.Run(in, *book))
            : workbook ? batch.RunWorkbook(in, sheet, out)
                       : batch.Run(in, out);
        if (book && summary.ExitStatus() != 2) {
            book->Close(SummarySheet(summary));
            // The library writes by a name of its own making: make sure it was this file.
            if (!Written(partial))
                throw TTableWriter::ECannotHold(partial);
        }
#else
        const auto summary = batch.Run(in, out);
#endif
        if (out)
            std::fflush(out); // the rows before the summary, in a console too
        io.Err << TBatchDriver::SummaryText(summary) << '\n';
        status = summary.ExitStatus();
    } catch (const TBatchDriver::EBatchError& e) {
        if (out)
            std::fflush(out);
        io.Err << e.what() << '\n';
    } catch (const TTableWriter::ECannotHold& e) {
        io.Err << "无法写出结果：" << e.what() << '\n';
    }
    if (in != io.In)
        std::fclose(in);
    if (!output.empty()) {
        const bool closed = !out || std::fclose(out) == 0;
        if (status == 2 || !closed || !TConsole::Replace(partial, output)) {
            if (status != 2)
                io.Err << "无法写出结果：" << output << '\n';
            TConsole::Remove(partial);
            return 2;
        }
    }
    return status;
}
