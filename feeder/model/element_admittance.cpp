#include "element_admittance.h"

#include <cmath>
#include <string>

#include "exact_math.h"

namespace vantrel::feeder {

namespace {

// OpenDSS's stand-in for the shunts of a line in the voltage bases'
// solution: a small capacitance at each end.
constexpr double SeriesOnlyLineShunt_S = 4.2e-8;
constexpr double SeriesOnlyScale = 1e-10;

[[noreturn]] void Fail(const ScriptPlace &place, std::string what)
{
    throw FeederError(place, std::move(what));
}

}  // namespace

std::size_t LoadConductors(const LoadInput &load)
{
    const auto n = static_cast<std::size_t>(load.phases);
    if (load.connection == Connection::Wye || n <= 2)
        return n + 1;
    return n;
}

std::size_t CapacitorConductors(const CapacitorInput &capacitor)
{
    const auto n = static_cast<std::size_t>(capacitor.phases);
    if (capacitor.connection == Connection::Wye)
        return n;
    return n <= 2 ? n + 1 : n;
}

SourceModel SourceAdmittance(const SourceInput &source)
{
    const auto n = static_cast<std::size_t>(source.phases);
    const double kv = source.baseKv_kV;
    double r1 = source.r1_ohm;
    double x1 = source.x1_ohm;
    double r0 = source.r0_ohm;
    double x0 = source.x0_ohm;
    if (!source.impedanceInOhms) {
        const double factor = n == 1 ? 1.0 : std::sqrt(3.0);
        x1 = kv * kv / source.mvaSc3_MVA / std::sqrt(1.0 + 1.0 / (source.x1r1 * source.x1r1));
        r1 = x1 / source.x1r1;
        const double isc1 = source.mvaSc1_MVA * 1000.0 / (factor * kv);
        const double a = 1.0 + source.x0r0 * source.x0r0;
        const double b = 4.0 * (r1 + x1 * source.x0r0);
        const double drive = 3.0 * kv * 1000.0 / factor / isc1;
        const double c = 4.0 * (r1 * r1 + x1 * x1) - drive * drive;
        const double discriminant = b * b - 4.0 * a * c;
        r0 = discriminant < 0 ? -1 : (-b + std::sqrt(discriminant)) / (2.0 * a);
        if (!(r0 >= 0))
            Fail(source.place, "MVAsc1: the short-circuit MVA leave no zero-sequence impedance (MVAsc1 is too large "
                               "beside MVAsc3)");
        x0 = r0 * source.x0r0;
    } else if (n == 1) {
        r0 = r1;
        x0 = x1;
    }
    const Complex z1(r1, x1);
    const Complex z0(r0, x0);
    const Complex zs = (z1 * 2.0 + z0) / 3.0;
    const Complex zm = (z0 - z1) / 3.0;
    SourceModel model;
    model.z1_ohm = z1;
    model.z0_ohm = z0;
    model.y_S = ComplexMatrix(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) model.y_S(i, j) = i == j ? zs : zm;
    if (!InvertInPlace(model.y_S))
        Fail(source.place, "the source's impedance is zero, which no network solution can hold");
    const double volts = n == 1 ? kv * source.perUnit * 1000.0
                                : kv * source.perUnit * 1000.0 / (2.0 * SinDeg(180.0 / static_cast<double>(n)));
    std::vector<Complex> emf(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double angle = source.angle_deg - static_cast<double>(k) * 360.0 / static_cast<double>(n);
        emf[k] = Complex(volts * CosDeg(angle), volts * SinDeg(angle));
    }
    model.current_A.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) model.current_A[i] += model.y_S(i, j) * emf[j];
    return model;
}

ComplexMatrix LineAdmittance(const LineInput &line, bool seriesOnly)
{
    const auto n = static_cast<std::size_t>(line.phases);
    const double multiplier = line.length * line.dataUnitsPerLength;
    ComplexMatrix series(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) series(i, j) = line.z_ohmPerUnit(i, j) * multiplier;
    if (!InvertInPlace(series))
        Fail(line.place, "the line's impedance has no inverse (a zero or singular impedance matrix)");
    ComplexMatrix y(2 * n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const Complex shunt = seriesOnly ? Complex(0, i == j ? SeriesOnlyLineShunt_S : 0.0)
                                             : line.y_siemensPerUnit(i, j) * multiplier / 2.0;
            y(i, j) = series(i, j) + shunt;
            y(n + i, n + j) = series(i, j) + shunt;
            y(i, n + j) = -series(i, j);
            y(n + i, j) = -series(i, j);
        }
    return y;
}

double WindingBase_V(const TransformerInput &transformer, std::size_t winding)
{
    const WindingInput &w = transformer.windings[winding];
    if (transformer.phases > 1 && w.connection == Connection::Wye)
        return w.kv_kV * 1000.0 / std::sqrt(3.0);
    return w.kv_kV * 1000.0;
}

