/*
 * Turns the values of a parsed JSON document into checked numbers, text, lists and objects,
 * raising a fault that names the field's place when one does not fit. The number readers build on
 * each other: FiniteNumberValue settles type and finiteness, NumberValue adds the size bound and
 * DoubleValue then narrows, while WholeValue and DoubleOrInfinityValue start from the finite value
 * and apply limits of their own. ObjectFields wraps one object and refuses unknown keys on
 * construction, before a field is looked up.
 */
#include "json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vantrel::feeder {

void RejectField(const FieldPlace &place, std::string_view what)
{
    Reject(place, std::string(what));
}

Extended FiniteNumberValue(const FeederJson &value, const FieldPlace &place)
{
    // nlohmann counts an unsigned value as an integer too, so this test comes first:
    // 18446744073709551615 read as a signed 64-bit number would turn into -1.
    if (value.is_number_unsigned())
        return static_cast<Extended>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<Extended>(value.get<std::int64_t>());
    if (!value.is_number_float())
        RejectField(place, "must be a number");
    // The lexer turns a number beyond the extended range into an infinity.
    const Extended number = value.get<Extended>();
    if (!std::isfinite(number))
        RejectField(place, "must be a finite number");
    return number;
}

Extended NumberValue(const FeederJson &value, const FieldPlace &place)
{
    const Extended number = FiniteNumberValue(value, place);
    if (std::fabs(number) > LargestNumber)
        RejectField(place, TooLargeNumber);
    return number;
}

double DoubleValue(const FeederJson &value, const FieldPlace &place)
{
    return static_cast<double>(NumberValue(value, place));
}

double DoubleOrInfinityValue(const FeederJson &value, const FieldPlace &place)
{
    const Extended number = FiniteNumberValue(value, place);
    // Converting a value beyond the double range is undefined, so the
    // infinity is formed here rather than left to the conversion.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (std::fabs(number) > LargestNumber)
        return number > 0 ? Infinity : -Infinity;
    return static_cast<double>(number);
}

long long WholeValue(const FeederJson &value, const FieldPlace &place, long long low, long long high)
{
    const Extended number = FiniteNumberValue(value, place);
    // The range is checked before the cast below, so 1e999 is refused here and never reaches a
    // conversion that cannot hold it. 16.0 equals its floor and passes; 2.5 has the floor 2 and
    // fails.
    if (!(number >= static_cast<Extended>(low) && number <= static_cast<Extended>(high) &&
          number == std::floor(number)))
        RejectField(place,
                    "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<long long>(number);
}

const std::string &TextValue(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_string())
        RejectField(place, "must be a string");
    return value.get_ref<const std::string &>();
}

const FeederJson &ListValue(const FeederJson &value, const FieldPlace &place)
{
    if (!value.is_array())
        RejectField(place, "must be a list");
    return value;
}

// Keeps a reference to the value, not a copy, so the JSON must outlive this object and the
// pointers and references it hands out.
ObjectFields::ObjectFields(const FeederJson &value, FieldPlace place,
                           std::initializer_list<std::string_view> known)
    : m_object(value), m_place(std::move(place))
{
    if (!m_object.is_object())
        RejectField(m_place, "must be an object");
    for (const auto &[key, field] : m_object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            RejectField(PlaceOf(key), "unknown field");
    }
}

const FeederJson *ObjectFields::Find(std::string_view key) const
{
    // A key whose value is null is still found: it counts as present, and the value reader then
    // refuses its type.
    const auto found = m_object.find(key);
    return found == m_object.end() ? nullptr : &*found;
}

const FeederJson &ObjectFields::Required(std::string_view key) const
{
    const FeederJson *field = Find(key);
    if (field == nullptr)
        RejectField(PlaceOf(key), "missing");
    return *field;
}

void RequirePositive(Extended value, const FieldPlace &place)
{
    if (!(value > 0))
        RejectField(place, "must be greater than zero");
}

void RequireNotNegative(Extended value, const FieldPlace &place)
{
    if (value < 0)
        RejectField(place, "must not be negative");
}

}  // namespace vantrel::feeder
