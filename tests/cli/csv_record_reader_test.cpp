/*
 * Checks the CSV reader and the byte scans beneath it, mostly by doing the same work in two ways
 * and comparing the results. Reader tests feed a text whole and then one byte at a time, collect
 * the records in a sink and expect equal records or an equal error. Scan tests compare the block
 * routines with their byte-by-byte counterparts over generated texts. The generators use fixed
 * seeds, so a failing text comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli_errors.h"
#include "csv_record_reader.h"
#include "csv_scan.h"

namespace vantrel::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

class RecordingSink : public RecordSink {
public:
    void OnRecord(const std::vector<std::string_view> &fields) override
    {
        // Every byte of each field's read-ahead is touched: a sanitizer
        // build stops here if the reader promised more than it has.
        for (const std::string_view field : fields) {
            unsigned touched = 0;
            for (std::size_t i = 0; i < FieldReadAhead; ++i)
                touched += static_cast<unsigned char>(field.data()[i]);
            // Keeping the sum gives the reads above a lasting effect; if it were dropped, an
            // optimiser could remove the loop and the read-ahead would go unchecked.
            m_touched += touched;
        }
        // The views are copied into owning strings here, so the records stay usable after the
        // reader moves on to other input.
        m_records.emplace_back(fields.begin(), fields.end());
    }
    unsigned m_touched = 0;
    Records m_records;
};

enum class Pieces { Whole, ByteByByte };

// Reads `input` and returns the records, or rethrows the reader's error.
Records Read(const std::string &input, Pieces pieces, RecordingSink &sink)
{
    // Each call gets a fresh reader, so no error state carries over. The sink belongs to the
    // caller, who can still look at the records delivered before an exception.
    CsvRecordReader reader(sink);
    if (pieces == Pieces::Whole) {
        reader.Feed(input);
    } else {
        // Each view points at a loop variable that is gone after the iteration, so the reader has
        // to copy any byte it needs later.
        for (const char c : input)
            reader.Feed(std::string_view(&c, 1));
    }
    // Finish is needed for a last record without a line end, and for noticing a quote that is
    // still open when the input stops.
    reader.Finish();
    return sink.m_records;
}

// A row with an error set ignores its records; the error need only be part of the exception's
// text.
struct ReaderCase {
    const char *name;
    std::string input;
    Records records;           // when it reads
    const char *error = nullptr;  // the InputError's text, when it does not
};

// Literals are split after a byte order mark because a hex escape takes in every hex digit that
// follows, so a or b would become part of it. The row with a NUL passes explicit lengths, 8 for
// the input and 3 for the field, since a plain C string would end at the NUL. The size rows sit on
// both sides of the limit: 65535 bytes plus a line feed still read, 65537 bytes do not.
const ReaderCase ReaderCases[] = {
    {"LfLines", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
    {"CrLfLines", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
    {"CrLines", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
    {"NoLineEndAtTheEnd", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"BlankLinesSkipped", "a,b\n\n\r\n\nc,d\n", {{"a", "b"}, {"c", "d"}}},
    {"ByteOrderMarkDropped", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
    {"ByteOrderMarkOnlyAtTheStart", "a\n\xEF\xBB\xBF" "b\n", {{"a"}, {"\xEF\xBB\xBF" "b"}}},
    {"PartOfAMarkIsData", "\xEF\xBB" "a\n", {{"\xEF\xBB" "a"}}},
    {"OnlyAMark", "\xEF\xBB\xBF", {}},
    {"Empty", "", {}},
    {"BlanksKept", " a , b \n", {{" a ", " b "}}},
    {"TrailingSeparatorIsAnEmptyField", "a,b,\n", {{"a", "b", ""}}},
    {"EmptyFields", ",,\n", {{"", "", ""}}},
    {"QuotedSeparator", "\"1,5\",x\n", {{"1,5", "x"}}},
    {"QuotedQuote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
    {"QuotedLineEnds", "\"a\r\nb\",c\n", {{"a\r\nb", "c"}}},
    {"QuotedEmpty", "\"\",x\n", {{"", "x"}}},
    // Lines without a quote are split straight from the input, the others
    // by libcsv; the reading goes back and forth between the two.
    {"PlainQuotedPlain", "a,b\n\"c\",d\ne,f\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
    {"PlainAfterQuotedLineEnd", "\"a\nb\",c\r\nd,e\r\n", {{"a\nb", "c"}, {"d", "e"}}},
    {"QuoteLateInALine", "a,b,\"c\"\n,\n", {{"a", "b", "c"}, {"", ""}}},
    {"LongestPlainRecord", std::string(CsvRecordReader::MaxRecordBytes - 1, 'x') + "\ny\n",
     {{std::string(CsvRecordReader::MaxRecordBytes - 1, 'x')}, {"y"}}},
    {"TabAndNulAreData", std::string("a\tb,c\0d\n", 8), {{"a\tb", std::string("c\0d", 3)}}},
    {"QuoteInsideUnquotedField", "a,b\nc,d\"e\n", {},
     "malformed CSV at line 2: a quote inside an unquoted field"},
    {"TextAfterClosingQuote", "a\n\"b\"c\n", {}, "malformed CSV at line 2: text after the closing quote of a field"},
    {"BlankAfterClosingQuote", "\"b\" ,c\n", {}, "malformed CSV at line 1: text after the closing quote of a field"},
    {"LineCountAfterQuotedLineEnds", "\"a\nb\nc\",x\r\ny,z\"\n", {},
     "malformed CSV at line 4: a quote inside an unquoted field"},
    {"LineCountWithCrLines", "a\rb\rc\"\r", {}, "malformed CSV at line 3: a quote inside an unquoted field"},
    {"QuoteStillOpenAtTheEnd", "a,b\n\"c,d\n", {},
     "malformed CSV: a quoted field is still open at the end of the input"},
    {"RecordTooLong", std::string(CsvRecordReader::MaxRecordBytes + 1, 'x') + "\n", {},
     "a record longer than 65536 bytes"},
    {"QuotedFieldTooLong", "\"" + std::string(CsvRecordReader::MaxRecordBytes + 1, 'x'), {},
     "a record longer than 65536 bytes"},
    {"TooManyFields", std::string(CsvRecordReader::MaxRecordBytes, ',') + "\n", {},
     "a record longer than 65536 bytes"},
};

class CsvRecordReaderTest : public testing::TestWithParam<ReaderCase> {};

// Both ways of feeding are held to the same expected row, so a mark, a CR LF pair or a doubled
// quote cut between two calls must read as if it were whole.
TEST_P(CsvRecordReaderTest, WholeAndByteByByteAgree)
{
    const ReaderCase &c = GetParam();
    for (const Pieces pieces : {Pieces::Whole, Pieces::ByteByByte}) {
        SCOPED_TRACE(pieces == Pieces::Whole ? "whole" : "byte by byte");
        RecordingSink sink;
        if (c.error == nullptr) {
            EXPECT_EQ(Read(c.input, pieces, sink), c.records);
            continue;
        }
        try {
            Read(c.input, pieces, sink);
            // This records the failure without leaving the test, so the byte-by-byte pass still
            // runs after a failed whole pass.
            ADD_FAILURE() << "read without an error";
        } catch (const InputError &error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CsvRecordReaderTest, testing::ValuesIn(ReaderCases),
                         [](const testing::TestParamInfo<ReaderCase> &row) { return row.param.name; });

// The third line is the malformed one: "a" and "b" have reached the sink by then, and "d" must not
// follow them.
TEST(CsvRecordReader, RecordsBeforeAMalformedOneAreDelivered)
{
    RecordingSink sink;
    EXPECT_THROW(Read("a\nb\nc\"\nd\n", Pieces::Whole, sink), InputError);
    EXPECT_EQ(sink.m_records, (Records{{"a"}, {"b"}}));
}

TEST(CsvRecordReader, LongestAllowedRecordReads)
{
    RecordingSink sink;
    const std::string field(CsvRecordReader::MaxRecordBytes - 1, 'x');  // plus its line end
    EXPECT_EQ(Read(field + "\n", Pieces::Whole, sink), (Records{{field}}));
}

// A sink that fails on its second record: the failure must come out of the
// reader (not be lost inside the C parser) and nothing after it delivered.
class FailingSink : public RecordSink {
public:
    void OnRecord(const std::vector<std::string_view> &fields) override
    {
        // The call is counted before it throws, so the failing record "b" brings the count to 2
        // and any later delivery would show as 3.
        if (++m_calls == 2)
            throw std::runtime_error("sink failed");
        m_last.assign(fields.front());
    }
    int m_calls = 0;
    std::string m_last;
};

TEST(CsvRecordReader, SinkFailureStopsTheReader)
{
    FailingSink sink;
    CsvRecordReader reader(sink);
    EXPECT_THROW(reader.Feed("a\nb\nc\nd\n"), std::runtime_error);
    // After the failure, feeding more and finishing must neither throw nor deliver.
    reader.Feed("e\n");
    reader.Finish();
    EXPECT_EQ(sink.m_calls, 2);
    EXPECT_EQ(sink.m_last, "a");
}

// Texts of the bytes the scans look for, among others, at every length
// around the sixteen-byte blocks.
std::vector<std::string> ScanTexts()
{
    std::mt19937 draw(7);
    const std::string alphabet = "a,\n\r\" 1.\xE9";
    std::vector<std::string> texts;
    for (std::size_t length = 0; length <= 140; ++length)
        for (int density = 0; density < 4; ++density)
            for (int repeat = 0; repeat < 8; ++repeat) {
                // Density sets the share of bytes drawn from the alphabet: 0 gives only 'x', 3
                // gives about three in four. The alphabet's last byte is above 0x7F, which is
                // negative where char is signed, so a scan that compares signed values wrongly can
                // show up.
                std::string text;
                for (std::size_t i = 0; i < length; ++i)
                    text += draw() % 4 < static_cast<unsigned>(density) ? alphabet[draw() % alphabet.size()]
                                                                        : 'x';
                texts.push_back(text);
            }
    return texts;
}

TEST(CsvScan, BlocksFindWhatTheByteLoopFinds)
{
    for (const std::string &text : ScanTexts()) {
        const char *const end = text.data() + text.size();
        // Starting at every position, the end included, covers unaligned starts, short remainders
        // and the empty range.
        for (const char *p = text.data(); p <= end; ++p) {
            EXPECT_EQ(FindFieldEnd(p, end), FindFieldEndByteByByte(p, end))
                << '"' << text << "\" from " << p - text.data();
            EXPECT_EQ(CountLineFeeds(p, end), CountLineFeedsByteByByte(p, end)) << '"' << text << '"';
        }
    }
}

TEST(CsvScan, BlockMasksAreTheByteLoopsMasks)
{
    for (const std::string &text : ScanTexts()) {
        // A mask covers 64 bytes, so shorter texts are skipped and a text of 140 is tried at
        // offsets 0 to 76. Adding 64 on the left avoids the unsigned wraparound that size() - 64
        // would give for a short text.
        for (std::size_t at = 0; at + 64 <= text.size(); ++at) {
            const ByteMasks block = MaskBlock(text.data() + at);
            const ByteMasks byByte = MaskBlockByteByByte(text.data() + at);
            EXPECT_EQ(block.commas, byByte.commas) << '"' << text << "\" from " << at;
            EXPECT_EQ(block.stops, byByte.stops) << '"' << text << "\" from " << at;
        }
    }
}

TEST(CsvScan, LineFeedCountBeyondALanesReach)
{
    // More than 255 blocks in a row, each lane counting up to the limit.
    const std::string text(16 * 600 + 5, '\n');
    // The text has 9605 line feeds: 600 full blocks and a rest of 5. A byte-wide lane holds at
    // most 255, so a count not carried over in time would come out too small.
    EXPECT_EQ(CountLineFeeds(text.data(), text.data() + text.size()), text.size());
}

// The plain split (whole input) and libcsv (a byte at a time, which never
// leaves the plain split a whole line) over the same texts: the same
// records, or the same error.
TEST(CsvRecordReader, PlainSplitReadsAsLibcsvReads)
{
    std::mt19937 draw(11);
    const std::string alphabet = ",,,\"abc 7";
    for (int i = 0; i < 4000; ++i) {
        std::string input;
        // Short and long lines, across 64-byte blocks and in the rest after them.
        const std::size_t length = draw() % 300;
        // Even rounds end a line at about one byte in 5, odd rounds at about one in 60, which
        // gives the short and the long lines.
        const unsigned lineEndEvery = i % 2 == 0 ? 5 : 60;
        const bool quotes = i % 3 == 0;
        for (std::size_t k = 0; k < length; ++k) {
            char c = draw() % lineEndEvery == 0 ? "\n\r"[draw() % 2] : alphabet[draw() % alphabet.size()];
            // Two rounds in three have their quotes replaced by a plain letter, so those inputs
            // hold no quoted field at all.
            if (c == '"' && !quotes)
                c = 'q';
            input += c;
        }
        std::string results[2];
        for (const Pieces pieces : {Pieces::Whole, Pieces::ByteByByte}) {
            RecordingSink sink;
            std::string &result = results[pieces == Pieces::Whole ? 0 : 1];
            try {
                for (const auto &record : Read(input, pieces, sink)) {
                    // Brackets keep field borders visible: "a," gives [a][] while "a" gives [a],
                    // which joined text alone would not tell apart.
                    for (const std::string &field : record) result += "[" + field + "]";
                    result += "\n";
                }
            } catch (const InputError &error) {
                // Read throws before the loop appends anything, so a result is either all records
                // or just the error text, and line numbers in the message are compared too.
                result = error.what();
            }
        }
        EXPECT_EQ(results[0], results[1]) << input;
    }
}

}  // namespace
}  // namespace vantrel::cli
