#include "dialog_metrics.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstdlib>

namespace vantrel {

QFont FormFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(11);
    return font;
}

int ScaleLength(int designed, int textHeight)
{
    const long long product = static_cast<long long>(designed) * textHeight;
    const long long rounded = (std::llabs(product) * 2 + 13) / 26;
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

QRect ScaleRect(const QRect &designed, int textHeight)
{
    return {ScaleLength(designed.x(), textHeight), ScaleLength(designed.y(), textHeight),
            ScaleLength(designed.width(), textHeight), ScaleLength(designed.height(), textHeight)};
}

int TextHeight(const QFont &font)
{
    return QFontMetrics(font).height();
}

}  // namespace vantrel
