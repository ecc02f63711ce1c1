#include "big_uint.h"

#include <algorithm>
#include <bit>

namespace vantrel {

namespace {

using Wide = UInt128;

}  // namespace

BigUint::BigUint(std::uint64_t value)
{
    if (value != 0)
        m_limbs.push_back(value);
}

std::size_t BigUint::BitLength() const
{
    if (m_limbs.empty())
        return 0;
    return (m_limbs.size() - 1) * 64 + static_cast<std::size_t>(std::bit_width(m_limbs.back()));
}

void BigUint::MultiplyAdd(std::uint64_t factor, std::uint64_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint64_t &limb : m_limbs) {
        const Wide product = static_cast<Wide>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0)
        m_limbs.push_back(carry);
    Trim();
}

void BigUint::MultiplyByPowerOfFive(std::uint64_t exponent)
{
    constexpr auto Step = static_cast<std::uint64_t>(LargestSmallPowerOfFive);
    while (exponent >= Step) {
        MultiplyAdd(SmallPowersOfFive[Step], 0);
        exponent -= Step;
    }
    if (exponent > 0)
        MultiplyAdd(SmallPowersOfFive[exponent], 0);
}

void BigUint::ShiftLeft(std::size_t bits)
{
    if (m_limbs.empty() || bits == 0)
        return;
    const std::size_t limbShift = bits / 64;
    const unsigned bitShift = static_cast<unsigned>(bits % 64);
    if (bitShift != 0) {
        std::uint64_t carry = 0;
        for (std::uint64_t &limb : m_limbs) {
            const std::uint64_t next = limb >> (64 - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry != 0)
            m_limbs.push_back(carry);
    }
    if (limbShift != 0)
        m_limbs.insert(m_limbs.begin(), limbShift, 0);
}

std::uint64_t BigUint::BitsAt(std::size_t lowBit, unsigned count) const
{
    const std::size_t limb = lowBit / 64;
    const unsigned offset = static_cast<unsigned>(lowBit % 64);
    if (limb >= m_limbs.size() || count == 0)
        return 0;
    std::uint64_t bits = m_limbs[limb] >> offset;
    if (offset != 0 && limb + 1 < m_limbs.size())
        bits |= m_limbs[limb + 1] << (64 - offset);
    if (count < 64)
        bits &= (std::uint64_t{1} << count) - 1;
    return bits;
}

bool BigUint::AnyBitBelow(std::size_t bit) const
{
    const std::size_t whole = std::min(bit / 64, m_limbs.size());
    for (std::size_t i = 0; i < whole; ++i) {
        if (m_limbs[i] != 0)
            return true;
    }
    const unsigned rest = static_cast<unsigned>(bit % 64);
    if (whole < m_limbs.size() && rest != 0)
        return (m_limbs[whole] & ((std::uint64_t{1} << rest) - 1)) != 0;
    return false;
}

void BigUint::Trim()
{
    while (!m_limbs.empty() && m_limbs.back() == 0) m_limbs.pop_back();
}

UInt128 DivideSmallQuotient(BigUint &dividend, const BigUint &divisor)
{
    std::vector<std::uint64_t> &u = dividend.m_limbs;
    const std::vector<std::uint64_t> &v = divisor.m_limbs;
    const std::size_t n = v.size();
    if (u.size() < n)
        return 0;

    if (n == 1) {
        Wide remainder = 0;
        Wide quotient = 0;
        for (std::size_t i = u.size(); i-- > 0;) {
            const Wide part = (remainder << 64) | u[i];
            const Wide digit = part / v[0];
            remainder = part - digit * v[0];
            if (i < 2)
                quotient |= digit << (64 * i);
        }
        dividend = BigUint(static_cast<std::uint64_t>(remainder));
        return quotient;
    }

    // Long division in base 2^64 (Knuth's algorithm D): the divisor is
    // normalised so that its top limb has the high bit set, which makes each
    // estimated quotient limb at most two too large.
    const std::size_t m = u.size() - n;
    const int shift = std::countl_zero(v[n - 1]);
    std::vector<std::uint64_t> vn(n);
    std::vector<std::uint64_t> un(u.size() + 1);
    for (std::size_t i = n; i-- > 0;) {
        const std::uint64_t lower = (shift != 0 && i > 0) ? v[i - 1] >> (64 - shift) : 0;
        vn[i] = (v[i] << shift) | lower;
    }
    un[u.size()] = shift != 0 ? u[u.size() - 1] >> (64 - shift) : 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        const std::uint64_t lower = (shift != 0 && i > 0) ? u[i - 1] >> (64 - shift) : 0;
        un[i] = (u[i] << shift) | lower;
    }

    constexpr Wide Base = static_cast<Wide>(1) << 64;
    Wide quotient = 0;
    for (std::size_t j = m + 1; j-- > 0;) {
        const Wide top = (static_cast<Wide>(un[j + n]) << 64) | un[j + n - 1];
        Wide estimate = top / vn[n - 1];
        Wide rest = top - estimate * vn[n - 1];
        while (estimate >= Base || estimate * vn[n - 2] > ((rest << 64) | un[j + n - 2])) {
            --estimate;
            rest += vn[n - 1];
            if (rest >= Base)
                break;
        }

        // un[j..j+n] -= estimate * vn
        std::uint64_t carry = 0;
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Wide product = estimate * vn[i] + carry;
            carry = static_cast<std::uint64_t>(product >> 64);
            const Wide difference =
                static_cast<Wide>(un[i + j]) - static_cast<std::uint64_t>(product) - borrow;
            un[i + j] = static_cast<std::uint64_t>(difference);
            borrow = static_cast<std::uint64_t>(difference >> 64) != 0 ? 1 : 0;
        }
        const Wide difference = static_cast<Wide>(un[j + n]) - carry - borrow;
        un[j + n] = static_cast<std::uint64_t>(difference);

        if (static_cast<std::uint64_t>(difference >> 64) != 0) {
            // The estimate was one too large: add the divisor back.
            --estimate;
            std::uint64_t add = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const Wide sum = static_cast<Wide>(un[i + j]) + vn[i] + add;
                un[i + j] = static_cast<std::uint64_t>(sum);
                add = static_cast<std::uint64_t>(sum >> 64);
            }
            un[j + n] += add;
        }
        if (j < 2)
            quotient |= estimate << (64 * j);
    }

    // The remainder is in the low n limbs, still shifted.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t upper = (shift != 0 && i + 1 < n) ? un[i + 1] << (64 - shift) : 0;
        u[i] = shift != 0 ? (un[i] >> shift) | upper : un[i];
    }
    u.resize(n);
    dividend.Trim();
    return quotient;
}

}  // namespace vantrel
