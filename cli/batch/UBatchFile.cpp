#include "UBatchFile.h"

#include "UConsole.h"

#include <cstdio>

int RunBatchFile(const TBatchDriver& batch, const std::string& file, TCliIo& io)
{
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
    int status = 2;
    try {
        const auto summary = batch.Run(in, io.Out.File());
        std::fflush(io.Out.File()); // the rows before the summary, in a console too
        io.Err << TBatchDriver::SummaryText(summary) << '\n';
        status = summary.ExitStatus();
    } catch (const TBatchDriver::EBatchError& e) {
        std::fflush(io.Out.File());
        io.Err << e.what() << '\n';
    }
    if (in != io.In)
        std::fclose(in);
    return status;
}
