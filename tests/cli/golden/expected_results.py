#!/usr/bin/env python3
"""Writes expected.out and expected.status for the golden cases of vantrel-calc
that compute rows, from an independent model of the calculator: exact rational
arithmetic with each operation rounded to the 80-bit extended format, and the
number formats written out digit by digit.

It never runs vantrel-calc. Before writing anything it checks itself against
the worked examples (steps, settings, R and X to four decimals, diagnostic
lines) and the fixed-format examples; a mismatch stops it.

Run it after changing a case's input.csv or args:  python3 expected_results.py
With --check it writes nothing and fails when a case's expected files differ
from what the model gives.
"""

import csv
import io
import json
import math
import os
import re
import sys
from fractions import Fraction as Q

HERE = os.path.dirname(os.path.abspath(__file__))


# ---- extended precision ------------------------------------------------------

# The largest finite extended value is (2^64 - 1) x 2^16320; anything from
# half an ulp above it rounds to infinity.
EXT_OVERFLOW = (Q(2) ** 64 - Q(1, 2)) * Q(2) ** (16383 - 63)


class ExtOverflow(Exception):
    pass


def ext(q):
    """q rounded to the nearest 64-bit-significand value, ties to even; raises
    ExtOverflow where the rounded value would be infinite."""
    q = Q(q)
    if q == 0:
        return Q(0)
    if abs(q) >= EXT_OVERFLOW:
        raise ExtOverflow()
    sign = -1 if q < 0 else 1
    a = abs(q)
    e = a.numerator.bit_length() - a.denominator.bit_length() - 64
    while a / Q(2) ** e >= 2 ** 64:
        e += 1
    while a / Q(2) ** e < 2 ** 63:
        e -= 1
    m = a / Q(2) ** e
    whole = math.floor(m)
    rest = m - whole
    if rest > Q(1, 2) or (rest == Q(1, 2) and whole % 2 == 1):
        whole += 1
    return sign * Q(whole) * Q(2) ** e


def mul(a, b):
    return ext(a * b)


def div(a, b):
    return ext(Q(a) / b)


def add(a, b):
    return ext(Q(a) + b)


def dec(text):
    return ext(Q(text))


# ---- conversions -------------------------------------------------------------

class RowError(Exception):
    pass


def parse_integer(text):
    m = re.fullmatch(r' *([+-]?[0-9]+)', text)
    if m:
        v = int(m.group(1))
        if -2 ** 31 <= v < 2 ** 31:
            return v
    m = re.fullmatch(r' *(?:\$|0x|0X|x|X)([0-9a-fA-F]+)', text)
    if m and int(m.group(1), 16) < 2 ** 32:
        v = int(m.group(1), 16)
        return v - 2 ** 32 if v >= 2 ** 31 else v
    raise RowError("'%s' is not a valid integer value" % text)


def parse_float(text):
    m = re.fullmatch(r' *([+-]?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]*))? *', text)
    if not m or (m.group(2) == '' and m.group(3) is None):
        raise RowError("'%s' is not a valid floating point value" % text)
    digits = m.group(2) + (m.group(3) or '')
    value = Q(int(digits or '0')) / Q(10) ** len(m.group(3) or '')
    exponent = m.group(4)
    if exponent not in (None, '', '+', '-'):
        if value != 0 and int(exponent) > 6000:
            raise RowError("'%s' is not a valid floating point value" % text)
        value *= Q(10) ** int(exponent)
    try:
        return ext(-value if m.group(1) == '-' else value)
    except ExtOverflow:
        raise RowError("'%s' is not a valid floating point value" % text)


def eighteen_digits(v):
    """|v| as (digits, e) with |v| ~ 0.d1..d18 x 10^e, nearest, ties to even."""
    a = abs(v)
    e = 0
    while a >= Q(10) ** e:
        e += 1
    while a < Q(10) ** (e - 1):
        e -= 1
    scaled = a * Q(10) ** (18 - e)
    d = math.floor(scaled)
    rest = scaled - d
    if rest > Q(1, 2) or (rest == Q(1, 2) and d % 2 == 1):
        d += 1
    if d == 10 ** 18:
        d, e = 10 ** 17, e + 1
    return str(d), e


