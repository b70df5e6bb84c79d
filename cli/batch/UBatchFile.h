#pragma once

#include "UBatchDriver.h"
#include "UCliIo.h"

#include <string>

// Runs a payroll over a file, "-" for the input stream, to the output stream;
// the summary or the reason the file cannot be used goes to the error stream.
// A file named *.xlsx is read as a workbook, its sheet named sheet or the
// first. output: a file to write instead of the output stream, which appears
// only when the run ends with status 0 or 1. Returns the exit status: 2 when
// the file cannot be used.
int RunBatchFile(const TBatchDriver& batch, const std::string& file, TCliIo& io,
                 const std::string& sheet = {}, const std::string& output = {});

// Whether the file's name ends in .xlsx, in any case.
bool IsWorkbookName(const std::string& file);
