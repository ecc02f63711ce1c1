#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vantrel::fuzz {

// A broken property ends the run the way a crash does, so that libFuzzer
// keeps the input that shows it.
[[noreturn]] inline void Broken(std::string_view what, std::string_view detail = {})
{
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool holds, std::string_view what, std::string_view detail = {})
{
    if (!holds)
        Broken(what, detail);
}

}  // namespace vantrel::fuzz
