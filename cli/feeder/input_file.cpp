#include "input_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli_errors.h"
#include "input_fields.h"
#include "whole_file.h"

namespace vantrel::cli {

namespace {

std::string ReadStream(std::FILE *stream)
{
    std::string text;
    char buffer[1 << 16];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        text.append(buffer, got);
        if (text.size() > feeder::MostInputBytes)
            throw InputError(std::string(feeder::TooLargeInput));
        if (got < sizeof buffer) {
            if (std::ferror(stream))
                throw InputError(std::string("cannot read: ") + std::strerror(errno));
            return text;
        }
    }
}

}  // namespace

std::optional<std::string> ReadInputIfThere(const std::string &file)
{
    if (file == "-")
        return ReadStream(stdin);
    // Only a file that is not there at all: any other reason it cannot be
    // read (a folder, no permission) is the opening's to say.
    std::error_code ignored;
    if (std::filesystem::status(std::filesystem::u8path(file), ignored).type() ==
        std::filesystem::file_type::not_found)
        return std::nullopt;
    std::FILE *stream = OpenForReading(file);
    try {
        std::string text = ReadStream(stream);
        std::fclose(stream);
        return text;
    } catch (...) {
        std::fclose(stream);
        throw;
    }
}

std::string ReadInput(const std::string &file)
{
    if (std::optional<std::string> text = ReadInputIfThere(file))
        return std::move(*text);
    throw InputError(std::string("cannot open: ") + std::strerror(ENOENT));
}

}  // namespace vantrel::cli
