#include "json_text.h"

#include <string>

#include "draft_numbers.h"
#include "text_escaping.h"

namespace vantrel::feeder {

std::string JsonText(const FeederJson &value)
{
    std::string out;
    AppendJsonText(out, value);
    return out;
}

void AppendJsonText(std::string &out, const FeederJson &value)
{
    switch (value.type()) {
        case FeederJson::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto &[key, item] : value.items()) {
                if (!first)
                    out += ", ";
                first = false;
                AppendJsonString(out, key);
                out += ": ";
                AppendJsonText(out, item);
            }
            out += '}';
            return;
        }
        case FeederJson::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0)
                    out += ", ";
                AppendJsonText(out, value[i]);
            }
            out += ']';
            return;
        }
        case FeederJson::value_t::string:
            AppendJsonString(out, value.get_ref<const std::string &>());
            return;
        case FeederJson::value_t::number_integer:
        case FeederJson::value_t::number_unsigned:
        case FeederJson::value_t::number_float:
            out += NumberJsonText(value);
            return;
        default:
            // null, booleans and (never from a parsed text) binary values:
            // nlohmann's own spelling.
            out += value.dump();
            return;
    }
}

std::string NumberJsonText(const FeederJson &number)
{
    if (number.is_number_unsigned())
        return std::to_string(number.get<std::uint64_t>());
    if (number.is_number_integer())
        return std::to_string(number.get<std::int64_t>());
    return ShortestNumberText(number.get<Extended>());
}

}  // namespace vantrel::feeder
