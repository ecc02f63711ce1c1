#pragma once

#include "extended.h"

namespace vantrel {

// The core runs with every floating-point exception masked (the platform's
// default): an overflow or invalid operation sets a flag and yields an
// infinity or a NaN instead of trapping. A FloatingPointScope turns those
// into the user's errors: it clears the flags when it starts and when it
// ends, so no stale flag leaks in or out, and Check() raises
//   overflow flag           -> "Floating point overflow"
//   invalid-operation flag  -> "Invalid floating point operation"
// Underflow, denormal operands and inexact results pass silently.
class FloatingPointScope {
public:
    FloatingPointScope();
    ~FloatingPointScope();
    FloatingPointScope(const FloatingPointScope &) = delete;
    FloatingPointScope &operator=(const FloatingPointScope &) = delete;

    void Check();

private:
    bool m_checked = false;
};

// The compiler may fold a constant expression and leave the flag unset, so
// results are checked as well: an infinity is an overflow, a NaN an invalid
// operation. Returns the value when it is finite.
Extended CheckedResult(Extended value);

}  // namespace vantrel
