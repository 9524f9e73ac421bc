/*
 * Checks the number readers and the number writer, along with the code page 1251 codec, through
 * table-driven gtest cases. ParseCfgNumber must read the accepted forms and throw CfgError,
 * quoting the text, for everything else. ParseDecimalInt and TruncToInt32 must keep results in the
 * int32 range, and FormatGeneral6 must write six significant digits. The codec must round-trip
 * every byte and tell UTF-8 from 1251.
 */
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/text_codec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trimsheet {
namespace {

struct NumberCase {
    const char* text;
    double expected;
};

class ParseCfgNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseCfgNumberTest, ReadsTheAcceptedForms) {
    EXPECT_DOUBLE_EQ(ParseCfgNumber(GetParam().text), GetParam().expected) << GetParam().text;
}

// Fraction digits beyond six are cut to five, not rounded, so 12.3456789 reads as 12.34567 and
// -12.0000001 as -12. A sign, a trailing point and surrounding blanks are allowed, and 2147483647
// is accepted.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ParseCfgNumberTest,
    ::testing::Values(NumberCase{"12.3456789", 12.34567},     // more than six fraction digits: five kept
                      NumberCase{"12.345678", 12.345678},     // six are kept
                      NumberCase{"7", 7.0}, NumberCase{"-0.5", -0.5}, NumberCase{"-0.25", -0.25},
                      NumberCase{"-3.5", -3.5}, NumberCase{"+4.25", 4.25}, NumberCase{"5.", 5.0},
                      NumberCase{"  12.5   ", 12.5},
                      NumberCase{"12.5 ; a comment", 12.5},   // text after a blank is a comment
                      NumberCase{"0.984\t// 15 % MAC", 0.984},
                      NumberCase{"30000.0", 30000.0}, NumberCase{"-12.0000001", -12.0},
                      NumberCase{"2147483647", 2147483647.0}));

class ParseCfgNumberErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseCfgNumberErrorTest, RejectsWhatIsNoNumber) {
    EXPECT_THROW(ParseCfgNumber(GetParam()), CfgError) << GetParam();
}

// Rejected here: a point with no digit before it, a comma, exponents, hex, 2147483648 (one past
// the int32 maximum), and text glued to the number as in 12.x. A comment after a blank, by
// contrast, is accepted.
INSTANTIATE_TEST_SUITE_P(Errors, ParseCfgNumberErrorTest,
                         ::testing::Values(".5", "", "   ", "abc", "1,5", "1e5", "1.2.5", "12.x", "-", "0x10",
                                           "2147483648", "99999999999.5", "1.5e3"));

TEST(ParseCfgNumber, ErrorMessageQuotesTheText) {
    try {
        ParseCfgNumber("12,5");
        FAIL() << "no error";
    } catch (const CfgError& e) {
        EXPECT_NE(std::string(e.what()).find("\"12,5\""), std::string::npos) << e.what();
    }
}