def format_general(v):
    if v == 0:
        return '0'
    s, e = eighteen_digits(v)
    d = int(s[:15]) + (1 if int(s[15]) >= 5 else 0)
    if d == 10 ** 15:
        d, e = 10 ** 14, e + 1
    s = str(d).rstrip('0')
    sign = '-' if v < 0 else ''
    if -3 <= e <= 15:
        if e >= 1:
            whole = s[:e].ljust(e, '0')
            frac = s[e:]
            return sign + whole + ('.' + frac if frac else '')
        return sign + '0.' + '0' * (-e) + s
    return sign + s[0] + ('.' + s[1:] if len(s) > 1 else '') + 'E' + str(e - 1)


def format_fixed(v, precision, decimals):
    precision = min(max(precision, 2), 18)
    decimals = min(max(decimals, 0), 18)
    if v == 0:
        s, e = '', 0
    else:
        s, e = eighteen_digits(v)
    n = e + decimals
    if n < 0:
        s, e = '', 0
    else:
        n = min(n, precision)
        if n < 18 and s:
            if int(s[n]) >= 5:
                cut = int(s[:n] or '0') + 1
                if n == 0 or len(str(cut)) > n:
                    s, e = '1', e + 1
                else:
                    s = str(cut).rjust(n, '0')
            else:
                s = s[:n].rstrip('0')
    if e > precision:
        return s[0] + ('.' + s[1:] if len(s) > 1 else '') + 'E' + ('-' if e - 1 < 0 else '') + str(abs(e - 1))
    out = '-' if v < 0 and s else ''
    out += s[:e].ljust(e, '0') if e > 0 else '0'
    if decimals > 0:
        zeros = min(-e, decimals) if e < 0 else 0
        rest = s[e:] if e > 0 else s
        out += '.' + ('0' * zeros + rest).ljust(decimals, '0')[:decimals]
    return out


def with_error_period(message):
    return message + '.' if message and ord(message[-1]) > ord('.') else message


# ---- the calculation ---------------------------------------------------------

STEPS = [18, 24, 30, 36, 42, 48, 54, 60]

# Per-mile (r, x at 60 Hz) for the sizes and spacing steps the cases use,
# as the conductor tables list them.
PER_MILE = {
    ('copper', '1000 MCM', 18): ('0.0685', '0.449'),
    ('copper', '4/0 AWG', 36): ('0.303', '0.63'),
    ('acsr', '1272.0 MCM', 60): ('0.0851', '0.567'),
    ('copper', '8 AWG', 18): ('3.8', '0.714'),
    ('copper', '2 AWG', 30): ('0.964', '0.685'),
    ('copper', '500 MCM', 24): ('0.1303', '0.527'),
    ('acsr', '795.0 MCM', 54): ('0.1373', '0.584'),
    ('acsr', '336.4 MCM', 36): ('0.306', '0.584'),
}
COPPER_SIZES = ['1000 MCM', '750 MCM', '600 MCM', '500 MCM', '400 MCM', '350 MCM', '300 MCM', '250 MCM',
                '4/0 AWG', '3/0 AWG', '2/0 AWG', '1/0 AWG', '1 AWG', '2 AWG', '4 AWG', '6 AWG', '8 AWG']
ACSR_SIZES = ['1272.0 MCM', '954.0 MCM', '795.0 MCM', '556.5 MCM', '477.0 MCM', '397.5 MCM', '336.4 MCM',
              '266.8 MCM', '4/0 AWG', '3/0 AWG', '2/0 AWG', '1/0 AWG', '2 AWG', '4 AWG', '6 AWG']
CONNECTIONS = ['single-phase', 'wye', 'delta-lag', 'delta-lead']
COLUMNS = ['spacing_ab', 'spacing_bc', 'spacing_ac', 'conductor', 'size', 'frequency', 'connection',
           'ct_primary', 'volt_primary', 'volt_secondary', 'line_length']
WINDOW_CHECKS = [
    ('ct_primary', 50, 1665, 'Minimum current rating is 50A.', 'Maximum current rating is 1665A.'),
    ('volt_primary', 2500, 19900, 'Minimum primary voltage rating is 2500V.',
     'Maximum primary voltage rating is 19900V.'),
    ('volt_secondary', 106, 134, 'Minimum secondary voltage rating is 106 V.',
     'Maximum secondary voltage rating is 134 V.'),
]


def spacing_step(a, b, c):
    gmd = (a * b * c) ** (1.0 / 3.0)
    g = math.floor(gmd + 1e-9)  # equal spacings land a hair below the whole number
    for bound, step in zip([22, 28, 34, 40, 46, 52, 58], STEPS):
        if g < bound:
            return step
    return 60


