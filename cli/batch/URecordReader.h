#pragma once

#include "UCsvRecord.h"

#include <stdexcept>

// Where the payroll driver takes its records from: a CSV file or a worksheet.
class TRecordReader
{
public:
    // The input turned out malformed part way (a worksheet's XML, say).
    class EMalformed : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~TRecordReader() = default;

    // The first record, as the table's header; false for empty input.
    virtual bool Header(TCsvRecord& header) = 0;
    // The next record; false at the end. Raises std::system_error when the
    // input cannot be read, EMalformed when it is broken.
    virtual bool Next(TCsvRecord& record) = 0;
    // Where the record being read when Next raised starts.
    virtual long long StoppedAt() const = 0;
};
