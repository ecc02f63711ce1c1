/*
 * Formats each per-mile value once and answers later requests for the same bits from a hash table.
 * Of splits the value into its bits, probes from their hash, and on a miss fills a slot with both
 * texts. The views it returns point into that slot, so they hold only until the table starts
 * afresh.
 */
#include "per_mile_texts.h"

#include <bit>
#include <stdexcept>
#include <string>

#include "decimal_digits.h"
#include "number_text.h"

namespace vantrel::cli {

namespace {

// A value's text, kept in a slot's room.
std::uint8_t Keep(const std::string &text, char (&room)[PerMileTexts::TextRoom])
{
    // Every text of an 80-bit value is shorter; the check keeps it so.
    if (text.size() > sizeof room)
        throw std::length_error("per-mile text too long");
    // No terminating zero is written, so the returned size is the only record of where the text
    // ends.
    text.copy(room, text.size());
    return static_cast<std::uint8_t>(text.size());
}

}  // namespace

template <std::size_t SlotCount>
PerMileTexts::Texts PerMileTexts::Table<SlotCount>::Of(Extended value)
{
    const ExtendedBits bits = DecomposeBits(value);
    const auto signAndExponent =
        static_cast<std::uint16_t>(bits.biasedExponent | (bits.negative ? 0x8000u : 0u));
    // Fibonacci hashing: the product's top bits depend on every bit of the key.
    constexpr int SlotBits = std::countr_zero(SlotCount);
    // For 128 slots the shift is 64 - 7 = 57, which leaves 0 to 127.
    std::size_t at = static_cast<std::size_t>(
        ((bits.significand ^ signAndExponent) * 0x9E3779B97F4A7C15ULL) >> (64 - SlotBits));
    // The mask wraps the last slot to the first. The probe ends because at most 96 of 128 slots
    // are ever used.
    for (;; at = (at + 1) & (SlotCount - 1)) {
        Slot &slot = m_slots[at];
        if (slot.used && slot.significand == bits.significand && slot.signAndExponent == signAndExponent)
            return {std::string_view(slot.general, slot.generalSize),
                    std::string_view(slot.fixed, slot.fixedSize)};
        if (!slot.used)
            break;
    }
    if (m_kept == MostKept) {
        for (Slot &slot : m_slots) slot.used = false;
        m_kept = 0;
        // The probe had moved on from the hash's own slot; in the emptied table a value stored
        // further along would not be found again.
        at = static_cast<std::size_t>(((bits.significand ^ signAndExponent) * 0x9E3779B97F4A7C15ULL) >>
                                      (64 - SlotBits));
    }
    Slot &slot = m_slots[at];
    const DecimalDigits digits = TakeDecimalDigits(value);
    std::string text;
    AppendGeneral(text, digits, PointSeparator);
    slot.generalSize = Keep(text, slot.general);
    text.clear();
    AppendFixed(text, digits, 3, 3, PointSeparator);
    slot.fixedSize = Keep(text, slot.fixed);
    slot.significand = bits.significand;
    slot.signAndExponent = signAndExponent;
    slot.used = true;  // only once both texts are in
    ++m_kept;
    return {std::string_view(slot.general, slot.generalSize), std::string_view(slot.fixed, slot.fixedSize)};
}

// Of is defined in this file, so each table size the class uses is instantiated here.
template class PerMileTexts::Table<128>;
template class PerMileTexts::Table<1024>;

}  // namespace vantrel::cli
