#include "csv_record_reader.h"

#include <csv.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "cli_errors.h"
#include "csv_scan.h"

namespace vantrel::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// Slices keep libcsv's field buffer within reach of the record limit even
// when a caller feeds one huge piece.
constexpr std::size_t SliceBytes = 64 * 1024;

// Blanks belong to the field: ParseInteger rejects a trailing blank, and
// quietly trimming it would make the calculator accept what the window
// refuses.
int NoBlanks(unsigned char) { return 0; }

// Line ends in `bytes`: every LF, and every CR not followed by LF.
// `pendingCR` carries a CR at the end of one piece over to the next.
std::uint64_t CountLineEnds(std::string_view bytes, bool &pendingCR)
{
    if (bytes.empty())
        return 0;
    std::uint64_t count = CountLineFeeds(bytes.data(), bytes.data() + bytes.size());
    if (pendingCR && bytes.front() != '\n')
        ++count;
    const char *const end = bytes.data() + bytes.size();
    for (const char *cr = bytes.data(); cr != end;) {
        cr = static_cast<const char *>(std::memchr(cr, '\r', static_cast<std::size_t>(end - cr)));
        if (cr == nullptr)
            break;
        ++cr;
        if (cr != end && *cr != '\n')
            ++count;
    }
    pendingCR = bytes.back() == '\r';
    return count;
}

}  // namespace

