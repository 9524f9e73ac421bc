// Small text helpers of the host's file readers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vkhost {

std::string_view trim(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
// Lines without their LF / CRLF ending.
std::vector<std::string_view> split_lines(std::string_view text);
// Splits at `sep`; with max_fields > 0 the last field keeps the rest of the text.
std::vector<std::string_view> split(std::string_view s, char sep, std::size_t max_fields = 0);
// The line without a "//" comment; a line starting with ';' is all comment.
std::string_view strip_comment(std::string_view line);
// Whole numbers: decimal or 0x hexadecimal, nothing else on the text.
bool parse_u32(std::string_view text, uint32_t* value);
bool parse_i32(std::string_view text, int32_t* value);
// A finite real number (decimal, exponent or 0x hexadecimal), nothing else on the text.
bool parse_double(std::string_view text, double* value);
std::string two_digits(int n);

// Whether a reader got its file at all.
enum class ReadStatus { Ok, Unreadable };
// The whole of a regular file. A folder, a device or a file that cannot be
// opened or read gives false and, in `why`, what stood in the way.
bool read_text_file(const std::string& path, std::string& text, std::string& why);
// Shortest text that reads back as the same double ("1", "0.5", "4660").
std::string number_text(double value);

}  // namespace vkhost
