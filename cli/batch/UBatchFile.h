#pragma once

#include "UBatchDriver.h"
#include "UCliIo.h"

#include <string>

// Runs a payroll over a file, "-" for the input stream, to the output stream;
// the summary or the reason the file cannot be used goes to the error stream.
// Returns the exit status: 2 when the file cannot be used.
int RunBatchFile(const TBatchDriver& batch, const std::string& file, TCliIo& io);