CsvRecordReader::CsvRecordReader(RecordSink &sink) : m_sink(sink), m_parser(std::make_unique<csv_parser>())
{
    if (csv_init(m_parser.get(), CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    csv_set_space_func(m_parser.get(), NoBlanks);
}

CsvRecordReader::~CsvRecordReader() { csv_free(m_parser.get()); }

void CsvRecordReader::Feed(std::string_view bytes)
{
    if (m_failed)
        return;
    if (m_atStart) {
        // The mark may arrive split over several pieces: hold the first
        // bytes until they either complete it or rule it out.
        const std::size_t take = std::min(bytes.size(), ByteOrderMark.size() - m_startBytes.size());
        m_startBytes.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (m_startBytes.size() < ByteOrderMark.size() && ByteOrderMark.starts_with(m_startBytes))
            return;
        m_atStart = false;
        const std::string start = std::move(m_startBytes);
        if (start != ByteOrderMark)
            ParseSlice(start);
    }
    while (!bytes.empty()) {
        const std::size_t length = std::min(bytes.size(), SliceBytes);
        ParseSlice(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
}

void CsvRecordReader::ParseSlice(std::string_view bytes)
{
    if (m_failed)
        return;
    // Records without a quote go out straight from the input bytes; libcsv
    // reads, a line at a time, only what holds a quote (or ends the piece
    // unfinished), and the lines after such a record come back here as soon
    // as libcsv stands between records again.
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (AtRecordStart())
            done = TakePlainRecords(bytes, done);
        if (done == bytes.size())
            break;
        const std::size_t lineEnd = bytes.find_first_of("\r\n", done);
        const std::size_t chunkEnd = lineEnd == std::string_view::npos ? bytes.size() : lineEnd + 1;
        ParseWithLibrary(bytes, done, chunkEnd);
        done = chunkEnd;
    }
    m_lineEnds += CountLineEnds(bytes, m_pendingCR);
}

bool CsvRecordReader::AtRecordStart() const
{
    constexpr int RowNotBegun = 0;  // libcsv's state between records
    return m_parser->pstate == RowNotBegun && m_parser->entry_pos == 0 && m_fieldEnds.empty();
}

// A line with no quote is split at its commas exactly as libcsv splits it
// (blanks are field text, CR and LF end the record, empty lines are
// skipped); anything else is left to libcsv from the line's start on.
std::size_t CsvRecordReader::TakePlainRecords(std::string_view bytes, std::size_t at)
{
    const char *const end = bytes.data() + bytes.size();
    const char *p = bytes.data() + at;
    for (;;) {
        while (p != end && (*p == '\n' || *p == '\r')) ++p;
        const char *const lineStart = p;
        m_fieldViews.clear();
        const char *fieldStart = p;
        // 64 bytes at a time while they last, the fields taken from the
        // commas before the first stop; then field by field.
        for (const char *block = p;; block += 64) {
            if (end - block < 64) {
                p = FindFieldEnd(fieldStart, end);
                while (p != end && *p == ',') {
                    m_fieldViews.emplace_back(fieldStart, static_cast<std::size_t>(p - fieldStart));
                    fieldStart = p + 1;
                    p = FindFieldEnd(fieldStart, end);
                }
                break;
            }
            const ByteMasks masks = MaskBlock(block);
            const std::uint64_t beforeStop =
                masks.stops == 0 ? ~std::uint64_t{0} : (masks.stops & -masks.stops) - 1;
            for (std::uint64_t commas = masks.commas & beforeStop; commas != 0; commas &= commas - 1) {
                const char *const comma = block + std::countr_zero(commas);
                m_fieldViews.emplace_back(fieldStart, static_cast<std::size_t>(comma - fieldStart));
                fieldStart = comma + 1;
            }
            if (masks.stops != 0) {
                p = block + std::countr_zero(masks.stops);
                break;
            }
        }
        // Unfinished, quoted or too long: libcsv's business, and its errors.
        // So is a line that ends too near the piece's end for every field
        // to have its read-ahead here; libcsv's copy of it has that room.
        if (p == end || *p == '"' || static_cast<std::size_t>(p - lineStart) + 1 > MaxRecordBytes ||
            static_cast<std::size_t>(end - p) < FieldReadAhead)
            return static_cast<std::size_t>(lineStart - bytes.data());
        m_fieldViews.emplace_back(fieldStart, static_cast<std::size_t>(p - fieldStart));
        ++p;  // the line end; a following LF counts as an empty line
        try {
            m_sink.OnRecord(m_fieldViews);
        } catch (...) {
            m_failed = true;
            throw;
        }
    }
}

void CsvRecordReader::ParseWithLibrary(std::string_view bytes, std::size_t from, std::size_t to)
{
    const std::string_view chunk = bytes.substr(from, to - from);
    const std::size_t parsed = csv_parse(m_parser.get(), chunk.data(), chunk.size(), FieldCallback,
                                         RecordCallback, this);
    RethrowPending();
    if (m_recordTooLong || m_recordBytes + m_parser->entry_pos > MaxRecordBytes)
        Fail(TooLongMessage());
    if (parsed < chunk.size()) {
        const std::size_t at = from + parsed;
        bool pendingCR = m_pendingCR;
        const std::uint64_t line = m_lineEnds + CountLineEnds(bytes.substr(0, at), pendingCR) + 1;
        const int error = csv_error(m_parser.get());
        if (error == CSV_ENOMEM || error == CSV_ETOOBIG)
            Fail("input too large at line " + std::to_string(line));
        const std::string what = bytes[at] == '"' ? "a quote inside an unquoted field"
                                                  : "text after the closing quote of a field";
        Fail("malformed CSV at line " + std::to_string(line) + ": " + what);
    }
}

void CsvRecordReader::Finish()
{
    if (m_failed)
        return;
    if (m_atStart) {
        m_atStart = false;
        const std::string start = std::move(m_startBytes);
        if (start != ByteOrderMark)
            ParseSlice(start);
        if (m_failed)
            return;
    }
    const int result = csv_fini(m_parser.get(), FieldCallback, RecordCallback, this);
    RethrowPending();
    if (m_recordTooLong)
        Fail(TooLongMessage());
    if (result != 0)
        Fail("malformed CSV: a quoted field is still open at the end of the input");
}

std::string CsvRecordReader::TooLongMessage() const
{
    // The slice that overflowed has not been counted yet: its first line is
    // the closest line number at hand.
    return "malformed CSV near line " + std::to_string(m_lineEnds + 1) + ": a record longer than " +
           std::to_string(MaxRecordBytes) + " bytes";
}

// libcsv is C: nothing may be thrown through it. Callbacks park an exception
// and the parse call that invoked them rethrows it.
void CsvRecordReader::FieldCallback(void *data, std::size_t length, void *self)
{
    auto *reader = static_cast<CsvRecordReader *>(self);
    if (reader->m_failed)
        return;
    try {
        reader->AddField(std::string_view(static_cast<const char *>(data), length));
    } catch (...) {
        reader->m_failed = true;
        reader->m_pending = std::current_exception();
    }
}

void CsvRecordReader::RecordCallback(int, void *self)
{
    auto *reader = static_cast<CsvRecordReader *>(self);
    if (reader->m_failed)
        return;
    try {
        reader->EndRecord();
    } catch (...) {
        reader->m_failed = true;
        reader->m_pending = std::current_exception();
    }
}

void CsvRecordReader::AddField(std::string_view field)
{
    m_recordBytes += field.size() + 1;
    if (m_recordBytes > MaxRecordBytes) {
        m_recordTooLong = true;
        return;
    }
    m_recordText += field;
    m_fieldEnds.push_back(m_recordText.size());
}

void CsvRecordReader::EndRecord()
{
    if (m_recordTooLong) {
        m_failed = true;  // the slice's parse call reports it
        return;
    }
    // The views are made only now: the text may have moved while it grew.
    // Zeros behind it give the last field its read-ahead.
    m_recordText.append(FieldReadAhead, '\0');
    m_fieldViews.clear();
    std::size_t start = 0;
    for (const std::size_t end : m_fieldEnds) {
        m_fieldViews.emplace_back(m_recordText.data() + start, end - start);
        start = end;
    }
    m_recordBytes = 0;
    m_fieldEnds.clear();
    m_sink.OnRecord(m_fieldViews);
    m_recordText.clear();  // only after the sink is done with the views
}

void CsvRecordReader::RethrowPending()
{
    if (m_pending) {
        std::exception_ptr pending = std::move(m_pending);
        m_pending = nullptr;
        std::rethrow_exception(pending);
    }
}

void CsvRecordReader::Fail(const std::string &message)
{
    m_failed = true;
    throw InputError(message);
}

}  // namespace vantrel::cli
