/*
 * Builds OpenDSS scripts as text: each function takes no input and returns one self-contained
 * script as a raw string, so everything between the delimiters, even a note, is script. The order
 * inside matters: Clear drops any earlier circuit, New Circuit makes the source, a transformer
 * stands before the RegControl that names it, and the voltage bases are set once all the buses
 * exist. The PT ratios bring nominal voltage to about 120 V, which puts vreg and band on that
 * base.
 */
#include "settings_networks.h"

namespace vantrel::feeder::testing {

// The two controls carry different R and X, so a search that gives both units the same settings
// also changes how they stand to each other. The PT ratio is for line-to-line windings: 12470 /
// 103.9 is about 120 V, where the wye networks use 7200 / 60.
std::string OpenDeltaPair()
{
    // The jumper is the one conducting path from src to reg, since the transformer windings are
    // isolated. With no line capacitance, ppm_antifloat=0 and delta loads, it alone ties
    // everything beyond the bank to the source's ground; without it that side would float.
    return R"(Clear
New Circuit.od basekv=12.47 pu=1.0 phases=3 bus1=src R1=0.05 X1=0.3 R0=0.05 X0=0.3
New Transformer.rega phases=1 bank=od buses=[src.1.2 reg.1.2] conns=[delta delta] kvs=[12.47 12.47] kva=6000 xhl=0.5 ppm_antifloat=0
New RegControl.cra transformer=rega winding=2 vreg=122 band=2 ptratio=103.9 ctprim=300 R=1 X=3
New Transformer.regc phases=1 bank=od buses=[src.3.2 reg.3.2] conns=[delta delta] kvs=[12.47 12.47] kva=6000 xhl=0.5 ppm_antifloat=0
New RegControl.crc transformer=regc winding=2 vreg=122 band=2 ptratio=103.9 ctprim=300 R=2 X=1
New Line.jumper phases=1 bus1=src.2 bus2=reg.2 r1=0.001 x1=0 r0=0.001 x0=0 c1=0 c0=0 length=1
New Line.l1 phases=3 bus1=reg bus2=m r1=0.3 x1=0.6 r0=0.6 x0=1.8 c1=0 c0=0 length=2 units=mi
New Line.l2 phases=3 bus1=m bus2=e r1=0.4 x1=0.7 r0=0.8 x0=2.0 c1=0 c0=0 length=3 units=mi
New Load.m12 phases=1 bus1=m.1.2 conn=delta kv=12.47 kw=900 kvar=400 model=1
New Load.m23 phases=1 bus1=m.2.3 conn=delta kv=12.47 kw=500 kvar=250 model=5
New Load.e31 phases=1 bus1=e.3.1 conn=delta kv=12.47 kw=800 kvar=300 model=2
New Load.e3 phases=3 bus1=e conn=delta kv=12.47 kw=600 kvar=250 model=1
Set voltagebases=[12.47]
CalcVoltageBases
)";
}

// With ptphase=2 the control measures the lightest phase while its tap moves all three. Counting a
// third of the three-phase load on each, the phases carry 1200, 900 and 1400 kW, so the worst
// voltage can lie on a phase the control does not see.
std::string GangedRegulator()
{
    return R"(Clear
New Circuit.g basekv=12.47 pu=1.0 phases=3 bus1=src R1=0.05 X1=0.3 R0=0.05 X0=0.3
New Transformer.reg phases=3 buses=[src reg] conns=[wye wye] kvs=[12.47 12.47] kva=10000 xhl=0.5 ppm_antifloat=0
New RegControl.creg transformer=reg winding=2 vreg=121 band=2 ptratio=60 ctprim=400 R=2 X=4 ptphase=2
New Line.l1 phases=3 bus1=reg bus2=m r1=0.25 x1=0.6 r0=0.7 x0=1.9 c1=3.4 c0=1.6 length=2 units=mi
New Line.l2 phases=3 bus1=m bus2=e r1=0.3 x1=0.65 r0=0.8 x0=2.0 c1=3.4 c0=1.6 length=2.5 units=mi
New Load.m1 phases=1 bus1=m.1 kv=7.2 kw=900 kvar=400 model=1
New Load.m2 phases=1 bus1=m.2 kv=7.2 kw=600 kvar=300 model=5
New Load.e3 phases=1 bus1=e.3 kv=7.2 kw=1100 kvar=450 model=2
New Load.e phases=3 bus1=e kv=12.47 kw=900 kvar=300 model=1
Set voltagebases=[12.47]
CalcVoltageBases
)";
}

