#pragma once

#include <QString>

#include "storm_random.h"

// Texts a person might type (or paste) into one of the window's fields:
// plausible values for the field, values at and beyond its limits, both
// decimal separators, exponents, signs, blanks, hexadecimal forms, letters,
// non-ASCII digits and signs, very long texts and the empty text.
// `separator` is the user's decimal separator; the other one is used too.
enum class FieldKind { CtPrimary, VoltPrimary, VoltSecondary, LineLength, Spacing };

QString OddText(StormRandom &random, FieldKind kind, const QString &separator);

// A long text (hundreds to thousands of characters) for the clipboard.
QString LongText(StormRandom &random, const QString &separator);

// A text with every character outside printable ASCII written as \uXXXX, so
// that a report shows exactly what a field or a box held:
//   "2" NUL "0" -> "2\u00000"
QString Escaped(const QString &text);
