/*
 * Builds random input for the window's fields and turns any text into a printable form for
 * reports. OddText rolls once, and that roll picks one generator: plausible values, limits,
 * exponents, stray signs, hexadecimal forms, oddities or plain scrambles. The generators lean on
 * one another, so SignsAndBlanks spoils a text made by Plausible, and LongText strings pieces from
 * Scramble together. Nothing is remembered between calls, but every generator draws from the
 * StormRandom passed in, so an added or moved draw shifts all the texts that follow.
 */
#include "odd_texts.h"

#include <QStringList>

namespace {

// Leading zeros are kept, since this makes a text and not a number. A count of 0 gives the empty
// text, which Exponent uses to get a mantissa such as "7." with nothing after the separator.
QString Digits(StormRandom &random, int count)
{
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i) text += QChar(u'0' + random.Below(10));
    return text;
}

// Whatever is not a point is answered with a point, so the result differs from the separator
// passed in.
QString OtherSeparator(const QString &separator)
{
    return separator == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
}

// Values the field accepts, so that many calculations run to the end.
QString Plausible(StormRandom &random, FieldKind kind, const QString &separator)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // to FieldKind but not here.
    switch (kind) {
        case FieldKind::CtPrimary:
            return QString::number(random.Between(50, 1665));
        case FieldKind::VoltPrimary:
            return QString::number(random.Between(2500, 19900));
        case FieldKind::VoltSecondary:
            return QString::number(random.Between(106, 134));
        case FieldKind::LineLength: {
            const int whole = random.Between(0, 99);
            // Adding one keeps a whole number from being 0: a draw of 0 gives "1". The form with
            // decimals uses the draw as it is, so even 99 with three nines behind it, "99.999",
            // stays below 100.
            if (random.Chance(30))
                return QString::number(whole + 1);
            return QString::number(whole) + separator + Digits(random, random.Between(1, 3));
        }
        case FieldKind::Spacing:
            return QString::number(random.Pick({18, 24, 30, 36, 42, 48, 54, 60, 20, 100, 72, 120}));
    }
    // Reached only by a value outside the listed kinds.
    return {};
}

