#include "decimal_separator.h"

#include <QLocale>
#include <QString>

namespace vantrel {

std::string UserDecimalSeparator()
{
    const QString symbol = QLocale::system().decimalPoint();
    if (symbol.isEmpty())
        return ".";
    // One character, which may be a surrogate pair.
    const auto length = symbol.at(0).isHighSurrogate() && symbol.size() > 1 ? 2 : 1;
    return symbol.left(length).toStdString();
}

}  // namespace vantrel
