#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "extended.h"

namespace vantrel::cli {

// The texts of a row's per-mile values, kept from row to row. Those values
// come from the conductor tables (32 resistances, 544 reactances with the
// 50 Hz ones), so nearly every row repeats texts already formed; each value
// is formatted once and looked up by its exact bits after that.
//   Resistance(0.0685L) -> general "0.0685" (FormatGeneral), fixed "0.069" (FormatFixed, 3, 3)
// Any value may be asked for: one that is not kept is formatted and kept,
// and a table that has kept as many values as it holds well starts afresh,
// which the conductor tables' values never make it do. Resistances and
// reactances are kept apart, so the texts of a row's r stay valid while its
// x is looked up, until the next r. Not for use by two threads.
class PerMileTexts {
public:
    // Each text's characters start TextRoom readable bytes, so that a caller
    // may copy that many at once and keep the text's length.
    static constexpr std::size_t TextRoom = 32;  // no text of any value comes near it

    struct Texts {
        std::string_view general;
        std::string_view fixed;
    };

    Texts Resistance(Extended value) { return m_resistances->Of(value); }
    Texts Reactance(Extended value) { return m_reactances->Of(value); }

private:
    // Open addressing: a value's texts sit in the first free or matching
    // slot from its hash on, so that the tables' values never push each
    // other out, whichever rows come.
    template <std::size_t SlotCount>
    class Table {
    public:
        Texts Of(Extended value);

    private:
        static_assert((SlotCount & (SlotCount - 1)) == 0, "a power of two");
        static constexpr std::size_t MostKept = SlotCount / 4 * 3;  // few probes before it is reached

        struct Slot {
            bool used = false;
            std::uint8_t generalSize = 0;
            std::uint8_t fixedSize = 0;
            std::uint16_t signAndExponent = 0;
            std::uint64_t significand = 0;
            char general[TextRoom] = {};
            char fixed[TextRoom] = {};
        };

        std::array<Slot, SlotCount> m_slots;
        std::size_t m_kept = 0;
    };

    std::unique_ptr<Table<128>> m_resistances = std::make_unique<Table<128>>();
    std::unique_ptr<Table<1024>> m_reactances = std::make_unique<Table<1024>>();
};

}  // namespace vantrel::cli
