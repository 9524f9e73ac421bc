// Number and text conversions shared by every reader and writer of the load
// planner's files. They never depend on the user's locale: the files are
// exchanged with the simulator, which always writes a decimal point.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trimsheet {

// A file value the program cannot use. The message names the file and key
// where the caller knows them; the window shows it and abandons the operation.
class CfgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the program wanted to change was left as it was.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decimal reader of the definitions and of aircraft.cfg: text after the first
// blank is a comment, the fraction is cut to five digits when it has more than
// six, and the sign of the integer text applies to the fraction as well.
// Throws CfgError when either part is not a decimal integer.
double ParseCfgNumber(std::string_view text);

// Optional sign followed by decimal digits, nothing else; nullopt on anything
// else or when the value does not fit 32 bits.
std::optional<int32_t> ParseDecimalInt(std::string_view text);

// Real-to-integer conversion of the program: toward zero, and held inside the
// 32-bit range so that absurd file values cannot overflow (NaN gives 0).
int32_t TruncToInt32(double value);

// General format with six significant digits and a decimal point, as the
// simulator's configuration expects ("178.574", "2.5", "1.23457E+006").
std::string FormatGeneral6(double value);

std::string_view TrimBlanks(std::string_view text);

}  // namespace trimsheet
