/*
 * Checks that typed text finds the right conductor, size row, frequency or connection under both
 * letter rules. The listed sizes are trimmed, respelled by the ASCII helpers and looked up again,
 * so the expected row comes from the lists themselves. Fixed texts then cover the misses, and
 * found values are turned back into names to show that the listed spelling comes out.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "choice_names.h"

namespace vantrel {
namespace {

// The look-ups by name in either letter rule. Exact is what the feeder file
// reads and must not loosen; Any folds the case of ASCII letters and
// nothing else.

char UpperChar(char c)
{
    // The range is compared directly rather than through std::toupper, so the C locale has no say
    // and the bytes of a UTF-8 letter pass unchanged.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char LowerChar(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Upper(std::string text)
{
    for (char &c : text) c = UpperChar(c);
    return text;
}

std::string Lower(std::string text)
{
    for (char &c : text) c = LowerChar(c);
    return text;
}

// "Delta-Lag", "1272.0 Mcm": the first letter of every word upper case, the
// others lower.
std::string Capitalised(std::string text)
{
    bool start = true;
    for (char &c : text) {
        // Digits, blanks, '/', '.' and '-' are the same in both cases, so a difference between the
        // two marks a letter.
        const bool letter = UpperChar(c) != LowerChar(c);
        if (letter)
            c = start ? UpperChar(c) : LowerChar(c);
        // Anything but a letter starts a new word: "delta-lag" becomes "Delta-Lag" and "4/0 awg"
        // becomes "4/0 Awg".
        start = !letter;
    }
    return text;
}

std::string Trimmed(std::string_view listed)
{
    // Listed names may be padded at the end, as in "8 AWG ". The test for empty comes first
    // because back() on an empty string is undefined.
    std::string name(listed);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Every size of both lists, as an engineer might type it.
TEST(ChoiceNames, EverySizeInAnyCaseFindsItsRow)
{
    for (const ConductorType conductor : {ConductorType::Copper, ConductorType::Acsr}) {
        const int count = SizeCount(conductor);
        for (int row = 0; row < count; ++row) {
            const std::string listed =
                Trimmed(conductor == ConductorType::Copper ? CopperSizeNames[static_cast<std::size_t>(row)]
                                                           : AcsrSizeNames[static_cast<std::size_t>(row)]);
            // For "8 AWG" the four texts are "8 AWG" twice, "8 awg" and "8 Awg". A respelling can
            // equal the listed name, so what Exact should find is decided by comparing the
            // strings.
            for (const std::string &typed : {listed, Upper(listed), Lower(listed), Capitalised(listed)}) {
                SCOPED_TRACE(typed);
                EXPECT_EQ(FindSize(conductor, typed, LetterCase::Any), row);
                // Exact finds the listed spelling and no other.
                EXPECT_EQ(FindSize(conductor, typed),
                          typed == listed ? std::optional<int>(row) : std::nullopt);
            }
        }
    }
}

TEST(ChoiceNames, ConductorsFrequenciesAndConnectionsInAnyCase)
{
    struct Case {
        const char *text;
        std::optional<ConductorType> conductor;
    };
    // Blanks around the name are accepted, but "ACSR/AW" shows that a matching beginning is not
    // enough.
    for (const Case &c : {Case{"copper", ConductorType::Copper}, Case{"Copper", ConductorType::Copper},
                          Case{"COPPER", ConductorType::Copper}, Case{" ACSR ", ConductorType::Acsr},
                          Case{"Acsr", ConductorType::Acsr}, Case{"aCsR", ConductorType::Acsr},
                          Case{"steel", std::nullopt}, Case{"ACSR/AW", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindConductor(c.text, LetterCase::Any), c.conductor);
    }
    // Without a letter rule the look-up is exact, so a capital is enough to miss.
    EXPECT_EQ(FindConductor("Copper"), std::nullopt);
    EXPECT_EQ(FindConductor("ACSR"), std::nullopt);

    // Digits have no case to fold; blanks around them pass, while a unit after them does not.
    EXPECT_EQ(FindFrequency("60", LetterCase::Any), LineFrequency::Hz60);
    EXPECT_EQ(FindFrequency(" 50 ", LetterCase::Any), LineFrequency::Hz50);
    EXPECT_EQ(FindFrequency("60 Hz", LetterCase::Any), std::nullopt);
    EXPECT_EQ(FindFrequency("60hz", LetterCase::Any), std::nullopt);

    // None of these is the listed spelling, so one table serves both rules: found under Any,
    // missed under Exact.
    const struct {
        const char *text;
        SystemConnection connection;
    } connections[] = {{"WYE", SystemConnection::Wye},
                       {"Wye", SystemConnection::Wye},
                       {"Single-Phase", SystemConnection::SinglePhase},
                       {"DELTA-LAG", SystemConnection::DeltaLag},
                       {"Delta-Lead", SystemConnection::DeltaLead}};
    for (const auto &c : connections) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindConnection(c.text, LetterCase::Any), c.connection);
        EXPECT_EQ(FindConnection(c.text), std::nullopt);
    }
}

// Only the letters' case is free: a name spelled otherwise is not found,
// whichever rule.
TEST(ChoiceNames, NothingButCaseIsLoosened)
{
    const struct {
        const char *name;
        ConductorType conductor;
        const char *text;
    } cases[] = {
        {"no unit", ConductorType::Copper, "4/0"},
        {"no unit, ACSR", ConductorType::Acsr, "336.4"},
        {"no blank before the unit", ConductorType::Acsr, "336.4mcm"},
        {"two blanks", ConductorType::Copper, "8  awg"},
        {"decimal left out", ConductorType::Acsr, "1272 MCM"},
        {"decimal added", ConductorType::Copper, "1000.0 MCM"},
        {"another unit", ConductorType::Acsr, "336.4 kcmil"},
        {"tab, not blank", ConductorType::Copper, "8\tAWG"},
        {"other list's size", ConductorType::Acsr, "1000 mcm"},
        {"fullwidth letters", ConductorType::Copper, "8 \xEF\xBC\xA1WG"},
        {"lower-case letter beyond ASCII", ConductorType::Copper, "8 \xC3\xA1wg"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindSize(c.conductor, c.text, LetterCase::Any), std::nullopt);
        EXPECT_EQ(FindSize(c.conductor, c.text), std::nullopt);
    }
    // The hyphen belongs to the name, and "delta" alone does not choose between lag and lead.
    EXPECT_EQ(FindConnection("delta lag", LetterCase::Any), std::nullopt);
    EXPECT_EQ(FindConnection("delta", LetterCase::Any), std::nullopt);
}

// The names the programs write stay the listed ones whatever was typed.
TEST(ChoiceNames, WrittenNamesAreTheListedOnes)
{
    // The value found is an enumerator or a row number, which carries nothing of how the text was
    // typed.
    EXPECT_EQ(ConductorName(*FindConductor("ACSR", LetterCase::Any)), "acsr");
    EXPECT_EQ(SizeName(ConductorType::Copper, *FindSize(ConductorType::Copper, "8 awg", LetterCase::Any)),
              "8 AWG");
    EXPECT_EQ(ConnectionName(*FindConnection("Delta-Lead", LetterCase::Any)), "delta-lead");
}

}  // namespace
}  // namespace vantrel
