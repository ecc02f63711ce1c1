/*
 * Opens input files and writes output files, turning a failure into an InputError or OutputError
 * that carries the system's reason. WriteWholeFile fills a randomly named file in the target's own
 * folder, closes it and only then renames it over the target, removing it again if a step fails.
 * NumberedPath works on the text of a path alone and touches no file.
 */
#include "whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "cli_errors.h"

namespace vantrel::cli {

namespace {

// A name beside the target that no other run is writing to.
std::filesystem::path TemporaryBeside(const std::filesystem::path &target)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device device;
    std::string suffix = ".";
    for (int i = 0; i < 4; ++i) {
        const unsigned value = device();
        // Each value gives eight hex digits, lowest four bits first, so "out.svg" becomes
        // "out.svg.", 32 digits and ".tmp".
        for (int shift = 0; shift < 32; shift += 4) suffix += Hex[(value >> shift) & 0xF];
    }
    std::filesystem::path temporary = target;
    temporary += suffix + ".tmp";
    return temporary;
}

}  // namespace

std::FILE *OpenForReading(const std::string &path)
{
#ifdef _WIN32
    const std::filesystem::path name = std::filesystem::u8path(path);
    std::FILE *file = _wfopen(name.c_str(), L"rb");
    // Kept because is_directory may change errno; it is put back below for the "cannot open"
    // message.
    const int openError = errno;
    // Opening a folder fails with EACCES just as a forbidden file does, so a second look tells
    // them apart.
    if (file == nullptr && openError == EACCES) {
        std::error_code ignored;
        if (std::filesystem::is_directory(name, ignored))
            throw InputError(std::string("cannot read: ") + std::strerror(EISDIR));
    }
    errno = openError;
#else
    std::FILE *file = std::fopen(path.c_str(), "rb");
    // Linux opens a folder and fails only on the first read: said here, as
    // Windows has to.
    struct stat status {};
    if (file != nullptr && fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode)) {
        std::fclose(file);
        throw InputError(std::string("cannot read: ") + std::strerror(EISDIR));
    }
#endif
    if (file == nullptr)
        throw InputError(std::string("cannot open: ") + std::strerror(errno));
    return file;
}

void WriteWholeFile(const std::string &path, std::string_view bytes)
{
    const std::filesystem::path target = std::filesystem::u8path(path);
    const std::filesystem::path temporary = TemporaryBeside(target);
    const auto fail = [&](const std::string &reason) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw OutputError("cannot write " + path + ": " + reason);
    };

#ifdef _WIN32
    std::FILE *file = _wfopen(temporary.c_str(), L"wb");
#else
    std::FILE *file = std::fopen(temporary.c_str(), "wb");
#endif
    // Thrown directly, not through fail: there is no temporary to remove yet.
    if (file == nullptr)
        throw OutputError("cannot write " + path + ": " + std::strerror(errno));
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    const int writeError = errno;
    // fclose stands first so that the file is closed even after a failed write. Its own error is
    // reported only if the write succeeded; otherwise the earlier one is the reason.
    if (std::fclose(file) != 0 || !written)
        fail(std::strerror(written ? errno : writeError));

    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error)
        fail(error.message());
}

std::string NumberedPath(const std::string &path, std::size_t number)
{
    const std::size_t nameStart =
        path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1;
    // For "v1.2/out" the name starts at 5 and the last dot is at 2, so the tag goes at the end; in
    // "out.svg" the dot at 3 splits the name.
    const std::size_t dot = path.rfind('.');
    const std::string tag = "-" + std::to_string(number);
    // A dot that starts the name, or lies in a folder's name, is no extension.
    if (dot == std::string::npos || dot <= nameStart)
        return path + tag;
    return path.substr(0, dot) + tag + path.substr(dot);
}

}  // namespace vantrel::cli
