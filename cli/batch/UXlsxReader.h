#pragma once

#include "URecordReader.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

// The rows of one worksheet of an Excel workbook (.xlsx), streamed: minizip
// takes the zip apart and expat reads the worksheet's XML chunk by chunk, so
// memory does not grow with the rows (the shared strings are kept whole).
// Each row is a record numbered by its row in the sheet; cells are text as
// Excel shows them: shared and inline strings, numbers to 15 significant
// digits, a formula's cached value, TRUE/FALSE, blanks where no cell is.
class TXlsxReader : public TRecordReader
{
public:
    // in: the workbook, seekable, left open; sheet: its name, empty for the
    // first. Raises EMalformed where it is no workbook or has no such sheet.
    // The messages of EMalformed end without a full stop.
    TXlsxReader(std::FILE* in, const std::string& sheet);
    ~TXlsxReader() override;
    TXlsxReader(const TXlsxReader&) = delete;
    TXlsxReader& operator=(const TXlsxReader&) = delete;

    bool Header(TCsvRecord& header) override;
    bool Next(TCsvRecord& record) override;
    long long StoppedAt() const override;

    struct TParse; // the worksheet parser's state, inside the .cpp

private:
    bool Fill();

    void* zip = nullptr;
    std::unique_ptr<TParse> parse;
    std::size_t columns = 0; // the header's, once read
    long long lastRow = 0;
};