std::vector<Coil> WindingCoils(const TransformerInput &transformer, std::size_t winding)
{
    const auto n = static_cast<std::size_t>(transformer.phases);
    std::vector<Coil> coils(n);
    const WindingInput &w = transformer.windings[winding];
    if (n == 1) {
        coils[0] = {0, 1};
        return coils;
    }
    const WindingInput &other = transformer.windings[1 - winding];
    // The delta's rotation: the same connection both sides, or a delta on
    // the low-voltage side, goes 1-2, 2-3, 3-1; a delta on the high-voltage
    // side of a delta-wye unit goes 1-3, 2-1, 3-2 (the low side lags by 30
    // degrees); LeadLag=lead turns both round.
    bool forward = true;
    if (w.connection != other.connection) {
        const std::size_t high = transformer.windings[0].kv_kV >= transformer.windings[1].kv_kV ? 0 : 1;
        const bool highIsDelta = transformer.windings[high].connection == Connection::Delta;
        forward = !highIsDelta;
        if (transformer.leads)
            forward = !forward;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (w.connection == Connection::Wye)
            coils[i] = {i, n};
        else
            coils[i] = {i, forward ? (i + 1) % n : (i + n - 1) % n};
    }
    return coils;
}

ComplexMatrix TransformerAdmittance(const TransformerInput &transformer, double tap1_pu, double tap2_pu,
                                    bool seriesOnly)
{
    const auto n = static_cast<std::size_t>(transformer.phases);
    const std::size_t conductors = n + 1;
    const double baseVa = transformer.windings[0].kva_kVA * 1000.0;
    const double z1 = static_cast<double>(n) / baseVa;
    const double r = (transformer.windings[0].r_percent + transformer.windings[1].r_percent) / 100.0;
    double x = transformer.xhl_percent / 100.0;
    if (x == 0)
        x = 7.0;  // OpenDSS's stand-in for a reactance of zero, after its percent scaling
    const Complex y = 1.0 / (Complex(r, x) * z1);
    Complex y11 = y;
    Complex y22 = y;
    if (!seriesOnly)
        y22 += Complex(transformer.noLoadLoss_percent / 100.0, -transformer.magnetising_percent / 100.0) / z1;
    const double taps[2] = {tap1_pu == 0 ? 0.0001 : tap1_pu, tap2_pu == 0 ? 0.0001 : tap2_pu};
    double scale[2];
    std::vector<Coil> coils[2];
    for (std::size_t w = 0; w < 2; ++w) {
        scale[w] = 1.0 / (WindingBase_V(transformer, w) * taps[w]);
        coils[w] = WindingCoils(transformer, w);
    }
    ComplexMatrix yprim(2 * conductors);
    const Complex one[2][2] = {{y11, -y}, {-y, y22}};
    for (std::size_t phase = 0; phase < n; ++phase) {
        std::size_t index[4];
        double sign[4];
        double factor[4];
        for (std::size_t w = 0; w < 2; ++w) {
            index[2 * w] = w * conductors + coils[w][phase].a;
            index[2 * w + 1] = w * conductors + coils[w][phase].b;
            sign[2 * w] = 1;
            sign[2 * w + 1] = -1;
            factor[2 * w] = factor[2 * w + 1] = scale[w];
        }
        for (std::size_t p = 0; p < 4; ++p)
            for (std::size_t q = 0; q < 4; ++q)
                yprim(index[p], index[q]) += one[p / 2][q / 2] * (sign[p] * factor[p] * sign[q] * factor[q]);
    }
    for (std::size_t w = 0; w < 2; ++w) {
        const WindingInput &winding = transformer.windings[w];
        const double base = WindingBase_V(transformer, w);
        const double ppm = transformer.ppmAntiFloat * 1e-6 * (baseVa / static_cast<double>(n)) / (2.0 * base * base);
        if (ppm != 0)
            for (const Coil &coil : coils[w]) {
                yprim(w * conductors + coil.a, w * conductors + coil.a) += Complex(0, -ppm);
                yprim(w * conductors + coil.b, w * conductors + coil.b) += Complex(0, -ppm);
            }
        if (winding.connection == Connection::Wye) {
            const std::size_t neutral = w * conductors + n;
            if (winding.rNeutral_ohm >= 0) {
                const Complex grounding = winding.rNeutral_ohm == 0 && winding.xNeutral_ohm == 0
                                              ? Complex(1e6, 0)
                                              : 1.0 / Complex(winding.rNeutral_ohm, winding.xNeutral_ohm);
                yprim(neutral, neutral) += grounding;
            } else if (ppm != 0) {
                yprim(neutral, neutral) += Complex(0, -ppm);
            }
        }
    }
    return yprim;
}

ComplexMatrix CapacitorAdmittance(const CapacitorInput &capacitor, bool seriesOnly)
{
    const auto n = static_cast<std::size_t>(capacitor.phases);
    const bool wye = capacitor.connection == Connection::Wye;
    const double kv = (!wye || n == 1) ? capacitor.kv_kV : capacitor.kv_kV / std::sqrt(3.0);
    const double b = capacitor.inService ? (1000.0 * capacitor.kvar_kvar / static_cast<double>(n)) /
                                               ((1000.0 * kv) * (1000.0 * kv))
                                         : 0.0;
    const Complex jb(0, b);
    const std::size_t conductors = CapacitorConductors(capacitor);
    ComplexMatrix y(wye ? 2 * n : conductors);
    if (wye) {
        for (std::size_t i = 0; i < n; ++i) {
            y(i, i) += jb;
            y(n + i, n + i) += jb;
            y(i, n + i) -= jb;
            y(n + i, i) -= jb;
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % conductors;
            y(i, i) += jb;
            y(j, j) += jb;
            y(i, j) -= jb;
            y(j, i) -= jb;
        }
    }
    if (seriesOnly) {
        ComplexMatrix diagonal(y.Order());
        for (std::size_t i = 0; i < y.Order(); ++i) diagonal(i, i) = y(i, i) * SeriesOnlyScale;
        return diagonal;
    }
    return y;
}

}  // namespace vantrel::feeder
