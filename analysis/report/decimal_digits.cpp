#include "analysis/report/decimal_digits.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace sdt::report {

namespace {

using U128 = unsigned __int128;

constexpr std::uint64_t kLowest18 = 100000000000000000ULL;   // 10^17
constexpr std::uint64_t kBeyond18 = 1000000000000000000ULL;  // 10^18
constexpr int kMaxFivePower = 27;                            // 5^27 < 2^63

constexpr std::uint64_t FivePower(int k)
{
    std::uint64_t p = 1;
    for (int i = 0; i < k; ++i) p *= 5;
    return p;
}

constexpr auto kFivePowers = [] {
    struct Table {
        std::uint64_t at[kMaxFivePower + 1];
    } t{};
    for (int k = 0; k <= kMaxFivePower; ++k) t.at[k] = FivePower(k);
    return t;
}();

std::uint64_t RoundHalfEven(U128 quotient, U128 twiceRemainder, U128 divisor)
{
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1))) ++quotient;
    return static_cast<std::uint64_t>(quotient);
}

// round(m * 2^e * 10^s) in 128-bit integers, where that is exact; nullopt
// where the operands do not fit.
std::optional<std::uint64_t> ScaledRounded(std::uint64_t m, int e, int s)
{
    if (s >= 0) {
        if (s > kMaxFivePower) return std::nullopt;
        const int shift = -(e + s);
        if (shift < 0 || shift >= 126) return std::nullopt;
        const U128 n = static_cast<U128>(m) * kFivePowers.at[s];
        const U128 divisor = static_cast<U128>(1) << shift;
        return RoundHalfEven(n >> shift, (n & (divisor - 1)) << 1, divisor);
    }
    const int k = -s;
    if (k > kMaxFivePower) return std::nullopt;
    const int t = e - k;
    U128 n = m;
    U128 divisor = kFivePowers.at[k];
    if (t >= 0) {
        if (t > 63) return std::nullopt;
        n <<= t;
    } else {
        if (-t > 63) return std::nullopt;
        divisor <<= -t;
    }
    return RoundHalfEven(n / divisor, (n % divisor) << 1, divisor);
}

}  // namespace

DecimalDigits EighteenDigits(long double magnitude)
{
    std::uint64_t m;
    std::uint16_t signAndExponent;
    std::memcpy(&m, &magnitude, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&magnitude) + sizeof m, sizeof signAndExponent);
    const int binaryExponent = (signAndExponent & 0x7FFF) - 16383;  // 2^be <= magnitude < 2^(be+1)
    const int e = binaryExponent - 63;                              // magnitude = m * 2^e

    // floor(log10 magnitude) is this or one more.
    int decimalExponent = static_cast<int>(std::floor(binaryExponent * 0.301029995663981195213738894724493L));
    int s = 17 - decimalExponent;
    std::optional<std::uint64_t> q = ScaledRounded(m, e, s);
    if (q && *q >= kBeyond18) q = ScaledRounded(m, e, --s);
    if (!q) return EighteenDigitsByPrintf(magnitude);
    if (*q == kBeyond18) {
        *q = kLowest18;
        --s;
    }
    return {*q, 18 - s};
}

DecimalDigits EighteenDigitsByPrintf(long double magnitude)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);
    DecimalDigits d{0, 0};
    const char* p = text;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
    }
    d.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    return d;
}

}  // namespace sdt::report