def whole_volts(v):
    w = math.floor(add(v, Q(1, 2)))
    if not -2 ** 63 <= w < 2 ** 63:
        raise RowError('Invalid floating point operation')
    if w > 24:
        return 24, '>'
    if w < -24:
        return -24, '<'
    return w, ''


def ascii_lower(text):
    """The text with A-Z as a-z and every other character as it is (str.lower
    would fold letters beyond ASCII too)."""
    return ''.join(chr(ord(c) + 32) if 'A' <= c <= 'Z' else c for c in text)


def listed(text, names):
    """The listed name that text is, blanks around it ignored and ASCII
    letters in either case, or None."""
    wanted = ascii_lower(text.strip(' '))
    return next((name for name in names if ascii_lower(name) == wanted), None)


def calculate(row, window_checks):
    """The result texts of one row, or raises RowError with the row's message."""
    conductor = listed(row['conductor'], ('copper', 'acsr'))
    if conductor is None:
        raise RowError("Unknown conductor '%s'; expected copper or acsr" % row['conductor'])
    size = listed(row['size'], COPPER_SIZES if conductor == 'copper' else ACSR_SIZES)
    if size is None:
        raise RowError("Unknown size '%s' for conductor %s" % (row['size'], conductor))
    frequency = listed(row['frequency'], ('60', '50'))
    if frequency is None:
        raise RowError("Unknown frequency '%s'; expected 60 or 50" % row['frequency'])
    connection = listed(row['connection'], CONNECTIONS)
    if connection is None:
        raise RowError("Unknown connection '%s'; expected single-phase, wye, delta-lag or delta-lead"
                       % row['connection'])
    if window_checks:
        for column, low, high, low_message, high_message in WINDOW_CHECKS:
            value = parse_integer(row[column])
            if value < low:
                raise RowError(low_message)
            if value > high:
                raise RowError(high_message)
        length = parse_float(row['line_length'])
        if length <= 0:
            raise RowError('Line length must be greater than zero.')
        if length > 100:
            raise RowError('Line length must be less than 100.')

    spacings = [parse_integer(row[c]) for c in ('spacing_ab', 'spacing_bc', 'spacing_ac')]
    if min(spacings) <= 0:
        raise RowError('Conductor spacing must be greater than zero.')
    step = spacing_step(*spacings)
    r_text, x_text = PER_MILE[(conductor, size, step)]
    r, x = dec(r_text), dec(x_text)
    if frequency == '50':
        x = div(mul(x, 5), 6)

    k = {'single-phase': Q(2), 'wye': Q(1)}.get(connection, dec('1.732'))
    volt_primary = parse_float(row['volt_primary'])
    try:
        if volt_primary > 1:
            ct = parse_float(row['ct_primary'])
            volt_secondary = parse_float(row['volt_secondary'])
            k = div(mul(mul(ct, k), volt_secondary), volt_primary)
    except ExtOverflow:
        raise RowError('Floating point overflow')
    # The factor is formed before the length is read: an overflow in it is
    # the error even when the length would not convert.
    length = parse_float(row['line_length'])
    try:
        big_r = mul(mul(length, k), r)
        big_x = mul(mul(length, k), x)
        cos, sin = dec('0.866'), Q(1, 2)
        if connection == 'delta-lag':
            big_r, big_x = add(mul(cos, big_r), -mul(sin, big_x)), add(mul(sin, big_r), mul(cos, big_x))
        elif connection == 'delta-lead':
            big_r, big_x = add(mul(cos, big_r), mul(sin, big_x)), add(-mul(sin, big_r), mul(cos, big_x))
    except ExtOverflow:
        raise RowError('Floating point overflow')
    r_setting, r_mark = whole_volts(big_r)
    x_setting, x_mark = whole_volts(big_x)
    detail = 'r = %s ohms/mi; x = %s ohms/mi; k = %s; d (cond. spacing) = %d' % (
        format_fixed(r, 3, 3), format_fixed(x, 3, 3), format_fixed(k, 3, 2), step)
    return {
        'resistance_setting': r_setting, 'reactance_setting': x_setting,
        'resistance_mark': r_mark, 'reactance_mark': x_mark, 'spacing_step': step,
        'r_per_mile': format_general(r), 'x_per_mile': format_general(x), 'factor': format_general(k),
        'resistance_volts': format_general(big_r), 'reactance_volts': format_general(big_x),
        'detail': detail, '_R': big_r, '_X': big_x,
    }


# ---- the program around it ---------------------------------------------------

