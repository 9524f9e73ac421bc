/*
 * Locale-independent conversions between the planner's file text and numbers. ParseCfgNumber trims
 * blanks, drops any trailing comment, splits at the last dot and reads both halves with
 * ParseDecimalInt, so that function's strict integer rules decide what counts as a valid number.
 * FormatGeneral6 goes the other way, from a double to text. TruncToInt32 clamps reals into the
 * integer range.
 */
#include "trimsheet/model/cfg_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace trimsheet {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int32_t> ParseDecimalInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool negative = false;
    size_t pos = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        pos = 1;
    }
    if (pos == text.size()) return std::nullopt;
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is one above INT32_MAX so that -2147483648 can still be read. The range check
        // after the sign is applied rejects +2147483648.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

double ParseCfgNumber(std::string_view text) {
    std::string_view number = TrimBlanks(text);
    for (size_t i = 0; i < number.size(); ++i) {
        if (IsBlank(number[i])) {
            number = number.substr(0, i);
            break;
        }
    }
    std::string_view integerText = number;
    std::string_view fractionText;
    const size_t dot = number.rfind('.');
    if (dot != std::string_view::npos) {
        integerText = number.substr(0, dot);
        fractionText = number.substr(dot + 1);
    }
    if (fractionText.size() > 6) fractionText = fractionText.substr(0, 5);
    // With no dot, or nothing after it, the fraction reads as "0". For example, "12." gives 12 +
    // 0/10.
    if (fractionText.empty()) fractionText = "0";

    const std::optional<int32_t> integerPart = ParseDecimalInt(integerText);
    const std::optional<int32_t> fractionPart = ParseDecimalInt(fractionText);
    if (!integerPart || !fractionPart)
        throw CfgError("\"" + std::string(text) + "\" is not a valid number");

    // Powers of ten up to 10^6 are exact, so the division rounds only once.
    static constexpr double kPowers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    double fraction = *fractionPart / kPowers[fractionText.size()];
    // The sign is taken from the text, not from the parsed value, because "-0.25" reads its
    // integer part as 0. The fraction 25/100 is negated here, giving -0.25.
    if (!integerText.empty() && integerText.front() == '-') fraction = -fraction;
    return *integerPart + fraction;
}

int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    // Values at or beyond either end of the int32 range clamp to that end instead of overflowing
    // in the cast.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string FormatGeneral6(double value) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    char buffer[64];
    // Rounding to six significant digits first tells which form applies.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 5);
    (void)ec;
    const std::string_view sci(buffer, static_cast<size_t>(end - buffer));
    const size_t e = sci.find('e');
    const int exponent = std::stoi(std::string(sci.substr(e + 1)));

    std::string out;
    // For large or tiny values, trailing zeros of the mantissa are dropped and the exponent is
    // padded to three digits, so 1234567 becomes "1.23457E+006".
    if (exponent >= 6 || exponent < -5) {
        std::string mantissa(sci.substr(0, e));
        while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
        if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
        std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
        while (digits.size() < 3) digits.insert(digits.begin(), '0');
        out = mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
    } else {
        // The decimals keep six significant digits in total. 178.574 has exponent 2 and gets three
        // decimals; 2.5 gets five, as "2.50000", before the zeros are trimmed to "2.5".
        const int decimals = exponent >= 5 ? 0 : 5 - exponent;
        auto [fend, fec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        (void)fec;
        out.assign(buffer, fend);
        if (out.find('.') != std::string::npos) {
            while (out.back() == '0') out.pop_back();
            if (out.back() == '.') out.pop_back();
        }
        if (out == "-0") out = "0";
    }
    return out;
}

}  // namespace trimsheet
