#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "extended.h"
#include "feeder_error.h"
#include "json_document.h"

namespace vantrel::feeder {

// Raises FeederError for the field at `place`, the one shape of every fault
// of a field (a front end writes it "<path>: <what>", fault_message.h):
//   (regulator.ct_primary, "missing") -> "regulator.ct_primary: missing"
[[noreturn]] void RejectField(const FieldPlace &place, std::string_view what);

// The largest size of a number a feeder may hold: the voltages are worked
// out in doubles, and this is the largest double as the message writes it
// (the double nearest to it is the largest one).
inline constexpr Extended LargestNumber = 1.7976931348623157e308L;
inline constexpr std::string_view TooLargeNumber =
    "is too large a number (at most 1.7976931348623157e308 in magnitude)";

// A JSON number as an extended value, exactly: integers convert without
// rounding (64-bit significand), floats are already extended.
//   not a number                 -> "<path>: must be a number"
//   an infinity                  -> "<path>: must be a finite number"
// (ParseJsonDocument itself refuses a number beyond the extended range,
// 1e5000, with the same message.) Only for a field whose own rules bound
// it on both sides, more tightly than LargestNumber, so that they name the
// real limit: frequency, steps, spacings; and the load centre, which the
// feeder's length bounds (its reader checks LargestNumber last).
Extended FiniteNumberValue(const FeederJson &value, const FieldPlace &place);

// The same, within LargestNumber either side of zero, for every other
// number field. The size comes before the field's own rules, as 1e5000's
// does:
//   1e999, -1e999 -> "<path>: is too large a number (at most 1.7976931348623157e308 in magnitude)"
//   1.7976931348623157e308 -> read (it becomes the largest double)
Extended NumberValue(const FeederJson &value, const FieldPlace &place);

// NumberValue for a field the engine keeps as a double.
double DoubleValue(const FeederJson &value, const FieldPlace &place);

// A double field whose own rule is tighter than LargestNumber but is judged
// on the double: a number beyond LargestNumber becomes the infinity of its
// sign, which that rule must refuse with its own message:
//   power_factor 1e999 -> +inf -> "power_factor: must be greater than 0 and at most 1"
double DoubleOrInfinityValue(const FeederJson &value, const FieldPlace &place);

// A whole number from `low` to `high`; 16 and 16.0 are both whole.
//   2.5, 200 or 1e999 with (1, 100) -> "<path>: must be a whole number from 1 to 100"
long long WholeValue(const FeederJson &value, const FieldPlace &place, long long low, long long high);

// "<path>: must be a string" unless it is one.
const std::string &TextValue(const FeederJson &value, const FieldPlace &place);

// "<path>: must be a list" unless it is one.
const FeederJson &ListValue(const FeederJson &value, const FieldPlace &place);

// The fields of one JSON object. Construction checks that the value is an
// object ("<path>: must be an object") and that it holds no field outside
// `known` ("<path>.colour: unknown field", the first in key order).
class ObjectFields {
public:
    ObjectFields(const FeederJson &value, FieldPlace place, std::initializer_list<std::string_view> known);

    const FieldPlace &Place() const { return m_place; }
    FieldPlace PlaceOf(std::string_view key) const { return m_place.Key(std::string(key)); }

    // The field, or nullptr when it is absent.
    const FeederJson *Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // The field; "<path>.<key>: missing" when it is absent.
    const FeederJson &Required(std::string_view key) const;

    Extended Number(std::string_view key) const { return NumberValue(Required(key), PlaceOf(key)); }
    Extended FiniteNumber(std::string_view key) const
    {
        return FiniteNumberValue(Required(key), PlaceOf(key));
    }
    double Double(std::string_view key) const { return DoubleValue(Required(key), PlaceOf(key)); }
    double DoubleOrInfinity(std::string_view key) const
    {
        return DoubleOrInfinityValue(Required(key), PlaceOf(key));
    }
    const std::string &Text(std::string_view key) const { return TextValue(Required(key), PlaceOf(key)); }

private:
    const FeederJson &m_object;
    FieldPlace m_place;
};

// The readers' words for the shapes two lists must have, which the
// window's draft says too of a file it cannot hold.
inline constexpr std::string_view LimitsShape =
    "must be a list of two numbers, the low and the high limit in volts";
inline constexpr std::string_view SpacingsShape =
    "must be a list of three spacings in inches (A to B, B to C, A to C)";
// A network study file's, which the network window's draft says too.
inline constexpr std::string_view StudyLimitsShape = "must be [low, high], two numbers on the 120 V base";
inline constexpr std::string_view RegulatorsShape =
    "must be an object, each regulator bank's options by its name";

// Checks on a number already read; each raises the field's fault:
//   must be greater than zero / must not be negative
void RequirePositive(Extended value, const FieldPlace &place);
void RequireNotNegative(Extended value, const FieldPlace &place);

}  // namespace vantrel::feeder