// The field's kind is not passed in, so a text at the limit of one field also lands in the others.
// The neighbouring pairs follow the ranges in Plausible: 49 and 50, 1665 and 1666 lie on either
// side of the CtPrimary range. If a range changes there, its pair must change here. 2147483647 and
// 2147483648 do the same for a signed 32-bit integer.
QString Boundary(StormRandom &random, const QString &separator)
{
    const QString dot = separator;
    return random.Pick<QString>({
        QStringLiteral("49"),
        QStringLiteral("50"),
        QStringLiteral("1665"),
        QStringLiteral("1666"),
        QStringLiteral("2499"),
        QStringLiteral("2500"),
        QStringLiteral("19900"),
        QStringLiteral("19901"),
        QStringLiteral("105"),
        QStringLiteral("106"),
        QStringLiteral("134"),
        QStringLiteral("135"),
        QStringLiteral("0"),
        QStringLiteral("-0"),
        QStringLiteral("-5"),
        QStringLiteral("1"),
        QStringLiteral("100"),
        QStringLiteral("100") + dot + QStringLiteral("1"),
        QStringLiteral("99") + dot + QStringLiteral("99"),
        QStringLiteral("0") + dot + QStringLiteral("001"),
        dot,
        QStringLiteral("-") + dot,
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("-2147483648"),
        QStringLiteral("-2147483649"),
        QStringLiteral("4294967296"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("-18"),
        QStringLiteral("-1"),
        QStringLiteral("1000000"),
        QStringLiteral("65536"),
        QStringLiteral("1290"),
        QStringLiteral("1291"),
        QStringLiteral("2097152"),
    });
}

// Joins four parts drawn separately, and the sign and the power may be empty. A mantissa "7.",
// "E", "-" and no power give the unfinished "7.E-", while "12", "e", "+" and "300" give the
// well-formed "12e+300".
QString Exponent(StormRandom &random, const QString &separator)
{
    const QString mantissa = random.Chance(50) ? QString::number(random.Between(0, 999))
                                               : QString::number(random.Between(0, 9)) + separator +
                                                     Digits(random, random.Between(0, 4));
    const QString e = random.Chance(50) ? QStringLiteral("e") : QStringLiteral("E");
    const QString sign = random.Pick<QString>({QString(), QStringLiteral("+"), QStringLiteral("-")});
    // The random power in the last place is drawn before Pick chooses, so it uses up a random
    // number even when another entry wins.
    const QString power = random.Pick<QString>(
        {QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("18"),
         QStringLiteral("300"), QStringLiteral("4931"), QStringLiteral("4932"), QStringLiteral("4933"),
         QStringLiteral("4950"), QStringLiteral("4951"), QStringLiteral("5000"), QStringLiteral("99999"),
         QStringLiteral("2147483648"), QString::number(random.Between(0, 9999))});
    return mantissa + e + sign + power;
}

QString SignsAndBlanks(StormRandom &random, FieldKind kind, const QString &separator)
{
    const QString core = Plausible(random, kind, separator);
    // Below(9) yields 0 to 8 and the default branch takes the 8, so a new case needs a larger
    // bound too. With "." as separator and "12.5" as core, case 7 gives "12.5." and the default
    // gives "12.5,5".
    switch (random.Below(9)) {
        case 0:
            return QStringLiteral(" ") + core;
        case 1:
            return core + QStringLiteral(" ");
        case 2:
            return QStringLiteral("  ") + core + QStringLiteral("  ");
        case 3:
            return QStringLiteral("+") + core;
        case 4:
            return QStringLiteral("-") + core;
        case 5:
            return QStringLiteral("000") + core;
        case 6:
            return QStringLiteral("+-") + core;
        case 7:
            return core + separator;
        default:
            return core + OtherSeparator(separator) + QStringLiteral("5");
    }
}

// Prefix and digits are drawn independently, so sound forms such as "$C8" (200) come up beside a
// bare "0x", the non-digit in "$G1", and "$100000000", which needs 33 bits.
QString Hexadecimal(StormRandom &random)
{
    const QString prefix =
        random.Pick<QString>({QStringLiteral("$"), QStringLiteral("x"), QStringLiteral("X"),
                              QStringLiteral("0x"), QStringLiteral("0X"), QStringLiteral("#"),
                              QStringLiteral("-$"), QStringLiteral(" $"), QStringLiteral("$ ")});
    const QString digits =
        random.Pick<QString>({QStringLiteral("C8"), QStringLiteral("c8"), QStringLiteral("FFFFFFFF"),
                              QStringLiteral("ffffffff"), QStringLiteral("100000000"), QStringLiteral("12"),
                              QStringLiteral("7FFFFFFF"), QStringLiteral("80000000"), QStringLiteral("G1"),
                              QString(), QStringLiteral("0"), QStringLiteral("1C20")});
    return prefix + digits;
}

QString Odd(StormRandom &random)
{
    return random.Pick<QString>({
        QStringLiteral("abc"),
        QStringLiteral("1O0"),
        QStringLiteral("l8"),
        QStringLiteral("NaN"),
        QStringLiteral("nan"),
        QStringLiteral("inf"),
        QStringLiteral("INF"),
        QStringLiteral("-Infinity"),
        QStringLiteral("1,000"),
        QStringLiteral("1.000,5"),
        QStringLiteral("1 000"),
        QStringLiteral("12e"),
        QStringLiteral("e5"),
        QStringLiteral("E"),
        QStringLiteral("--5"),
        QStringLiteral("5-"),
        QStringLiteral("1e1e1"),
        QStringLiteral("0..1"),
        QStringLiteral(",,"),
        QStringLiteral("(200)"),
        QStringLiteral("'"),
        QStringLiteral("''"),
        QStringLiteral("%s"),
        QStringLiteral("%1"),
        QStringLiteral("<b>200</b>"),
        QStringLiteral("&OK"),
        QStringLiteral("\\"),
        QStringLiteral("\""),
        QStringLiteral("200A"),
        QStringLiteral("7.2k"),
        QStringLiteral("½"),
        QStringLiteral("²"),
        QStringLiteral("µ"),
        QStringLiteral("é"),
        QStringLiteral("ß"),
        QStringLiteral("Ω"),
        QStringLiteral("\u0662\u0660\u0660"),  // Arabic-Indic digits
        QStringLiteral("\u0968\u0966\u0966"),  // Devanagari digits
        QStringLiteral("\uFF12\uFF10\uFF10"),  // fullwidth digits
        QStringLiteral("\u2212"
                       "5"),  // minus sign
        QStringLiteral("\u00A0"
                       "200"),        // no-break space
        QStringLiteral("200\u2009"),  // thin space
        QStringLiteral("\u202E"
                       "002"),           // right-to-left override
        QStringLiteral("\u4E8C\u767E"),  // CJK
        QStringLiteral("\U0001F600"),    // outside the basic plane
        QStringLiteral("0\u066B"
                       "5"),                 // Arabic decimal separator
        QString::fromUtf16(u"2\u00000", 3),  // a NUL character inside
        QStringLiteral("2\t00"),
        QStringLiteral("20\n0"),
        QStringLiteral("\r"),
    });
}

QString Scramble(StormRandom &random, const QString &separator)
{
    // The ten digits stand here four times, so 40 of the 52 characters are digits and a scramble
    // often comes close to a number. The blank stands twice.
    static const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789.,+-eE $xXa ");
    QString text;
    const int length = random.Between(1, 12);
    for (int i = 0; i < length; ++i) text += alphabet.at(random.Below(static_cast<int>(alphabet.size())));
    // Turns every point into the user's separator. With "," as separator "1.2,3" becomes "1,2,3";
    // with "." nothing changes.
    if (random.Chance(30))
        text.replace(QLatin1Char('.'), separator);
    return text;
}

}  // namespace

