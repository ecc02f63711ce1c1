#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vantrel::cli {

// Where the results go, in pieces as large as the row loop gathers.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Raises OutputError when the bytes cannot be written.
    virtual void Write(std::string_view bytes) = 0;
};

// Collects everything written; for tests and in-memory callers.
class StringSink final : public OutputSink {
public:
    void Write(std::string_view bytes) override { m_text += bytes; }
    const std::string &Text() const { return m_text; }

private:
    std::string m_text;
};

// Writes to an open C stream; Flush() reports a failure that the stream's
// own buffering had held back.
class FileSink final : public OutputSink {
public:
    explicit FileSink(std::FILE *file) : m_file(file) {}
    void Write(std::string_view bytes) override;
    void Flush();

private:
    std::FILE *m_file;
};

}  // namespace vantrel::cli
