/*
 * Holds the vocabulary of the script reader: the spellings of seven classes, the properties of
 * each in a fixed order, and the names of classes that are skipped or refused. FindDssClass
 * recognises a class that is read, ClassifyOtherClass sorts the other names, and FindDssProperty
 * turns a property name into its position in the class's table. That position is the number the
 * Apply functions in dss_elements.cpp switch on, so the order of a table is part of its meaning.
 * Lookups compare lower-case copies, and nothing here keeps state between calls.
 */
#include "dss_classes.h"

#include <array>

#include "dss_lexer.h"

namespace vantrel::feeder {

namespace {

// A name's position is its property number: ApplySource handles MVAsc3 as case 6 and enabled as
// case 33. Inserting or swapping names here moves both the positional values and those case
// numbers, so ApplySource must change with it.
constexpr std::array<std::string_view, 35> VsourceProperties = {
    "bus1",     "basekv", "pu",    "angle",     "frequency", "phases", "MVAsc3",   "MVAsc1",  "x1r1",
    "x0r0",     "Isc3",   "Isc1",  "R1",        "X1",        "R0",     "X0",       "ScanType", "Sequence",
    "bus2",     "Z1",     "Z0",    "Z2",        "puZ1",      "puZ0",   "puZ2",     "baseMVA", "Yearly",
    "Daily",    "Duty",   "Model", "puZideal",  "spectrum",  "basefreq", "enabled", "like"};

// The length is written out by hand: one name too many does not compile, but one too few leaves an
// empty last entry without an error.
constexpr std::array<std::string_view, 28> LineCodeProperties = {
    "nphases", "r1",        "x1",       "r0",      "x0",      "C1",   "C0",       "units",  "rmatrix", "xmatrix",
    "cmatrix", "baseFreq",  "normamps", "emergamps", "faultrate", "pctperm", "repair", "Kron", "Rg", "Xg",
    "rho",     "neutral",   "B1",       "B0",      "Seasons", "Ratings", "LineType", "like"};

constexpr std::array<std::string_view, 38> LineProperties = {
    "bus1",     "bus2",     "linecode", "length",    "phases",    "r1",      "x1",      "r0",      "x0",
    "C1",       "C0",       "rmatrix",  "xmatrix",   "cmatrix",   "Switch",  "Rg",      "Xg",      "rho",
    "geometry", "units",    "spacing",  "wires",     "EarthModel", "cncables", "tscables", "B1",     "B0",
    "Seasons",  "Ratings",  "LineType", "normamps",  "emergamps", "faultrate", "pctperm", "repair", "basefreq",
    "enabled",  "like"};

// Order also settles short names, since the first match wins: "k" finds kV (5) before kVA (6), and
// "x" finds Xneut (10) before XHL (16).
constexpr std::array<std::string_view, 57> TransformerProperties = {
    "phases",   "windings",  "wdg",       "bus",        "conn",       "kV",        "kVA",       "tap",
    "%R",       "Rneut",     "Xneut",     "buses",      "conns",      "kVs",       "kVAs",      "taps",
    "XHL",      "XHT",       "XLT",       "Xscarray",   "thermal",    "n",         "m",         "flrise",
    "hsrise",   "%loadloss", "%noloadloss", "normhkVA", "emerghkVA",  "sub",       "MaxTap",    "MinTap",
    "NumTaps",  "subname",   "%imag",     "ppm_antifloat", "%Rs",     "bank",      "XfmrCode",  "XRConst",
    "X12",      "X13",       "X23",       "LeadLag",    "WdgCurrents", "Core",     "RdcOhms",   "Seasons",
    "Ratings",  "normamps",  "emergamps", "faultrate",  "pctperm",    "repair",    "basefreq",  "enabled",
    "like"};

// kvar (11) stands before kVA (22), so "kva" is a prefix of an earlier name. FindDssProperty's
// first pass over whole names is what keeps the two apart.
constexpr std::array<std::string_view, 42> LoadProperties = {
    "phases",   "bus1",     "kV",       "kW",        "pf",       "model",      "yearly",   "daily",
    "duty",     "growth",   "conn",     "kvar",      "Rneut",    "Xneut",      "status",   "class",
    "Vminpu",   "Vmaxpu",   "Vminnorm", "Vminemerg", "xfkVA",    "allocationfactor", "kVA", "%mean",
    "%stddev",  "CVRwatts", "CVRvars",  "kwh",       "kwhdays",  "Cfactor",    "CVRcurve", "NumCust",
    "ZIPV",     "%SeriesRL", "RelWeight", "Vlowpu",  "puXharm",  "XRharm",     "spectrum", "basefreq",
    "enabled",  "like"};

constexpr std::array<std::string_view, 21> CapacitorProperties = {
    "bus1",     "bus2",     "phases",    "kvar",      "kv",      "conn",    "cmatrix",  "cuf",    "R",
    "XL",       "Harm",     "Numsteps",  "states",    "normamps", "emergamps", "faultrate", "pctperm", "repair",
    "basefreq", "enabled",  "like"};

// "rev" alone finds reversible (10), the first name that begins with it, and not revvreg (11).
constexpr std::array<std::string_view, 35> RegControlProperties = {
    "transformer", "winding",   "vreg",     "band",         "ptratio",  "CTprim",  "R",          "X",
    "bus",         "delay",     "reversible", "revvreg",    "revband",  "revR",    "revX",       "tapdelay",
    "debugtrace",  "maxtapchange", "inversetime", "tapwinding", "vlimit", "PTphase", "revThreshold", "revDelay",
    "revNeutral",  "EventLog",  "RemotePTRatio", "TapNum",  "Reset",    "LDC_Z",   "rev_Z",      "Cogen",
    "basefreq",    "enabled",   "like"};

}  // namespace

std::string_view DssClassName(DssClass dssClass)
{
    // There is no default case, so a compiler that checks switches over enums can point here when
    // a class is added.
    switch (dssClass) {
        case DssClass::Vsource:
            return "Vsource";
        case DssClass::LineCode:
            return "LineCode";
        case DssClass::Line:
            return "Line";
        case DssClass::Transformer:
            return "Transformer";
        case DssClass::Load:
            return "Load";
        case DssClass::Capacitor:
            return "Capacitor";
        case DssClass::RegControl:
            return "RegControl";
    }
    return "";
}

std::optional<DssClass> FindDssClass(std::string_view name)
{
    const std::string lower = LowerCase(name);
    // This list is kept by hand: a class added to the enum but not here would have a name and
    // properties, yet would not be found by its name.
    for (const DssClass dssClass : {DssClass::Vsource, DssClass::LineCode, DssClass::Line, DssClass::Transformer,
                                    DssClass::Load, DssClass::Capacitor, DssClass::RegControl})
        if (LowerCase(DssClassName(dssClass)) == lower)
            return dssClass;
    return std::nullopt;
}

OtherClass ClassifyOtherClass(std::string_view name)
{
    const std::string lower = LowerCase(name);
    // These names are compared as they stand, so they must be written in lower case.
    for (const std::string_view skipped : {"energymeter", "monitor", "sensor"})
        if (lower == skipped)
            return OtherClass::Skipped;
    // Entries are lowered before the comparison because one of them, genDispatcher, is spelled
    // with a capital and could not match otherwise.
    for (const std::string_view refused :
         {"linegeometry", "wiredata", "linespacing", "cndata", "tsdata", "xfmrcode", "capcontrol", "generator",
          "pvsystem", "storage", "loadshape", "growthshape", "tshape", "priceshape", "xycurve", "spectrum",
          "reactor", "fault", "fuse", "recloser", "relay", "swtcontrol", "isource", "invcontrol", "expcontrol",
          "genDispatcher", "storagecontroller", "upfc", "upfccontrol", "indmach012", "gictransformer", "gicline",
          "gicsource", "autotrans", "vccs", "windgen", "esvplcontrol", "vsconverter", "equivalent"})
        if (lower == LowerCase(refused))
            return OtherClass::Refused;
    return OtherClass::Unknown;
}

// The span points into the constant tables above, which last as long as the program, so a caller
// may keep it.
std::span<const std::string_view> DssProperties(DssClass dssClass)
{
    switch (dssClass) {
        case DssClass::Vsource:
            return VsourceProperties;
        case DssClass::LineCode:
            return LineCodeProperties;
        case DssClass::Line:
            return LineProperties;
        case DssClass::Transformer:
            return TransformerProperties;
        case DssClass::Load:
            return LoadProperties;
        case DssClass::Capacitor:
            return CapacitorProperties;
        case DssClass::RegControl:
            return RegControlProperties;
    }
    return {};
}

std::optional<std::size_t> FindDssProperty(DssClass dssClass, std::string_view name)
{
    const std::span<const std::string_view> properties = DssProperties(dssClass);
    const std::string lower = LowerCase(name);
    // Every name begins with the empty text, so without this test an empty name would find
    // property 0.
    if (lower.empty())
        return std::nullopt;
    // Whole names are tried over the entire table first: for a load "kva" must give kVA (22),
    // though kvar (11) begins with the same letters.
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (LowerCase(properties[i]) == lower)
            return i;
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (LowerCase(properties[i]).starts_with(lower))
            return i;
    return std::nullopt;
}

}  // namespace vantrel::feeder
