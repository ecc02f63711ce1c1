#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "field_read_ahead.h"

struct csv_parser;

namespace vantrel::cli {

// Receives the records of a CSV stream one by one, in input order.
class RecordSink {
public:
    virtual ~RecordSink() = default;
    // `fields` holds the record's fields, unquoted. The views are valid
    // only during the call, and FieldReadAhead bytes from the start of each
    // are readable.
    virtual void OnRecord(const std::vector<std::string_view> &fields) = 0;
};

// Streaming RFC 4180 reader. Bytes go in by Feed, in pieces of any size;
// every complete record goes out to the sink as soon as it ends, so memory
// stays bounded by the longest record, not by the input.
//   "a,b\r\n"            -> [a] [b]
//   "\"x,\"\"y\"\"\",z\n" -> [x,"y"] [z]
//   " a ,b"              -> [ a ] [b]       (blanks are kept)
//   "a,b,\n"             -> [a] [b] []
//   "\n\n"               -> no records      (blank lines are skipped)
// Lines end in LF, CRLF or CR; the last line needs no line end. A UTF-8
// byte order mark at the very start is dropped.
// Raises InputError, naming the line, for a quote inside an unquoted field,
// text after a closing quote, a quoted field still open at the end, and a
// record longer than MaxRecordBytes (its fields plus one byte for each
// separator). An exception thrown by the sink propagates out of Feed or
// Finish; after any exception the reader delivers nothing more.
class CsvRecordReader {
public:
    static constexpr std::size_t MaxRecordBytes = std::size_t{1} << 16;

    explicit CsvRecordReader(RecordSink &sink);
    ~CsvRecordReader();
    CsvRecordReader(const CsvRecordReader &) = delete;
    CsvRecordReader &operator=(const CsvRecordReader &) = delete;

    void Feed(std::string_view bytes);
    // Ends the input: delivers a last record that had no line end.
    void Finish();

private:
    static void FieldCallback(void *data, std::size_t length, void *self);
    static void RecordCallback(int terminator, void *self);

    void AddField(std::string_view field);
    void EndRecord();
    void ParseSlice(std::string_view bytes);
    bool AtRecordStart() const;
    std::size_t TakePlainRecords(std::string_view bytes, std::size_t at);
    void ParseWithLibrary(std::string_view bytes, std::size_t from, std::size_t to);
    void RethrowPending();
    [[noreturn]] void Fail(const std::string &message);
    std::string TooLongMessage() const;

    RecordSink &m_sink;
    std::unique_ptr<csv_parser> m_parser;
    std::string m_recordText;               // the record's fields, end to end
    std::vector<std::size_t> m_fieldEnds;   // where each field ends in it
    std::vector<std::string_view> m_fieldViews;  // the record going out
    std::size_t m_recordBytes = 0;
    bool m_recordTooLong = false;
    bool m_atStart = true;
    std::string m_startBytes;  // the first bytes, held until a mark can be ruled out
    std::uint64_t m_lineEnds = 0;  // in the bytes already parsed
    bool m_pendingCR = false;      // those bytes end in CR
    bool m_failed = false;
    std::exception_ptr m_pending;
};

}  // namespace vantrel::cli