QString LongText(StormRandom &random, const QString &separator)
{
    const int length = random.Between(100, 5000);
    // The forms fail in different ways when converted: very many digits, a tiny fraction, a huge
    // power of ten, an exponent that is itself at least 100 digits long, and plain disorder.
    switch (random.Below(5)) {
        case 0:
            return Digits(random, length);
        case 1:
            return QStringLiteral("0") + separator + QString(length, QLatin1Char('0')) + QStringLiteral("1");
        case 2:
            return QStringLiteral("1") + QString(length, QLatin1Char('0'));
        case 3:
            return QStringLiteral("1e") + Digits(random, length);
        default: {
            // Each piece has 1 to 12 characters, so the loop ends, and the text passes the wanted
            // length by 11 at most.
            QString text;
            while (text.size() < length) text += Scramble(random, separator);
            return text;
        }
    }
}

QString OddText(StormRandom &random, FieldKind kind, const QString &separator)
{
    // Most texts are ones the field takes, so that calculations often run to
    // the end; a bad text stays in its field until it is typed over.
    const int roll = random.Below(100);
    // The limits are cumulative, so each share is the distance from the limit before: 60, 10, 6,
    // 5, 3, 5, 2, 3 and the last 6 for Scramble. A roll of 75 passes 60 and 70 and gives an
    // Exponent. Moving one limit changes the shares on both sides of it.
    if (roll < 60)
        return Plausible(random, kind, separator);
    if (roll < 70)
        return Boundary(random, separator);
    if (roll < 76)
        return Exponent(random, separator);
    if (roll < 81)
        return SignsAndBlanks(random, kind, separator);
    if (roll < 84)
        return Hexadecimal(random);
    if (roll < 89)
        return Odd(random);
    if (roll < 91)
        return Digits(random, random.Between(20, 120));
    if (roll < 94)
        return QString();
    return Scramble(random, separator);
}

QString Escaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}
