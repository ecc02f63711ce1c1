#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "decimal_digits.h"
#include "extended.h"
#include "floating_point.h"
#include "number_text.h"
#include "vantrel_error.h"

// Expected values come from exact rational arithmetic done apart from this
// program (Python's fractions and decimal modules) or from the compiler's
// own reading of a decimal literal, never from the functions under test.
// Hexadecimal literals give extended values bit for bit: 0x8000000000000001P-63L
// is 1 + 2^-63.

namespace vantrel {
namespace {

std::string Describe(Extended value)
{
    const ExtendedBits bits = DecomposeBits(value);
    std::ostringstream out;
    out << (bits.negative ? "-" : "+") << " field 0x" << std::hex << std::uppercase << bits.biasedExponent
        << " significand 0x" << bits.significand;
    return out.str();
}

// Bit for bit, so that -0 differs from +0.
::testing::AssertionResult SameExtended(Extended actual, Extended expected)
{
    const ExtendedBits a = DecomposeBits(actual);
    const ExtendedBits e = DecomposeBits(expected);
    if (a.negative == e.negative && a.biasedExponent == e.biasedExponent && a.significand == e.significand)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << ", expected " << Describe(expected);
}

template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

std::string ErrorOf(void (*run)(const std::string &), const std::string &text)
{
    try {
        run(text);
    } catch (const VantrelError &error) {
        return error.what();
    }
    return "(no error)";
}

constexpr Extended LargestFinite = 0xFFFFFFFFFFFFFFFFP+16320L;
constexpr Extended SmallestDenormal = 0x1P-16445L;

// The exact midpoint between the largest finite extended and 2^16384, the
// first value that rounds to infinity (a tie, going to the even side).
const std::string OverflowMidpoint =
    "118973149535723176505351158982948866796625400469556721895649927756249918185172720476044944290457"
    "046138433056764616744328666255526748948793023632513609765434237723241753648908036202958495124648"
    "560574092817813661123067421904850038181180520787720310726881239888580817051703268776757919551260"
    "442611296993969730906497042135737359373754818979106457807539652027804156491987771033211787185996"
    "492320631117543475322122625353433719930462950413766867781210335973022293561007134342532563356262"
    "609267460063335819387905541393759243547993474715549691352074891450084783459970660481689991674771"
    "307443551458551137274603094678907537177579699931235422786658780337099286207273033150295133847635"
    "735008945346069635452157254692607776538304457707598289220004738023060594798392660507455937428888"
    "763514661408758068906506527143720723156203739676372818578090840614216621704787774611256823213431"
    "325634056809505691175988424606654072823115950827627377808673574181547198668714142143234447550206"
    "269197545774263993130119778810659043621312707109068433886162877222844491518930341896313561238988"
    "520360803607534987178305043520937299838173444083502027340452162582038296009574808809658742434897"
    "860755961343752419543802653239216337103370292742935497502474626454559729017094560234867236701379"
    "230234809843263739640909561388493227725171983531003154799850580375254640686684370650275318316632"
    "539920970969803838872914424760535111444864748847573042963569291679400178896696862026500700279826"
    "635302471702206627303799047632971460017199544567373231610376256879987134317934150014443436145710"
    "546137924490489525241523018271239906743645663976778059895127442517397682525944430951907648109952"
    "479454685655581652571021331761401038962049122047111009185757383743827811254014770944602713378187"
    "451095200132611700632386420792585207954137064426995712656449343534120120770857498813673742586478"
    "583964512406030930704197486727636333837001863610516286928300891774383071105022919314408502968809"
    "463848377324668014115592383521324785361676372582468085716775183709078048790084022838728361454734"
    "650904480489014369184979256497738392744524915616501449487520501300124861778269881261335544037735"
    "715125808986359728419859776521586683035924100574850554368935873803132428446524362913648833348768"
    "663733118103918959060412499201797234385239260504905744357611987327994540083286019952793692265006"
    "211633524675976369938866409689573287599490442761701229217689614343727392339547174221615984024864"
    "635625680108391566720681134647098412863051374760613506003971759070209697293081442875903240426975"
    "910170967179075646317814394978762382183679266247724762405284284971833355044962214065895558105408"
    "175131247181971272672247996246595857705695208092816044125822560989770526261449460733912621692806"
    "952140652061911968824328747339453822511902787546522099225623311147726504972617425102845212076162"
    "056723650625826928778132002074035405250631109426611640681070927283430486232053929420514345435713"
    "131387967949326001734866894273047449417824913738789829732833683358900903818016968127085077418070"
    "951770702999663693968324004781728763310108379440442854174041581191669623267749855519774427387794"
    "278666183504498843857475877442235608736818515722862733587905866015455830953591207040129558473662"
    "150426884726759522376583586317425575669726781893104752341432891868770513406836036136374264038296"
    "610854599454591170582569741798904328676755131072831974295435585611673171096113833795735888591844"
    "569864166955969416680807491722688418115891753669917660968752228842669182040018336152355940915579"
    "955628386232949747891257526145783057949776122896048841308261113063674538553146663451574384023903"
    "569848640351704415703922683108552880537081027404397775617608412295293311763789489900990611859125"
    "572525530349278319943261304784125553748811339225969956465404836696490782500903694674135036899321"
    "686023782466034636817818347651623601663129318574761269352028560641266614840108083315301260274558"
    "575087296910384815285134460531715154639604115052348665171547251609075784863196403541944155425166"
    "776423403472211742139313210299896884252707306862499895115691675551238140467142819537867343414276"
    "518703858928008759955391140729958278175965217739826511218924463113077693598006228365514899236789"
    "515147503266616268809617626228164916917150602464494142485507467876173251398398846807079309227567"
    "538802476335624194115637802439400050221934368975949846684026462252790745597563393487879954351820"
    "652138303761879543933808642920064500206512003954563931569820114768348051593629274325149906343853"
    "129692245386396887281599735312588117968646270517005121997466606469447530616465384255826304380842"
    "850779833108567141643769616400809617173972138187711971431230616321035038259922624655396612597024"
    "040812967444207673594478417900666764580589685104809363813759667069693701069921295791929938093722"
    "225050956280798177934138468414654728631498256418191041953123619406060363406390776140155709737059"
    "125898120366007955506160309553860446596202876233728025871625578031503869424406179027994752890226"
    "4433516193654532433289688740976918528";

// ---------------------------------------------------------------- ParseInteger

struct IntegerRow {
    const char *name;
    const char *text;
    std::int32_t expected;
};

const IntegerRow AcceptedIntegers[] = {
    {"Plain", "200", 200},
    {"Zero", "0", 0},
    {"MinusZero", "-0", 0},
    {"LeadingBlanksPlusLeadingZeros", "  +007", 7},
    {"ManyLeadingZeros", "000000000000000000000000000042", 42},
    {"Highest", "2147483647", 2147483647},
    {"Lowest", "-2147483648", INT32_MIN},
    {"LowestWithLeadingZeros", "-00000000000002147483648", INT32_MIN},
    {"HexDollar", "$C8", 200},
    {"HexDollarLowerCase", "$c8", 200},
    {"HexX", "xC8", 200},
    {"HexCapitalX", "XC8", 200},
    {"HexZeroX", "0xc8", 200},
    {"HexZeroCapitalX", "0XC8", 200},
    {"HexBlanksBefore", "   $10", 16},
    {"HexAllOnesIsMinusOne", "0xffffffff", -1},
    {"HexTopBitIsLowest", "x80000000", INT32_MIN},
    {"HexHighestPositive", "$7FFFFFFF", INT32_MAX},
    {"HexManyLeadingZeros", "$000000000000000000000000FFFFFFFF", -1},
    {"HexZero", "0x0", 0},
};

class ParseIntegerAccepts : public ::testing::TestWithParam<IntegerRow> {};

TEST_P(ParseIntegerAccepts, Value)
{
    EXPECT_EQ(ParseInteger(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerAccepts, ::testing::ValuesIn(AcceptedIntegers),
                         RowName<IntegerRow>);

struct RejectedRow {
    const char *name;
    const char *text;
};

const RejectedRow RejectedIntegers[] = {
    {"Empty", ""},
    {"OnlyBlanks", "   "},
    {"TrailingBlank", "200 "},
    {"LeadingTab", "\t5"},
    {"OneAboveHighest", "2147483648"},
    {"OneBelowLowest", "-2147483649"},
    {"FarTooLong", "99999999999999999999999999999"},
    {"SignOnly", "-"},
    {"PlusOnly", "+"},
    {"TwoSigns", "+-5"},
    {"BlankAfterSign", "- 5"},
    {"SignBeforeHex", "-$1"},
    {"PlusBeforeHex", "+$1"},
    {"SignAfterHexPrefix", "$-1"},
    {"DollarOnly", "$"},
    {"ZeroXOnly", "0x"},
    {"XOnly", "x"},
    {"HexBlankAfterPrefix", "$ 1"},
    {"HexAboveEightDigits", "$100000000"},
    {"HexFarAbove", "0x1FFFFFFFF"},
    {"HexBadDigit", "$G1"},
    {"HexTrailingBlank", "$C8 "},
    {"Fraction", "200.5"},
    {"Exponent", "1e3"},
    {"Grouped", "1,000"},
    {"LetterAfter", "12a"},
    {"LetterBefore", "a12"},
    {"ArabicIndicDigit", "\xD9\xA1"},
    {"BinaryPrefix", "0b1"},
};

class ParseIntegerRejects : public ::testing::TestWithParam<RejectedRow> {};

TEST_P(ParseIntegerRejects, WithWholeTextInMessage)
{
    const std::string text = GetParam().text;
    EXPECT_EQ(ErrorOf([](const std::string &t) { ParseInteger(t); }, text),
              "'" + text + "' is not a valid integer value");
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIntegerRejects, ::testing::ValuesIn(RejectedIntegers),
                         RowName<RejectedRow>);

TEST(ParseIntegerMessage, KeepsBlanksInsideQuotes)
{
    EXPECT_EQ(ErrorOf([](const std::string &t) { ParseInteger(t); }, "  12 "),
              "'  12 ' is not a valid integer value");
}

// ------------------------------------------------------------------ ParseFloat

struct FloatRow {
    const char *name;
    const char *text;
    const char *separator;
    Extended expected;
};

const FloatRow AcceptedFloats[] = {
    {"StartingLineLength", "0.100", ".", 0xCCCCCCCCCCCCCCCDP-67L},
    {"Whole", "7200", ".", 7200.0L},
    {"LoneSeparatorIsZero", ".", ".", 0.0L},
    {"MinusLoneSeparatorIsMinusZero", "-.", ".", -0.0L},
    {"BlanksAroundMinusZero", " -0 ", ".", -0.0L},
    {"PlusZero", "+0", ".", 0.0L},
    {"TrailingSeparator", "5.", ".", 5.0L},
    {"LeadingSeparator", ".5", ".", 0.5L},
    {"BlanksBothSides", "   1.5   ", ".", 1.5L},
    {"Exponent", "1e3", ".", 1000.0L},
    {"ExponentWithoutDigits", "2E", ".", 2.0L},
    {"ExponentSignWithoutDigits", "2e+", ".", 2.0L},
    {"ExponentMinusWithoutDigits", "2e-", ".", 2.0L},
    {"NegativeExponent", "25E-1", ".", 2.5L},
    {"LoneSeparatorWithExponent", ".e5", ".", 0.0L},
    {"ExponentWithManyLeadingZeros", "1e0000000000000000000005", ".", 100000.0L},
    {"ZeroWithHugeExponent", "0e99999999999", ".", 0.0L},
    {"ZeroWithFarTooLongExponent", "-0.000e999999999999999999999999999999", ".", -0.0L},
    {"FarBelowRangeIsZero", "1e-5000", ".", 0.0L},
    {"FarBelowRangeKeepsSign", "-1e-5000", ".", -0.0L},
    {"HugeNegativeExponentIsZero", "5e-999999999999999999999999", ".", 0.0L},
    {"Comma", "1,5", ",", 1.5L},
    {"CommaLeading", ",5", ",", 0.5L},
    {"CommaWithExponent", "1,5e2", ",", 150.0L},
    {"ArabicSeparator",
     "1\xD9\xAB"
     "5",
     "\xD9\xAB", 1.5L},
    {"PointOne", "0.1", ".", 0xCCCCCCCCCCCCCCCDP-67L},
    {"PointThree", "0.3", ".", 0x999999999999999AP-65L},
    {"Resistance", "0.0685", ".", 0x8C49BA5E353F7CEEP-67L},
    {"Reactance", "0.449", ".", 0xE5E353F7CED91687P-65L},
    {"ExactBeyondDouble", "9007199254740993", ".", 0x8000000000000400P-10L},
    {"NineteenNines", "9999999999999999999", ".", 0x8AC7230489E7FFFFP+0L},
    {"TwentyDigits", "12345678901234567890", ".", 0xAB54A98CEB1F0AD2P+0L},
    {"TwentyFiveDigits", "0.1234567890123456789012345", ".", 0xFCD6E9BA37B2F8E2P-67L},
    {"SmallPowerDivided", "1e-27", ".", 0x9E74D1B791E07E48P-153L},
    {"LargePowerMultiplied", "1e27", ".", 0xCECB8F27F4200F3AP+26L},
    {"PowerBeyondTable", "1e28", ".", 0x813F3978F8940984P+30L},
    {"SmallBeyondTable", "123e-30", ".", 0x9BEBC837B4682A58P-156L},
    {"Avogadro", "6.02214076e23", ".", 0xFF0C2E52BE28B98CP+15L},
    {"Googol", "1e100", ".", 0x924D692CA61BE758P+269L},
    {"InverseGoogol", "1e-100", ".", 0xDFF9772470297EBDP-396L},
    {"LargePowerOfTen", "1e4932", ".", 0xD72CB2A95C7EF6CDP+16320L},
    {"LargestFinite", "1.18973149535723176502e4932", ".", LargestFinite},
    {"JustBelowOverflowMidpoint", "1.1897314953572317650535e4932", ".", LargestFinite},
    {"SmallestNormal", "3.3621031431120935063e-4932", ".", 0x8000000000000000P-16445L},
    {"LargestDenormal", "3.3621031431120935059e-4932", ".", 0x7FFFFFFFFFFFFFFFP-16445L},
    {"DenormalThree", "1e-4950", ".", 0x3P-16445L},
    {"SmallestDenormal", "3.6e-4951", ".", SmallestDenormal},
    {"HalfSmallestDenormalRoundsToZero", "1.8e-4951", ".", 0.0L},
    {"JustBelowHalfSmallestDenormal", "1.8225997659412373012642029668097099e-4951", ".", 0.0L},
    {"JustAboveHalfSmallestDenormal", "1.8225997659412373012642029668097100e-4951", ".", SmallestDenormal},
    {"NegativeSmallestDenormal", "-1.83e-4951", ".", -SmallestDenormal},
    {"BelowOneAndAHalfDenormals", "5.46e-4951", ".", SmallestDenormal},
    {"AboveOneAndAHalfDenormals", "5.47e-4951", ".", 0x2P-16445L},
    // 1 + 2^-64 lies halfway between 1 and 1 + 2^-63: the tie goes to 1.
    {"TieAboveOneGoesToEven", "1.0000000000000000000542101086242752217003726400434970855712890625", ".",
     1.0L},
    {"JustAboveTieAboveOne", "1.0000000000000000000542101086242752217003726400434970855712890626", ".",
     0x8000000000000001P-63L},
    {"JustBelowTieAboveOne", "1.0000000000000000000542101086242752217003726400434970855712890624", ".", 1.0L},
    // 1 + 3 * 2^-64 lies halfway between an odd and an even significand.
    {"TieGoesUpToEven", "1.0000000000000000001626303258728256651011179201304912567138671875", ".",
     0x8000000000000002P-63L},
    // 2^64 + 1 and 2^64 + 3 are ties between neighbours two apart.
    {"IntegerTieGoesDownToEven", "18446744073709551617", ".", 0x8000000000000000P+1L},
    {"IntegerTieGoesUpToEven", "18446744073709551619", ".", 0x8000000000000002P+1L},
    {"IntegerJustAboveTie", "18446744073709551617.0000000000000000000000000001", ".", 0x8000000000000001P+1L},
};

class ParseFloatAccepts : public ::testing::TestWithParam<FloatRow> {};

TEST_P(ParseFloatAccepts, NearestExtended)
{
    const FloatRow &row = GetParam();
    EXPECT_TRUE(SameExtended(ParseFloat(row.text, row.separator), row.expected));
    EXPECT_TRUE(SameExtended(ParseFloatDigitByDigit(row.text, row.separator), row.expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFloatAccepts, ::testing::ValuesIn(AcceptedFloats), RowName<FloatRow>);

// ParseFloat reads the usual fields (a sign, at most 19 digits, a separator
// of one byte, no exponent) on a short road of its own; on those, and just
// beyond them, it must give the general path's value bit for bit.
std::vector<std::string> ShortDecimalTexts()
{
    std::vector<std::string> texts = {"0", "-0", "+0", "0.0", "-0.000", "7200", "0.100", "0.1", "1.5", "2.5",
                                      "0.5", "-0.5", "5.", ".5", "-.5", "100", "100.", "99.99", " 12", "12 ",
                                      "  -3.25  ", "+1.75", "0000000000000000001", "1000000000000000000",
                                      "9999999999999999999", "18446744073709551615", "99999999999999999999",
                                      "0.9999999999999999999", "1.000000000000000000", "123456789.0123456789",
                                      "0.0000000000000000001", "00000000000000000000.5", "1,5", "1;5", "1.2.3"};
    // Seeded, so that every run checks the same texts.
    unsigned state = 20261216;
    auto next = [&state](unsigned below) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % below;
    };
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        if (next(4) == 0)
            text += next(2) == 0 ? '-' : '+';
        const unsigned count = 1 + next(21);
        const unsigned separatorAt = next(count + 2);
        for (unsigned d = 0; d < count; ++d) {
            if (d == separatorAt)
                text += '.';
            text += static_cast<char>('0' + next(10));
        }
        if (separatorAt == count)
            text += '.';
        texts.push_back(text);
    }
    return texts;
}

TEST(ParseFloatShortRoad, GivesTheGeneralPathsValue)
{
    for (const std::string &text : ShortDecimalTexts()) {
        for (const std::string_view separator : {".", ","}) {
            std::string fast, general;
            Extended fastValue = 0, generalValue = 0;
            try {
                fastValue = ParseFloat(text, separator);
            } catch (const VantrelError &error) {
                fast = error.Message();
            }
            try {
                generalValue = ParseFloatDigitByDigit(text, separator);
            } catch (const VantrelError &error) {
                general = error.Message();
            }
            EXPECT_EQ(fast, general) << text;
            EXPECT_TRUE(SameExtended(fastValue, generalValue)) << text << " with " << separator;
        }
    }
}

struct RejectedFloatRow {
    const char *name;
    const char *text;
    const char *separator;
};

const RejectedFloatRow RejectedFloats[] = {
    {"Empty", "", "."},
    {"OnlyBlanks", "   ", "."},
    {"TwoSeparators", "1.2.3", "."},
    {"ExponentOnly", "e5", "."},
    {"CapitalEOnly", "E", "."},
    {"SignOnly", "-", "."},
    {"TwoSigns", "+-1", "."},
    {"BlankAfterSign", "- 1", "."},
    {"Infinity", "inf", "."},
    {"InfinityCapitals", "INF", "."},
    {"NotANumber", "nan", "."},
    {"HexFloat", "0x10", "."},
    {"Overflow", "1e5000", "."},
    {"FarTooLargeExponent", "1e999999999999999999", "."},
    {"JustAboveOverflowMidpoint", "1.1897314953572317650536e4932", "."},
    {"NegativeOverflow", "-1.2e4932", "."},
    {"CommaUnderPoint", "1,5", "."},
    {"PointUnderComma", "1.5", ","},
    {"ThousandsSeparator", "1,000.5", "."},
    {"BlankInside", "1 000", "."},
    {"BlankBeforeExponent", "1 e5", "."},
    {"FractionalExponent", "1e5.5", "."},
    {"TwoExponents", "1e5e5", "."},
    {"TwoExponentSigns", "1e+-5", "."},
    {"LeadingTab", "\t1", "."},
    {"TrailingTab", "1\t", "."},
    {"SeparatorInExponent", "1e.5", "."},
    {"UnicodeMinus",
     "\xE2\x88\x92"
     "1",
     "."},
    {"FullwidthDigit", "\xEF\xBC\x91", "."},
};

// The short roads alone, as vantrel-calc reads the usual row with them:
// where they give a value, the full conversion gives the same, and a text
// either refuses is one they leave alone.
TEST(ShortRoads, GiveTheFullConversionsValue)
{
    for (const std::string &text : ShortDecimalTexts()) {
        for (const char separator : {'.', ','}) {
            if (const std::optional<Extended> value = ParseShortDecimal(text, separator)) {
                EXPECT_TRUE(SameExtended(*value, ParseFloatDigitByDigit(text, std::string(1, separator))))
                    << text << " with " << separator;
            }
        }
    }
    for (const IntegerRow &row : AcceptedIntegers) {
        if (const std::optional<std::int32_t> value = ParseShortInteger(row.text)) {
            EXPECT_EQ(*value, row.expected) << row.text;
        }
    }
    for (const RejectedRow &row : RejectedIntegers) EXPECT_FALSE(ParseShortInteger(row.text)) << row.text;
    for (const RejectedFloatRow &row : RejectedFloats)
        EXPECT_FALSE(ParseShortDecimal(row.text, row.separator[0])) << row.text;
    for (const char *text : {"0", "7", "007", "200", "999999999", "000000000"})
        EXPECT_EQ(ParseShortInteger(text), ParseInteger(text)) << text;
    for (const char *text : {"1000000000", " 200", "200 ", "+7", "-7", "$C8", "", "2.0"})
        EXPECT_FALSE(ParseShortInteger(text)) << text;
}

class ParseFloatRejects : public ::testing::TestWithParam<RejectedFloatRow> {};

TEST_P(ParseFloatRejects, WithWholeTextInMessage)
{
    const RejectedFloatRow &row = GetParam();
    try {
        ParseFloat(row.text, row.separator);
        ADD_FAILURE() << "no error";
    } catch (const VantrelError &error) {
        EXPECT_EQ(std::string(error.what()),
                  std::string("'") + row.text + "' is not a valid floating point value");
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFloatRejects, ::testing::ValuesIn(RejectedFloats),
                         RowName<RejectedFloatRow>);

TEST(ParseFloatMessage, KeepsBlanksInsideQuotes)
{
    EXPECT_EQ(ErrorOf([](const std::string &t) { ParseFloat(t, "."); }, " 1.2.3  "),
              "' 1.2.3  ' is not a valid floating point value");
}

// A pasted text may hold a NUL character; the message quotes the text whole.
TEST(ConversionMessages, KeepATextWithANulWhole)
{
    using namespace std::string_literals;
    const std::string text = "72\0"s "00";
    try {
        ParseFloat(text, ".");
        FAIL() << "accepted";
    } catch (const VantrelError &error) {
        EXPECT_EQ(error.Message(), "'72\0"s "00' is not a valid floating point value");
    }
    try {
        ParseInteger(text);
        FAIL() << "accepted";
    } catch (const VantrelError &error) {
        EXPECT_EQ(error.Message(), "'72\0"s "00' is not a valid integer value");
    }
}

// The exact overflow threshold is a tie that goes to the even side, 2^16384;
// one unit below it stays finite.
TEST(ParseFloatOverflow, ExactMidpointFails)
{
    EXPECT_EQ(ErrorOf([](const std::string &t) { ParseFloat(t, "."); }, OverflowMidpoint),
              "'" + OverflowMidpoint + "' is not a valid floating point value");
}

TEST(ParseFloatOverflow, OneBelowMidpointIsLargestFinite)
{
    std::string below = OverflowMidpoint;
    ASSERT_EQ(below.back(), '8');
    below.back() = '7';
    EXPECT_TRUE(SameExtended(ParseFloat(below, "."), LargestFinite));
    EXPECT_TRUE(SameExtended(ParseFloat("-" + below + ".99999", "."), -LargestFinite));
}

// Long texts: far more digits than any tie needs, leading zeros and long
// exponents must be read in full, in time proportional to their length.
struct LongTextRow {
    const char *name;
    std::string text;
    Extended expected;
};

std::vector<LongTextRow> LongTexts()
{
    const std::string tieAboveOne = "1.0000000000000000000542101086242752217003726400434970855712890625";
    const std::string belowTieAboveOne = "1.0000000000000000000542101086242752217003726400434970855712890624";
    const std::string million(1'000'000, '0');
    return {
        {"TieThenZerosStaysEven", tieAboveOne + std::string(20'000, '0'), 1.0L},
        {"TieThenFarNonZeroGoesUp", tieAboveOne + std::string(20'000, '0') + "1", 0x8000000000000001P-63L},
        {"BelowTieThenNinesStaysDown", belowTieAboveOne + std::string(20'000, '9'), 1.0L},
        {"MillionLeadingZeros", million + "1.5", 1.5L},
        {"MillionFractionZerosAndExponent", "0." + million + "1e1000001", 1.0L},
        {"MillionTrailingZerosAndExponent", "1" + million + "e-1000000", 1.0L},
        {"MillionZerosBeforeSeparator", "0.1" + million + "e1", 1.0L},
        {"MillionDigitExponent", "1e" + million + "5", 100000.0L},
        {"MillionNinesAfterPoint", "0." + std::string(1'000'000, '9'), 1.0L},
        {"MillionZerosIsZero", "-" + million + "." + million, -0.0L},
    };
}

class ParseFloatLongTexts : public ::testing::TestWithParam<LongTextRow> {};

TEST_P(ParseFloatLongTexts, NearestExtended)
{
    EXPECT_TRUE(SameExtended(ParseFloat(GetParam().text, "."), GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseFloatLongTexts, ::testing::ValuesIn(LongTexts()), RowName<LongTextRow>);

TEST(ParseFloatLongTexts, MillionDigitsBeyondRangeFail)
{
    const std::string text = "1" + std::string(1'000'000, '0');
    EXPECT_THROW(ParseFloat(text, "."), VantrelError);
}

// --------------------------------------------------------------- FormatInteger

struct WholeRow {
    const char *name;
    std::int64_t value;
    const char *expected;
};

const WholeRow Wholes[] = {
    {"Zero", 0, "0"},
    {"Positive", 24, "24"},
    {"Negative", -7, "-7"},
    {"Ten", 10, "10"},
    {"MinusOne", -1, "-1"},
    {"Highest", INT64_MAX, "9223372036854775807"},
    {"Lowest", INT64_MIN, "-9223372036854775808"},
};

class FormatIntegerWrites : public ::testing::TestWithParam<WholeRow> {};

TEST_P(FormatIntegerWrites, Text)
{
    EXPECT_EQ(FormatInteger(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatIntegerWrites, ::testing::ValuesIn(Wholes), RowName<WholeRow>);

// ----------------------------------------------------- the 18-digit decimal string

// AppendInteger (and WriteInteger under it) copies the texts of -99 to 99
// from a table; in it, around it, and at the ends, it writes what
// FormatInteger writes.
TEST(AppendIntegerWrites, WhatFormatIntegerWrites)
{
    std::vector<std::int64_t> values = {INT64_MIN, INT64_MIN + 1, INT64_MAX, -1000, 1000, 99999};
    for (std::int64_t v = -150; v <= 150; ++v) values.push_back(v);
    for (const std::int64_t v : values) {
        std::string out = "x";
        AppendInteger(out, v);
        EXPECT_EQ(out, "x" + FormatInteger(v)) << v;
    }
}

struct PatternRow {
    const char *name;
    bool negative;
    std::uint16_t field;
    std::uint64_t significand;
    ValueClass kind;
    std::uint64_t digits;  // when Finite
    int exponent;          // when Finite
};

const PatternRow Patterns[] = {
    {"One", false, 0x3FFF, 0x8000000000000000, ValueClass::Finite, 100000000000000000, 1},
    {"MinusOne", true, 0x3FFF, 0x8000000000000000, ValueClass::Finite, 100000000000000000, 1},
    {"Zero", false, 0, 0, ValueClass::Zero, 0, 0},
    {"MinusZero", true, 0, 0, ValueClass::Zero, 0, 0},
    {"SmallestDenormal", false, 0, 1, ValueClass::Finite, 364519953188247460, -4950},
    {"LargestDenormal", false, 0, 0x7FFFFFFFFFFFFFFF, ValueClass::Finite, 336210314311209351, -4931},
    {"PseudoDenormalIsSmallestNormal", false, 0, 0x8000000000000000, ValueClass::Finite, 336210314311209351,
     -4931},
    {"LargestPseudoDenormal", false, 0, 0xFFFFFFFFFFFFFFFF, ValueClass::Finite, 672420628622418701, -4931},
    {"SmallestNormal", false, 1, 0x8000000000000000, ValueClass::Finite, 336210314311209351, -4931},
    {"UnnormalHalf", false, 0x3FFF, 0x4000000000000000, ValueClass::Finite, 500000000000000000, 0},
    {"UnnormalLowestIsSmallestDenormal", false, 1, 1, ValueClass::Finite, 364519953188247460, -4950},
    {"UnnormalTop", false, 0x7FFE, 1, ValueClass::Finite, 644954735970369256, 4913},
    {"PseudoZero", true, 0x3FFF, 0, ValueClass::Zero, 0, 0},
    {"LargestFinite", false, 0x7FFE, 0xFFFFFFFFFFFFFFFF, ValueClass::Finite, 118973149535723177, 4933},
    {"Infinity", false, 0x7FFF, 0x8000000000000000, ValueClass::Infinite, 0, 0},
    {"MinusInfinity", true, 0x7FFF, 0x8000000000000000, ValueClass::Infinite, 0, 0},
    {"PseudoInfinity", false, 0x7FFF, 0, ValueClass::NotANumber, 0, 0},
    {"QuietNaN", false, 0x7FFF, 0xC000000000000000, ValueClass::NotANumber, 0, 0},
    {"SignallingNaN", true, 0x7FFF, 0x8000000000000001, ValueClass::NotANumber, 0, 0},
    {"PseudoNaN", false, 0x7FFF, 0x4000000000000001, ValueClass::NotANumber, 0, 0},
};

class DecimalDigitsOfPattern : public ::testing::TestWithParam<PatternRow> {};

TEST_P(DecimalDigitsOfPattern, ExactValue)
{
    const PatternRow &row = GetParam();
    ExtendedBits bits;
    bits.negative = row.negative;
    bits.biasedExponent = row.field;
    bits.significand = row.significand;
    const DecimalDigits decimal = TakeDecimalDigits(ComposeBits(bits));
    EXPECT_EQ(decimal.kind, row.kind);
    EXPECT_EQ(decimal.negative, row.negative);
    if (row.kind == ValueClass::Finite) {
        EXPECT_EQ(decimal.digits, row.digits);
        EXPECT_EQ(decimal.exponent, row.exponent);
    }
}

INSTANTIATE_TEST_SUITE_P(BitPatterns, DecimalDigitsOfPattern, ::testing::ValuesIn(Patterns),
                         RowName<PatternRow>);

// Odd patterns must also pass through the formatters without harm.
TEST(DecimalDigitsOfPattern, FormattersWriteEveryPattern)
{
    for (const PatternRow &row : Patterns) {
        ExtendedBits bits;
        bits.negative = row.negative;
        bits.biasedExponent = row.field;
        bits.significand = row.significand;
        const Extended value = ComposeBits(bits);
        EXPECT_FALSE(FormatGeneral(value, ".").empty()) << row.name;
        EXPECT_FALSE(FormatFixed(value, 3, 3, ".").empty()) << row.name;
    }
    ExtendedBits half;
    half.biasedExponent = 0x3FFF;
    half.significand = 0x4000000000000000;
    EXPECT_EQ(FormatGeneral(ComposeBits(half), "."), "0.5");
    EXPECT_EQ(FormatFixed(ComposeBits(half), 3, 3, "."), "0.500");
}

// ---------------------------------------------------------------- FormatGeneral

struct GeneralRow {
    const char *name;
    Extended value;
    const char *separator;
    const char *expected;
};

const GeneralRow Generals[] = {
    {"Zero", 0.0L, ".", "0"},
    {"MinusZero", -0.0L, ".", "0"},
    {"PointOne", 0.1L, ".", "0.1"},
    {"Hundred", 100.0L, ".", "100"},
    {"Resistance", 0.0685L, ".", "0.0685"},
    {"Reactance", 0.449L, ".", "0.449"},
    {"NegativeHalfway", -2.5L, ".", "-2.5"},
    {"Factor", 12345.6L, ".", "12345.6"},
    {"LowestPlainExponent", 0.0001L, ".", "0.0001"},
    {"LowestPlainExponentMoreDigits", 0.00012345L, ".", "0.00012345"},
    {"FirstExponentFormBelow", 0.00001L, ".", "1E-5"},
    {"FirstExponentFormBelowMoreDigits", 0.000012345L, ".", "1.2345E-5"},
    {"HighestPlainExponent", 123456789012345.0L, ".", "123456789012345"},
    {"HighestPlainAllNines", 999999999999999.0L, ".", "999999999999999"},
    {"FirstExponentFormAbove", 1e15L, ".", "1E15"},
    {"CarryIntoExponentForm", 999999999999999.5L, ".", "1E15"},
    {"CarryToTen", 9.99999999999999999L, ".", "10"},
    {"CarryFromExponentFormIntoPlain", 0.0000999999999999999999L, ".", "0.0001"},
    {"NoCarryStaysInExponentForm", 0.00009999999999999994L, ".", "9.99999999999999E-5"},
    {"HalfUpJudgedOnDigitsNotValue", 0.7672542562549735L, ".", "0.767254256254974"},
    {"HalfUpFifteenth", 1.234567890123445L, ".", "1.23456789012345"},
    {"TwoToTheSixtyThree", 9223372036854775808.0L, ".", "9.22337203685478E18"},
    {"LargeExponent", 1.5e300L, ".", "1.5E300"},
    {"SmallExponent", 1e-300L, ".", "1E-300"},
    {"NegativeSmallExponent", -1.5e-7L, ".", "-1.5E-7"},
    {"LargestFinite", LargestFinite, ".", "1.18973149535723E4932"},
    {"SmallestDenormal", SmallestDenormal, ".", "3.64519953188247E-4951"},
    {"CommaPlain", 0.0685L, ",", "0,0685"},
    {"CommaExponent", 1.5e300L, ",", "1,5E300"},
    {"CommaWholeNeedsNone", 100.0L, ",", "100"},
    {"Infinity", std::numeric_limits<Extended>::infinity(), ".", "INF"},
    {"MinusInfinity", -std::numeric_limits<Extended>::infinity(), ".", "-INF"},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), ".", "NAN"},
    {"MinusNaN", -std::numeric_limits<Extended>::quiet_NaN(), ".", "NAN"},
};

class FormatGeneralWrites : public ::testing::TestWithParam<GeneralRow> {};

TEST_P(FormatGeneralWrites, Text)
{
    EXPECT_EQ(FormatGeneral(GetParam().value, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatGeneralWrites, ::testing::ValuesIn(Generals), RowName<GeneralRow>);

// The 50 Hz reactance is computed step by step, as the calculation does.
TEST(FormatGeneralWrites, FiftyHertzReactance)
{
    volatile Extended reactance = 0.449L;
    const Extended scaled = reactance * 5;
    volatile Extended product = scaled;
    EXPECT_EQ(FormatGeneral(product / 6, "."), "0.374166666666667");
}

// ------------------------------------------------------------------ FormatFixed

struct FixedRow {
    const char *name;
    Extended value;
    int precision;
    int decimals;
    const char *separator;
    const char *expected;
};

const FixedRow Fixeds[] = {
    // The diagnostic line's per-mile values, (3, 3).
    {"Resistance", 0.0685L, 3, 3, ".", "0.069"},
    {"AcsrResistance", 0.0851L, 3, 3, ".", "0.085"},
    {"HalfUpTo110", 0.1095L, 3, 3, ".", "0.110"},
    {"HalfUpTo185", 0.1845L, 3, 3, ".", "0.185"},
    {"TrailingZeroFilled", 1.518L, 3, 3, ".", "1.520"},
    {"ShortFilled", 3.8L, 3, 3, ".", "3.800"},
    // The factor, (3, 2).
    {"Factor", 6.6667L, 3, 2, ".", "6.67"},
    {"FactorPrecisionCut", 16.667L, 3, 2, ".", "16.70"},
    {"FactorDelta", 17.32L, 3, 2, ".", "17.30"},
    {"FactorTen", 10.0L, 3, 2, ".", "10.00"},
    {"FactorDeltaConstant", 1.732L, 3, 2, ".", "1.73"},
    {"FactorWholeDigitsOnly", 178.488L, 3, 2, ".", "178.00"},
    {"FactorExponentForm", 12345.6L, 3, 2, ".", "1.23E4"},
    {"Zero", 0.0L, 3, 3, ".", "0.000"},
    {"MinusZero", -0.0L, 3, 3, ".", "0.000"},
    {"SmallNegativeShowsUnsignedZero", -0.0004L, 3, 3, ".", "0.000"},
    {"SmallNegativeCarriesOutOfNothing", -0.0005L, 3, 3, ".", "-0.001"},
    {"PositiveCarriesOutOfNothing", 0.0005L, 3, 3, ".", "0.001"},
    {"HalfJudgedOnDigitsNotValue", 2.675L, 3, 2, ".", "2.68"},
    {"CarryToNextPower", 9.996L, 3, 2, ".", "10.00"},
    {"CarryBelowOne", 0.9996L, 3, 3, ".", "1.000"},
    {"CarryIntoExponentForm", 999.6L, 3, 2, ".", "1E3"},
    {"CarryZerosStayInExponentForm", 19960.0L, 3, 2, ".", "2.00E4"},
    {"Negative", -6.6667L, 3, 2, ".", "-6.67"},
    {"NegativeExponentForm", -12345.6L, 3, 2, ".", "-1.23E4"},
    {"NoDecimalsRoundsHalfUp", 2.5L, 3, 0, ".", "3"},
    {"NoDecimalsBelowHalf", 0.4L, 3, 0, ".", "0"},
    {"NoDecimalsHalf", 0.5L, 3, 0, ".", "1"},
    {"NoDecimalsNegativeBelowHalf", -0.4L, 3, 0, ".", "0"},
    {"PrecisionHeldUpToTwo", 1.23456L, 1, 5, ".", "1.20000"},
    {"PrecisionHeldDownToEighteen", 1.23456L, 25, 5, ".", "1.23456"},
    {"AllEighteenDigits", 123456789.123456789L, 18, 9, ".", "123456789.123456789"},
    {"DecimalsWrittenHeldToEighteen", 0.5L, 3, 25, ".", "0.500000000000000000"},
    {"HugeDecimals", 1.5L, 3, INT_MAX, ".", "1.500000000000000000"},
    {"LowestDecimals", 1.5L, 3, INT_MIN, ".", "0"},
    {"LowestPrecision", 1.5L, INT_MIN, 1, ".", "1.5"},
    {"FarBelowDecimals", 1e-300L, 3, 3, ".", "0.000"},
    {"FarAbovePrecision", 1e300L, 3, 2, ".", "1E300"},
    {"NegativeDecimalsRoundToThousands", 600.0L, 4, -3, ".", "1000"},
    {"NegativeDecimalsCarryIntoExponentForm", 600.0L, 3, -3, ".", "1E3"},
    {"NegativeDecimalsNothingLeftIsZero", 12345.6L, 3, -5, ".", "0"},
    // Exact ties at the 19th digit go to the even 18-digit string.
    {"TieAtNineteenthStaysEven", 1000000000000000005.0L, 18, 0, ".", "1.00000000000000000E18"},
    {"TieAtNineteenthGoesUpToEven", 1000000000000000015.0L, 18, 0, ".", "1.00000000000000002E18"},
    {"TieAtNineteenthGoesDownToEven", 1000000000000000025.0L, 18, 0, ".", "1.00000000000000002E18"},
    {"TieAtNineteenthUpAgain", 1000000000000000035.0L, 18, 0, ".", "1.00000000000000004E18"},
    {"CommaPlain", 6.6667L, 3, 2, ",", "6,67"},
    {"CommaExponentForm", 12345.6L, 3, 2, ",", "1,23E4"},
    {"Infinity", std::numeric_limits<Extended>::infinity(), 3, 3, ".", "INF"},
    {"MinusInfinity", -std::numeric_limits<Extended>::infinity(), 3, 3, ".", "-INF"},
    {"NaN", std::numeric_limits<Extended>::quiet_NaN(), 3, 3, ".", "NAN"},
};

class FormatFixedWrites : public ::testing::TestWithParam<FixedRow> {};

TEST_P(FormatFixedWrites, Text)
{
    const FixedRow &row = GetParam();
    EXPECT_EQ(FormatFixed(row.value, row.precision, row.decimals, row.separator), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatFixedWrites, ::testing::ValuesIn(Fixeds), RowName<FixedRow>);

// ------------------------------------------------- independence from the C locale

// A Qt program switches LC_NUMERIC to the user's locale; under German
// settings the C library reads and writes "," instead of ".". Every row
// above must come out the same.
class GermanLocale : public ::testing::Test {
protected:
    // The Windows C run-time knows its locales by other names.
#ifdef _WIN32
    static constexpr const char *GermanName = "German_Germany.1252";
#else
    static constexpr const char *GermanName = "de_DE.UTF-8";
#endif

    void SetUp() override
    {
        m_saved = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, GermanName))
            GTEST_SKIP() << "locale " << GermanName << " is not installed";
        // A locale that keeps "." would check nothing.
        if (std::string(std::localeconv()->decimal_point) != ",")
            GTEST_SKIP() << "locale " << GermanName << " does not write \",\"";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_saved.c_str()); }

private:
    std::string m_saved;
};

TEST_F(GermanLocale, EveryRowUnchanged)
{
    for (const IntegerRow &row : AcceptedIntegers)
        EXPECT_EQ(ParseInteger(row.text), row.expected) << row.name;
    for (const FloatRow &row : AcceptedFloats)
        EXPECT_TRUE(SameExtended(ParseFloat(row.text, row.separator), row.expected)) << row.name;
    for (const RejectedFloatRow &row : RejectedFloats)
        EXPECT_THROW(ParseFloat(row.text, row.separator), VantrelError) << row.name;
    for (const GeneralRow &row : Generals)
        EXPECT_EQ(FormatGeneral(row.value, row.separator), row.expected) << row.name;
    for (const FixedRow &row : Fixeds)
        EXPECT_EQ(FormatFixed(row.value, row.precision, row.decimals, row.separator), row.expected)
            << row.name;
}

// --------------------------------------------- conversions and the error flags

// The calculation converts texts inside a FloatingPointScope: reading or
// writing any value, the extremes included, must not raise its errors.
TEST(ConversionsInsideFloatingPointScope, RaiseNoError)
{
    FloatingPointScope scope;
    for (const FloatRow &row : AcceptedFloats) ParseFloat(row.text, row.separator);
    for (const RejectedFloatRow &row : RejectedFloats)
        EXPECT_THROW(ParseFloat(row.text, row.separator), VantrelError);
    for (const GeneralRow &row : Generals) FormatGeneral(row.value, row.separator);
    for (const FixedRow &row : Fixeds) FormatFixed(row.value, row.precision, row.decimals, row.separator);
    EXPECT_NO_THROW(scope.Check());
}

}  // namespace
}  // namespace vantrel