OUTPUT = ['resistance_setting', 'reactance_setting', 'resistance_mark', 'reactance_mark', 'spacing_step',
          'r_per_mile', 'x_per_mile', 'factor', 'resistance_volts', 'reactance_volts', 'detail', 'error']
NUMBERS = ('resistance_setting', 'reactance_setting', 'spacing_step')


def csv_field(text):
    """One CSV field, quoted only when it holds a comma, a quote, CR or LF
    (Python's csv module would leave a lone CR unquoted)."""
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def run(input_bytes, args):
    window_checks = '--raw' not in args
    as_json = '--json' in args
    text = input_bytes.decode('utf-8-sig')
    records = [r for r in csv.reader(io.StringIO(text, newline=''), strict=True) if r]
    header, rows = records[0], records[1:]
    # Every column it does not read is carried: those before the first
    # column it reads stand before the results, the others after them.
    first_read = min(i for i, name in enumerate(header) if name in COLUMNS)
    carried = [i for i, name in enumerate(header) if name not in COLUMNS]
    assert not any(header[i] in OUTPUT for i in carried), 'a carried column named as an output column'
    before = [i for i in carried if i < first_read]
    after = [i for i in carried if i > first_read]
    if as_json:
        names = [header[i] for i in carried]
        assert len(set(names)) == len(names), 'a carried name twice in a JSON case'

    def carried_texts(fields, places):
        return [(header[i], fields[i] if i < len(fields) else '') for i in places]

    out = io.StringIO()
    if not as_json:
        out.write(','.join(csv_field(name) for name in [header[i] for i in before] + OUTPUT +
                           [header[i] for i in after]) + '\n')
    failed = 0
    for fields in rows:
        try:
            if len(fields) != len(header):
                raise RowError('Row has %d fields, the header has %d' % (len(fields), len(header)))
            result = calculate(dict(zip(header, fields)), window_checks)
            result['error'] = ''
        except RowError as error:
            failed += 1
            result = {key: None if key in NUMBERS else '' for key in OUTPUT}
            result['error'] = with_error_period(str(error))
        items = carried_texts(fields, before) + [(key, result[key]) for key in OUTPUT] + \
            carried_texts(fields, after)
        if as_json:
            out.write('{' + ','.join(json.dumps(key, ensure_ascii=False) + ':' +
                                     json.dumps(value, ensure_ascii=False) for key, value in items) + '}\n')
        else:
            out.write(','.join(csv_field('' if value is None else str(value)) for _, value in items) + '\n')
    return out.getvalue(), 1 if failed else 0


# ---- self-checks against the worked examples ---------------------------------

WORKED = [
    # spacings, conductor, size, Hz, connection, ct, primary, secondary, miles,
    # step, R, X (4 decimals), settings and marks, diagnostic line
    ('18', '18', '18', 'copper', '1000 MCM', '60', 'single-phase', '200', '7200', '120', '0.100',
     18, '0.0457', '0.2993', (0, 0, '', ''),
     'r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 6.67; d (cond. spacing) = 18'),
    ('36', '36', '36', 'copper', '4/0 AWG', '60', 'wye', '600', '7620', '120', '3',
     36, '8.5890', '17.8583', (9, 18, '', ''),
     'r = 0.303 ohms/mi; x = 0.630 ohms/mi; k = 9.45; d (cond. spacing) = 36'),
    ('60', '60', '60', 'acsr', '1272.0 MCM', '60', 'delta-lag', '400', '13200', '120', '5',
     60, '-6.6069', '16.8027', (-7, 17, '', ''),
     'r = 0.085 ohms/mi; x = 0.567 ohms/mi; k = 6.30; d (cond. spacing) = 60'),
    ('18', '18', '18', 'copper', '8 AWG', '60', 'delta-lead', '300', '7200', '120', '0.5',
     18, '15.7950', '-5.5497', (16, -6, '', ''),
     'r = 3.800 ohms/mi; x = 0.714 ohms/mi; k = 8.66; d (cond. spacing) = 18'),
    ('18', '18', '18', 'copper', '1000 MCM', '50', 'single-phase', '200', '7200', '120', '2',
     18, '0.9133', '4.9889', (1, 5, '', ''),
     'r = 0.069 ohms/mi; x = 0.374 ohms/mi; k = 6.67; d (cond. spacing) = 18'),
    ('30', '30', '30', 'copper', '2 AWG', '60', 'wye', '1000', '7200', '120', '8',
     30, '128.5333', '91.3333', (24, 24, '>', '>'),
     'r = 0.964 ohms/mi; x = 0.685 ohms/mi; k = 16.70; d (cond. spacing) = 30'),
    ('60', '60', '60', 'acsr', '1272.0 MCM', '60', 'delta-lag', '600', '7200', '120', '10',
     60, '-36.3379', '92.4147', (-24, 24, '<', '>'),
     'r = 0.085 ohms/mi; x = 0.567 ohms/mi; k = 17.30; d (cond. spacing) = 60'),
    ('18', '18', '36', 'copper', '500 MCM', '60', 'wye', '400', '7620', '120', '4',
     24, '3.2831', '13.2787', (3, 13, '', ''),
     'r = 0.130 ohms/mi; x = 0.527 ohms/mi; k = 6.30; d (cond. spacing) = 24'),
    ('42', '42', '84', 'acsr', '795.0 MCM', '60', 'single-phase', '200', '7200', '120', '1.5',
     54, '1.3730', '5.8400', (1, 6, '', ''),
     'r = 0.137 ohms/mi; x = 0.584 ohms/mi; k = 6.67; d (cond. spacing) = 54'),
    ('18', '24', '24', 'copper', '1000 MCM', '60', 'wye', '600', '7200', '120', '2',
     18, '1.3700', '8.9800', (1, 9, '', ''),
     'r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 10.00; d (cond. spacing) = 18'),
    ('18', '18', '18', 'copper', '1000 MCM', '60', 'single-phase', 'unread', '1', 'unread', '10',
     18, '1.3700', '8.9800', (1, 9, '', ''),
     'r = 0.069 ohms/mi; x = 0.449 ohms/mi; k = 2.00; d (cond. spacing) = 18'),
]

