#include "reference_model.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vantrel::feeder::testing {

namespace {

const long double Sqrt3 = std::sqrt(3.0L);

}  // namespace

ReferencePhasor Turn(int degrees)
{
    switch (degrees) {
        case 0:
            return {1, 0};
        case 30:
            return {Sqrt3 / 2, 0.5L};
        case -30:
            return {Sqrt3 / 2, -0.5L};
        case 90:
            return {0, 1};
        case 120:
            return {-0.5L, Sqrt3 / 2};
        default:
            throw std::invalid_argument("no such turn in the model");
    }
}

ReferenceModel::ReferenceModel(const FeederInput &input) : m_input(input)
{
    for (const SectionInput &section : input.sections) m_length += section.length_mi;
    m_centre = input.loadCentre_mi ? *input.loadCentre_mi : m_length;
    m_ratio = input.regulator.voltPrimary_V / input.regulator.voltSecondary_V;
    switch (input.regulator.connection) {
        case SystemConnection::SinglePhase:
            m_wires = 2;
            m_measuredPerVan = Turn(0);
            break;
        case SystemConnection::Wye:
            m_measuredPerVan = Turn(0);
            break;
        case SystemConnection::DeltaLag:
            m_measuredPerVan = Sqrt3 * Turn(30);  // V_ab
            break;
        case SystemConnection::DeltaLead:
            m_measuredPerVan = Sqrt3 * Turn(90);  // V_cb
            break;
    }
}

std::vector<ReferencePhasor> ReferenceModel::LoadCurrents(long double level) const
{
    const long double pf = m_input.powerFactors.front();
    const ReferencePhasor lag(pf, -std::sqrt(1 - pf * pf));
    long double perPhase = 1;
    if (m_input.regulator.connection == SystemConnection::Wye)
        perPhase = 3;
    else if (m_input.regulator.connection != SystemConnection::SinglePhase)
        perPhase = Sqrt3;
    std::vector<ReferencePhasor> currents;
    for (const SectionInput &section : m_input.sections)
        currents.push_back(lag *
                           (level * section.load_kva * 1000 / (perPhase * m_input.regulator.voltPrimary_V)));
    return currents;
}

ReferencePhasor ReferenceModel::DropTo(long double miles, long double level) const
{
    const std::vector<ReferencePhasor> own = LoadCurrents(level);
    ReferencePhasor drop = 0;
    long double start = 0;
    for (std::size_t i = 0; i < m_input.sections.size(); ++i) {
        const SectionInput &section = m_input.sections[i];
        const long double length = section.length_mi;
        const long double d = std::clamp(miles - start, 0.0L, length);
        ReferencePhasor through = 0;
        for (std::size_t j = i + 1; j < own.size(); ++j) through += own[j];
        const ReferencePhasor z(section.r_ohm_per_mi, section.x_ohm_per_mi);
        const long double m = m_wires;
        if (section.load == LoadSpread::Uniform)
            drop += m * z * (through + own[i]) * d - m * z * own[i] * (d * d / (2 * length));
        else
            drop += m * z * (through + own[i]) * d;
        start += length;
    }
    return drop;
}

ReferencePhasor ReferenceModel::EquivalentImpedance() const
{
    ReferencePhasor regulatorCurrent = 0;
    for (const ReferencePhasor &current : LoadCurrents(1)) regulatorCurrent += current;
    return DropTo(m_centre, 1) / (static_cast<long double>(m_wires) * regulatorCurrent);
}

ReferencePhasor ReferenceModel::MeasuredOutput(long double output) const
{
    // The output's angle is that of the measured quantity's reference.
    return output * m_measuredPerVan / std::abs(m_measuredPerVan);
}

ReferencePhasor ReferenceModel::MeasuredCurrent(long double level) const
{
    ReferencePhasor phaseA = 0;
    for (const ReferencePhasor &current : LoadCurrents(level)) phaseA += current;
    if (m_input.regulator.connection == SystemConnection::DeltaLead)
        return phaseA * Turn(120);  // I_c
    return phaseA;
}

ReferencePhasor ReferenceModel::MeasuredAt(long double output, long double miles, long double level) const
{
    const ReferencePhasor vanAtRegulator = MeasuredOutput(output) * m_ratio / m_measuredPerVan;
    return m_measuredPerVan * (vanAtRegulator - DropTo(miles, level)) / m_ratio;
}

long double ReferenceModel::VoltageAt(long double output, long double miles, long double level) const
{
    return std::abs(MeasuredAt(output, miles, level));
}

long double ReferenceModel::Relay(long double output, ReferencePhasor settings, long double level) const
{
    return std::abs(MeasuredOutput(output) -
                    settings * MeasuredCurrent(level) / m_input.regulator.ctPrimary_A);
}

ReferencePhasor ReferenceModel::RelayDrop(ReferencePhasor settings, long double level) const
{
    const ReferencePhasor outputDirection = MeasuredOutput(1);
    return settings * MeasuredCurrent(level) / m_input.regulator.ctPrimary_A / outputDirection;
}

}  // namespace vantrel::feeder::testing
