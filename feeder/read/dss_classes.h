#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vantrel::feeder {

// The OpenDSS classes the network reads.
enum class DssClass { Vsource, LineCode, Line, Transformer, Load, Capacitor, RegControl };

// The class as scripts spell it: Vsource -> "Vsource", LineCode -> "LineCode".
std::string_view DssClassName(DssClass dssClass);

// A class by its name, without regard to case: "line" -> Line, "Circuit" -> none.
std::optional<DssClass> FindDssClass(std::string_view name);

// What the reader does with a class it does not read: skip it (meters and
// monitors have no effect on a solution) or refuse it.
enum class OtherClass { Skipped, Refused, Unknown };
OtherClass ClassifyOtherClass(std::string_view name);

// The properties of a class in OpenDSS's order, which positional values
// follow ("New Load.x 1 b.2 2.4" sets phases, bus1, kV), as the scripts
// spell them.
std::span<const std::string_view> DssProperties(DssClass dssClass);

// A property by its name or a prefix of it, as OpenDSS finds one: the name
// itself, else the first property in the class's order that begins with it,
// without regard to case:
//   (Load, "kw") -> 3 (kW)   (Load, "bus") -> 1 (bus1)   (Transformer, "%r") -> 8 (%R)
//   (Load, "wattage") -> none
std::optional<std::size_t> FindDssProperty(DssClass dssClass, std::string_view name);

}  // namespace vantrel::feeder