FIXED = [('0.0685', 3, 3, '0.069'), ('0.0851', 3, 3, '0.085'), ('0.1095', 3, 3, '0.110'),
         ('0.1845', 3, 3, '0.185'), ('1.518', 3, 3, '1.520'), ('3.8', 3, 3, '3.800'),
         ('6.6667', 3, 2, '6.67'), ('16.667', 3, 2, '16.70'), ('17.32', 3, 2, '17.30'), ('10', 3, 2, '10.00'),
         ('1.732', 3, 2, '1.73'), ('178.488', 3, 2, '178.00'), ('12345.6', 3, 2, '1.23E4')]
GENERAL = [('0.1', '0.1'), ('100', '100'), ('0.00001', '1E-5'), ('0.0001', '0.0001'), ('1e15', '1E15'),
           ('0.0685', '0.0685'), ('-2.5', '-2.5'), ('12345.6', '12345.6')]


def self_check():
    for text, precision, decimals, expected in FIXED:
        got = format_fixed(dec(text), precision, decimals)
        assert got == expected, (text, precision, decimals, got, expected)
    for text, expected in GENERAL:
        got = format_general(parse_float(text))
        assert got == expected, (text, got, expected)
    assert format_general(div(mul(dec('0.449'), 5), 6)) == '0.374166666666667'
    for case in WORKED:
        row = dict(zip(COLUMNS, case[:11]))
        step, big_r, big_x, (rs, xs, rm, xm), detail = case[11:]
        got = calculate(row, window_checks=False)
        assert got['spacing_step'] == step, (case, got)
        assert round(float(got['_R']), 4) == float(big_r), (case, float(got['_R']))
        assert round(float(got['_X']), 4) == float(big_x), (case, float(got['_X']))
        assert (got['resistance_setting'], got['reactance_setting'], got['resistance_mark'],
                got['reactance_mark']) == (rs, xs, rm, xm), (case, got)
        assert got['detail'] == detail, (got['detail'], detail)


def main():
    check = '--check' in sys.argv[1:]
    self_check()
    stale = []
    for name in sorted(os.listdir(HERE)):
        case = os.path.join(HERE, name)
        if not os.path.isfile(os.path.join(case, 'oracle')):
            continue
        with open(os.path.join(case, 'args')) as f:
            args = f.read().split()
        with open(os.path.join(case, 'input.csv'), 'rb') as f:
            output, status = run(f.read(), args)
        expected = {'expected.out': output, 'expected.status': '%d\n' % status}
        for file_name, text in expected.items():
            path = os.path.join(case, file_name)
            if check:
                with open(path, newline='', encoding='utf-8') as f:
                    if f.read() != text:
                        stale.append(os.path.join(name, file_name))
            else:
                with open(path, 'w', newline='', encoding='utf-8') as f:
                    f.write(text)
        print('%-28s status %d' % (name, status))
    if stale:
        print('differs from the model: ' + ', '.join(stale))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
