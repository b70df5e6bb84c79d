#pragma once

#include "UConsole.h"

#include <cstdio>
#include <iostream>
#include <string>

// Runs a batch (TBatch or TLawBatch) over a file, "-" for standard input, to
// standard output; the summary or the reason the file cannot be used goes to
// standard error. Returns the exit status: 2 when the file cannot be used.
template <class TAnyBatch> int RunBatchFile(const TAnyBatch& batch, const std::string& file)
{
    TConsole::BinaryStdio();
    std::FILE* in = stdin;
    if (file != "-") {
        in = TConsole::OpenForReading(file);
        if (!in) {
            std::cerr << "无法打开文件：" << file << '\n';
            return 2;
        }
    }
    int status = 2;
    try {
        const auto summary = batch.Run(in, stdout);
        std::fflush(stdout); // the rows before the summary, in a console too
        std::cerr << TAnyBatch::SummaryText(summary) << '\n';
        status = summary.ExitStatus();
    } catch (const typename TAnyBatch::EBatchError& e) {
        std::fflush(stdout);
        std::cerr << e.what() << '\n';
    }
    if (in != stdin)
        std::fclose(in);
    return status;
}
