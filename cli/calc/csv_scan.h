#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define VANTREL_CSV_SCAN_SSE2 1
#endif

namespace vantrel::cli {

// The byte scans under the CSV reader's plain split.

// The first comma, LF, CR or quote in [p, end), or end when there is none:
//   "12,x" -> at ","   "abc" -> end   "a\"b" -> at "\""
// One byte at a time: the general path, and the one for a short rest.
inline const char *FindFieldEndByteByByte(const char *p, const char *end)
{
    for (; p != end; ++p) {
        const char c = *p;
        if (c == ',' || c == '\n' || c == '\r' || c == '"')
            break;
    }
    return p;
}

// The same, sixteen bytes at a time while sixteen remain: a field's length
// then costs no branch of its own, where the loop above ends at a place
// that changes from row to row. Reads nothing at or beyond end.
inline const char *FindFieldEnd(const char *p, const char *end)
{
#ifdef VANTREL_CSV_SCAN_SSE2
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, comma), _mm_cmpeq_epi8(bytes, lineFeed)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturn), _mm_cmpeq_epi8(bytes, quote)));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask != 0)
            return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    return FindFieldEndByteByByte(p, end);
}

// Where the commas and the stops (LF, CR, quote) are among 64 bytes, bit i
// for byte i: a record's fields are then taken from the bits, with no
// branch on any field's length and no wait for one field's end before the
// next is looked for.
struct ByteMasks {
    std::uint64_t commas = 0;
    std::uint64_t stops = 0;
};

// The 64 bytes from p, which must all be readable; one at a time.
inline ByteMasks MaskBlockByteByByte(const char *p)
{
    ByteMasks masks;
    for (int i = 0; i < 64; ++i) {
        const char c = p[i];
        masks.commas |= static_cast<std::uint64_t>(c == ',') << i;
        masks.stops |= static_cast<std::uint64_t>(c == '\n' || c == '\r' || c == '"') << i;
    }
    return masks;
}

// The same, sixteen bytes at a time.
inline ByteMasks MaskBlock(const char *p)
{
#ifdef VANTREL_CSV_SCAN_SSE2
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i quote = _mm_set1_epi8('"');
    ByteMasks masks;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * i));
        const __m128i stops =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
                         _mm_cmpeq_epi8(bytes, quote));
        masks.commas |=
            static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))))
            << (16 * i);
        masks.stops |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stops)))
                       << (16 * i);
    }
    return masks;
#else
    return MaskBlockByteByByte(p);
#endif
}

// The LF bytes in [p, end).
inline std::uint64_t CountLineFeedsByteByByte(const char *p, const char *end)
{
    std::uint64_t count = 0;
    for (; p != end; ++p) count += *p == '\n' ? 1 : 0;
    return count;
}

// The same, sixteen bytes at a time: each lane counts its own LFs, up to
// 255 of them, before the lanes are added up.
inline std::uint64_t CountLineFeeds(const char *p, const char *end)
{
    std::uint64_t count = 0;
#ifdef VANTREL_CSV_SCAN_SSE2
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    while (end - p >= 16) {
        __m128i lanes = zero;
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(bytes, lineFeed));  // a hit is -1
        }
        const __m128i sums = _mm_sad_epu8(lanes, zero);
        count += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    }
#endif
    return count + CountLineFeedsByteByByte(p, end);
}

}  // namespace vantrel::cli
