/*
 * Turns designed pixel lengths into scaled ones; a rectangle's position and size are each rounded
 * on their own.
 */
#include "dialog_metrics.h"

#include <cmath>

namespace vantrel {

int ScaleLength(int designed, double scale)
{
    return static_cast<int>(std::lround(designed * scale));
}

QRect ScaleRect(const QRect &designed, double scale)
{
    return {ScaleLength(designed.x(), scale), ScaleLength(designed.y(), scale),
            ScaleLength(designed.width(), scale), ScaleLength(designed.height(), scale)};
}

}  // namespace vantrel