// Unlike ParseCfgNumber, this takes no blanks and no point, and it reports failure as an empty
// optional instead of throwing. Both int32 ends are accepted, but one past either end is not.
TEST(ParseDecimalInt, AcceptsSignAndDigitsOnly) {
    EXPECT_EQ(ParseDecimalInt("42"), 42);
    EXPECT_EQ(ParseDecimalInt("-2"), -2);
    EXPECT_EQ(ParseDecimalInt("+0"), 0);
    EXPECT_EQ(ParseDecimalInt("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseDecimalInt("2147483647"), INT32_MAX);
    for (const char* bad : {"", "-", "+", " 1", "1 ", "1.0", "2147483648", "-2147483649", "12a", "99999999999999999999"})
        EXPECT_FALSE(ParseDecimalInt(bad).has_value()) << bad;
}

// Huge values clamp to the int32 ends, and NaN gives 0.
TEST(TruncToInt32, TruncatesTowardZeroAndHoldsTheRange) {
    EXPECT_EQ(TruncToInt32(178.999), 178);
    EXPECT_EQ(TruncToInt32(-178.999), -178);
    EXPECT_EQ(TruncToInt32(1e12), INT32_MAX);
    EXPECT_EQ(TruncToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(TruncToInt32(std::nan("")), 0);
}

struct FormatCase {
    double value;
    const char* expected;
};

class FormatGeneral6Test : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatGeneral6Test, SixSignificantDigits) { EXPECT_EQ(FormatGeneral6(GetParam().value), GetParam().expected); }

// Output keeps six significant digits and drops trailing zeros. Seven digits before the point
// switch to an exponent with a sign and three digits, so 999999.6, which rounds to 1000000, gives
// 1E+006. Negative zero prints as 0.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatGeneral6Test,
    ::testing::Values(FormatCase{81 * 2.2046225f * 1.0, "178.574"}, FormatCase{2.5, "2.5"},
                      FormatCase{2.5 * (81 * static_cast<double>(2.2046225f)) / 178, "2.50807"},
                      FormatCase{178.0, "178"}, FormatCase{0.0, "0"}, FormatCase{-0.0, "0"},
                      FormatCase{-1.25, "-1.25"}, FormatCase{999999.0, "999999"},
                      FormatCase{999999.6, "1E+006"},        // rounds to seven digits before the point
                      FormatCase{1234567.0, "1.23457E+006"}, FormatCase{-1234567.0, "-1.23457E+006"},
                      FormatCase{0.00001, "0.00001"},         // not below the bound
                      FormatCase{0.0000012345, "1.2345E-006"}, FormatCase{0.1, "0.1"},
                      FormatCase{123456.4, "123456"}, FormatCase{12.3456789, "12.3457"},
                      FormatCase{-29.05, "-29.05"}));

TEST(TextCodec, DecodesCodePage1251) {
    // "Ряд", "Ёё", "№", and the typographic quotes of code page 1251.
    EXPECT_EQ(DecodeText("\xD0\xFF\xE4", TextEncoding::Cp1251), QStringLiteral("Ряд"));
    EXPECT_EQ(DecodeText("\xA8\xB8\xB9", TextEncoding::Cp1251), QStringLiteral("Ёё№"));
    EXPECT_EQ(DecodeText("\xAB\xBB\x93\x94\x96", TextEncoding::Cp1251), QStringLiteral("«»“”–"));
    EXPECT_EQ(DecodeText("plain", TextEncoding::Cp1251), QStringLiteral("plain"));
}

// Every byte from 0 to 255 must survive a decode followed by an encode, 0x98 included by way of
// U+0098. A character with no byte in the code page becomes '?'.
TEST(TextCodec, EncodesBackToCodePage1251) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(EncodeText(DecodeText(one, TextEncoding::Cp1251), TextEncoding::Cp1251), one) << b;
    }
    EXPECT_EQ(EncodeText(QStringLiteral("漢"), TextEncoding::Cp1251), "?");
}

// Text with bytes above 127 that do not form UTF-8 is read as 1251. The byte order mark alone
// decides UTF-8.
TEST(TextCodec, DetectsTheEncodingOfAFile) {
    EXPECT_EQ(DetectEncoding("title=English\r\n"), TextEncoding::Cp1251);  // ASCII reads the same both ways
    EXPECT_EQ(DetectEncoding("title=\xD0\xF3\xF1\xF1\xEA\xE8\xE9"), TextEncoding::Cp1251);
    EXPECT_EQ(DetectEncoding("title=\xD0\xA0\xD1\x83\xD1\x81"), TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF[lng]\r\ntitle=English"), TextEncoding::Utf8);
    // Truncated, overlong and surrogate sequences are no UTF-8.
    EXPECT_EQ(DetectEncoding("x=\xD0"), TextEncoding::Cp1251);
    EXPECT_EQ(DetectEncoding("x=\xC0\xAF"), TextEncoding::Cp1251);
    EXPECT_EQ(DetectEncoding("x=\xED\xA0\x80"), TextEncoding::Cp1251);
    // DecodeText drops the byte order mark before converting.
    EXPECT_EQ(DecodeText("\xEF\xBB\xBFtitle", TextEncoding::Utf8), QStringLiteral("title"));
}

}  // namespace
}  // namespace trimsheet
