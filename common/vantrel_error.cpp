#include "vantrel_error.h"

namespace vantrel {

namespace messages {

std::string NotValidInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    return message;
}

std::string NotValidFloat(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' is not a valid floating point value";
    return message;
}

}  // namespace messages

std::string WithErrorPeriod(std::string_view message)
{
    std::string shown(message);
    // Compared as unsigned bytes: the last byte of a multi-byte UTF-8
    // character is above '.', as the character's own code is.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > static_cast<unsigned char>('.'))
        shown += '.';
    return shown;
}

}  // namespace vantrel
