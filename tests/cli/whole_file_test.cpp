#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_errors.h"
#include "whole_file.h"

namespace vantrel::cli {
namespace {

namespace fs = std::filesystem;

struct NumberedCase {
    const char *name;
    const char *path;
    std::size_t number;
    const char *numbered;
};

class NumberedPathTest : public ::testing::TestWithParam<NumberedCase> {};

TEST_P(NumberedPathTest, PutsTheNumberBeforeTheExtension)
{
    EXPECT_EQ(NumberedPath(GetParam().path, GetParam().number), GetParam().numbered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberedPathTest,
    ::testing::Values(NumberedCase{"PlainName", "out.svg", 2, "out-2.svg"},
                      NumberedCase{"NoExtension", "plots/profile", 1, "plots/profile-1"},
                      NumberedCase{"DotInAFolderName", "v1.2/out", 3, "v1.2/out-3"},
                      NumberedCase{"DotsInFolderAndName", "v1.2/out.dss", 3, "v1.2/out-3.dss"},
                      NumberedCase{"HiddenFileWithoutExtension", "plots/.svg", 1, "plots/.svg-1"},
                      NumberedCase{"TwoExtensions", "a.tar.svg", 12, "a.tar-12.svg"},
                      NumberedCase{"WindowsFolder", "C:\\v1.2\\out", 4, "C:\\v1.2\\out-4"}),
    [](const ::testing::TestParamInfo<NumberedCase> &row) { return std::string(row.param.name); });

class WholeFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() /
                   ("vantrel-whole-file-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    static std::string Read(const fs::path &path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::size_t Entries() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), {}));
    }

    fs::path m_folder;
};

// A path as the programs take it: UTF-8, whatever the system's own encoding.
std::string Utf8(const fs::path &path)
{
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char *>(text.data()), text.size());
}

std::string ReadOpened(std::FILE *file)
{
    std::string text;
    char buffer[64];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return text;
}

// Each path both as the system writes it (on Windows a drive letter and
// backslashes: C:\users\...) and with forward slashes; a name with letters
// beyond ASCII.
TEST_F(WholeFileTest, WritesAndOpensByEveryFormOfPath)
{
    for (const fs::path &name : {fs::path("feeder.json"), fs::path(u8"Zähler – Ω.json")}) {
        for (const std::string &path : {Utf8(m_folder / name), Utf8(fs::path((m_folder / name).generic_u8string()))}) {
            SCOPED_TRACE(path);
            WriteWholeFile(path, "{\"sections\": []}");
            EXPECT_EQ(ReadOpened(OpenForReading(path)), "{\"sections\": []}");
        }
    }
    EXPECT_EQ(Entries(), 2u);
}

TEST_F(WholeFileTest, SaysWhyAFileCannotBeRead)
{
    const struct {
        fs::path path;
        const char *message;
    } rows[] = {{m_folder / "missing.json", "cannot open: No such file or directory"},
                {m_folder, "cannot read: Is a directory"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(Utf8(row.path));
        try {
            std::fclose(OpenForReading(Utf8(row.path)));
            ADD_FAILURE() << "opened";
        } catch (const InputError &error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST_F(WholeFileTest, WritesAndReplacesLeavingNothingBeside)
{
    const fs::path target = m_folder / "out.svg";
    WriteWholeFile(target.string(), "first");
    EXPECT_EQ(Read(target), "first");
    WriteWholeFile(target.string(), std::string("second\0with a NUL", 17));
    EXPECT_EQ(Read(target), std::string("second\0with a NUL", 17));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(WholeFileTest, NamesThePathWhenTheFolderIsMissing)
{
    const std::string target = (m_folder / "missing" / "out.svg").string();
    try {
        WriteWholeFile(target, "text");
        FAIL() << "no error";
    } catch (const OutputError &error) {
        EXPECT_EQ(std::string(error.what()), "cannot write " + target + ": No such file or directory");
    }
    EXPECT_EQ(Entries(), 0u);
}

// A target that cannot be replaced keeps what it was, and the new bytes
// written beside it are taken away again.
TEST_F(WholeFileTest, LeavesTheTargetAsItWasWhenItCannotBeReplaced)
{
    const fs::path target = m_folder / "taken";
    fs::create_directories(target / "inside");
    EXPECT_THROW(WriteWholeFile(target.string(), "text"), OutputError);
    EXPECT_TRUE(fs::is_directory(target / "inside"));
    EXPECT_EQ(Entries(), 1u);
}

}  // namespace
}  // namespace vantrel::cli
