#include "json_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "field_path.h"
#include "vantrel_error.h"

namespace vantrel::feeder {

void RejectField(std::string_view path, std::string_view what)
{
    std::string message(path);
    message += ": ";
    message += what;
    throw VantrelError(message);
}

Extended FiniteNumberValue(const FeederJson &value, std::string_view path)
{
    if (value.is_number_unsigned())
        return static_cast<Extended>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<Extended>(value.get<std::int64_t>());
    if (!value.is_number_float())
        RejectField(path, "must be a number");
    // The lexer turns a number beyond the extended range into an infinity.
    const Extended number = value.get<Extended>();
    if (!std::isfinite(number))
        RejectField(path, "must be a finite number");
    return number;
}

Extended NumberValue(const FeederJson &value, std::string_view path)
{
    const Extended number = FiniteNumberValue(value, path);
    if (std::fabs(number) > LargestNumber)
        RejectField(path, TooLargeNumber);
    return number;
}

double DoubleValue(const FeederJson &value, std::string_view path)
{
    return static_cast<double>(NumberValue(value, path));
}

double DoubleOrInfinityValue(const FeederJson &value, std::string_view path)
{
    const Extended number = FiniteNumberValue(value, path);
    // Converting a value beyond the double range is undefined, so the
    // infinity is formed here rather than left to the conversion.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    if (std::fabs(number) > LargestNumber)
        return number > 0 ? Infinity : -Infinity;
    return static_cast<double>(number);
}

long long WholeValue(const FeederJson &value, std::string_view path, long long low, long long high)
{
    const Extended number = FiniteNumberValue(value, path);
    if (!(number >= static_cast<Extended>(low) && number <= static_cast<Extended>(high) &&
          number == std::floor(number)))
        RejectField(path,
                    "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return static_cast<long long>(number);
}

const std::string &TextValue(const FeederJson &value, std::string_view path)
{
    if (!value.is_string())
        RejectField(path, "must be a string");
    return value.get_ref<const std::string &>();
}

const FeederJson &ListValue(const FeederJson &value, std::string_view path)
{
    if (!value.is_array())
        RejectField(path, "must be a list");
    return value;
}

ObjectFields::ObjectFields(const FeederJson &value, std::string path,
                           std::initializer_list<std::string_view> known)
    : m_object(value), m_path(std::move(path))
{
    if (!m_object.is_object())
        RejectField(m_path.empty() ? std::string_view("top level") : std::string_view(m_path),
                    "must be an object");
    for (const auto &[key, field] : m_object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end())
            RejectField(PathOf(key), "unknown field");
    }
}

std::string ObjectFields::PathOf(std::string_view key) const
{
    return FieldPath(m_path, key);
}

const FeederJson *ObjectFields::Find(std::string_view key) const
{
    const auto found = m_object.find(key);
    return found == m_object.end() ? nullptr : &*found;
}

const FeederJson &ObjectFields::Required(std::string_view key) const
{
    const FeederJson *field = Find(key);
    if (field == nullptr)
        RejectField(PathOf(key), "missing");
    return *field;
}

void RequirePositive(Extended value, std::string_view path)
{
    if (!(value > 0))
        RejectField(path, "must be greater than zero");
}

void RequireNotNegative(Extended value, std::string_view path)
{
    if (value < 0)
        RejectField(path, "must not be negative");
}

}  // namespace vantrel::feeder
