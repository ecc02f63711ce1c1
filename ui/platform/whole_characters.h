#pragma once

#include <QValidator>

namespace vantrel {

// Keeps a length-limited edit field from holding half a character. Qt counts
// a field's maximum length in UTF-16 units, so a character beyond the Basic
// Multilingual Plane (an emoji, say) typed or pasted into the last free place
// would leave its first half behind: a text that no conversion can carry, so
// that an error message could not quote the field as it stands. Such halves
// are dropped, as the whole character would not have fitted:
//   at most 5, "29.0" + U+1F600  -> "29.0"
//   at most 5, "123" + U+1F600   -> "123" U+1F600 (the whole pair fits)
class WholeCharacters : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        for (qsizetype i = 0; i < input.size();) {
            const bool paired =
                input.at(i).isHighSurrogate() && i + 1 < input.size() && input.at(i + 1).isLowSurrogate();
            if (paired) {
                i += 2;
            } else if (input.at(i).isSurrogate()) {
                input.remove(i, 1);
                if (pos > i)
                    --pos;
            } else {
                ++i;
            }
        }
        return Acceptable;
    }
};

}  // namespace vantrel