// Mind the names: b1 is both the first bank and a transformer of the second, and b2 both the
// second bank and one of its own units. A lookup must say whether it wants a bank or a
// transformer.
std::string TwoBanksInSeries()
{
    // A tap change in the first bank shifts the voltage at mid, and so the input of the second.
    // The CT ratings differ too: 75 A through R=2 at 300 A compensates 0.5 V, but through R=3 at
    // 150 A it compensates 1.5 V.
    return R"(Clear
New Circuit.s basekv=12.47 pu=1.0 phases=3 bus1=src R1=0.05 X1=0.3 R0=0.05 X0=0.3
New Transformer.a1 phases=1 bank=b1 buses=[src.1 r1.1] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New Transformer.a2 phases=1 bank=b1 buses=[src.2 r1.2] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New Transformer.a3 phases=1 bank=b1 buses=[src.3 r1.3] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New RegControl.ca1 transformer=a1 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=2 X=4
New RegControl.ca2 transformer=a2 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=2 X=4
New RegControl.ca3 transformer=a3 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=2 X=4
New Line.l1 phases=3 bus1=r1 bus2=mid r1=0.3 x1=0.6 r0=0.7 x0=1.9 c1=0 c0=0 length=2 units=mi
New Load.mid1 phases=1 bus1=mid.1 kv=7.2 kw=500 kvar=200 model=1
New Load.mid2 phases=1 bus1=mid.2 kv=7.2 kw=300 kvar=150 model=5
New Transformer.b1 phases=1 bank=b2 buses=[mid.1 r2.1] kvs=[7.2 7.2] kva=2000 xhl=0.5 ppm_antifloat=0
New Transformer.b2 phases=1 bank=b2 buses=[mid.2 r2.2] kvs=[7.2 7.2] kva=2000 xhl=0.5 ppm_antifloat=0
New Transformer.b3 phases=1 bank=b2 buses=[mid.3 r2.3] kvs=[7.2 7.2] kva=2000 xhl=0.5 ppm_antifloat=0
New RegControl.cb1 transformer=b1 winding=2 vreg=121 band=2 ptratio=60 ctprim=150 R=3 X=5
New RegControl.cb2 transformer=b2 winding=2 vreg=121 band=2 ptratio=60 ctprim=150 R=3 X=5
New RegControl.cb3 transformer=b3 winding=2 vreg=121 band=2 ptratio=60 ctprim=150 R=3 X=5
New Line.l2 phases=3 bus1=r2 bus2=far r1=0.4 x1=0.7 r0=0.8 x0=2.0 c1=0 c0=0 length=3 units=mi
New Load.far1 phases=1 bus1=far.1 kv=7.2 kw=400 kvar=150 model=2
New Load.far3 phases=1 bus1=far.3 kv=7.2 kw=600 kvar=250 model=1
New Load.far phases=3 bus1=far kv=12.47 kw=300 kvar=100 model=5
Set voltagebases=[12.47]
CalcVoltageBases
)";
}

// The top tap yields at most 0.98 * 1.025 * 120 = 120.5 V, barely over the band's lower edge of
// 120 V. At nominal voltage unit t1 carries about 140 A, for which R=2 and X=5 ask some 2.8 V
// more, so it runs out of taps.
std::string FewTaps()
{
    // Each line starting with ~ continues the New above it, and wdg=2 must come first there, so
    // that the tap limits fall on the winding the control regulates. (1.025 - 0.975) / 8 gives the
    // 0.00625 step.
    return R"(Clear
New Circuit.f basekv=12.47 pu=0.98 phases=3 bus1=src R1=0.05 X1=0.3 R0=0.05 X0=0.3
New Transformer.t1 phases=1 bank=tight buses=[src.1 reg.1] kvs=[7.2 7.2] kva=3000 xhl=0.5 ppm_antifloat=0
~ wdg=2 maxtap=1.025 mintap=0.975 numtaps=8
New Transformer.t2 phases=1 bank=tight buses=[src.2 reg.2] kvs=[7.2 7.2] kva=3000 xhl=0.5 ppm_antifloat=0
~ wdg=2 maxtap=1.025 mintap=0.975 numtaps=8
New Transformer.t3 phases=1 bank=tight buses=[src.3 reg.3] kvs=[7.2 7.2] kva=3000 xhl=0.5 ppm_antifloat=0
~ wdg=2 maxtap=1.025 mintap=0.975 numtaps=8
New RegControl.c1 transformer=t1 winding=2 vreg=121 band=2 ptratio=60 ctprim=200 R=2 X=5
New RegControl.c2 transformer=t2 winding=2 vreg=121 band=2 ptratio=60 ctprim=200 R=2 X=5
New RegControl.c3 transformer=t3 winding=2 vreg=121 band=2 ptratio=60 ctprim=200 R=2 X=5
New Line.l1 phases=3 bus1=reg bus2=e r1=0.4 x1=0.8 r0=0.9 x0=2.2 c1=0 c0=0 length=3 units=mi
New Load.e1 phases=1 bus1=e.1 kv=7.2 kw=900 kvar=450 model=1
New Load.e2 phases=1 bus1=e.2 kv=7.2 kw=700 kvar=300 model=1
New Load.e3 phases=1 bus1=e.3 kv=7.2 kw=400 kvar=100 model=2
Set voltagebases=[12.47]
CalcVoltageBases
)";
}

// The phases carry 1100, 400 and 1300 kW in all, so settings that suit one unit need not suit the
// others, though all three controls start alike.
std::string ThreeWyeUnits()
{
    // No load sits on phase 2 at e, yet its voltage there still depends on the other phases: the
    // mutual impedance of l1 is (0.7 - 0.3) / 3 = 0.13 ohm resistive and (1.9 - 0.6) / 3 = 0.43
    // ohm reactive per mile.
    return R"(Clear
New Circuit.w basekv=12.47 pu=1.0 phases=3 bus1=src R1=0.05 X1=0.3 R0=0.05 X0=0.3
New Transformer.t1 phases=1 bank=wye buses=[src.1 reg.1] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New Transformer.t2 phases=1 bank=wye buses=[src.2 reg.2] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New Transformer.t3 phases=1 bank=wye buses=[src.3 reg.3] kvs=[7.2 7.2] kva=4000 xhl=0.5 ppm_antifloat=0
New RegControl.w1 transformer=t1 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=3 X=6
New RegControl.w2 transformer=t2 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=3 X=6
New RegControl.w3 transformer=t3 winding=2 vreg=122 band=2 ptratio=60 ctprim=300 R=3 X=6
New Line.l1 phases=3 bus1=reg bus2=m r1=0.3 x1=0.6 r0=0.7 x0=1.9 c1=3.4 c0=1.6 length=2 units=mi
New Line.l2 phases=3 bus1=m bus2=e r1=0.35 x1=0.65 r0=0.8 x0=2.0 c1=3.4 c0=1.6 length=2 units=mi
New Load.m1 phases=1 bus1=m.1 kv=7.2 kw=800 kvar=350 model=1
New Load.m2 phases=1 bus1=m.2 kv=7.2 kw=400 kvar=150 model=5
New Load.m3 phases=1 bus1=m.3 kv=7.2 kw=600 kvar=250 model=4
New Load.e1 phases=1 bus1=e.1 kv=7.2 kw=300 kvar=100 model=2
New Load.e3 phases=1 bus1=e.3 kv=7.2 kw=700 kvar=300 model=1
Set voltagebases=[12.47]
CalcVoltageBases
)";
}

}  // namespace vantrel::feeder::testing
