/*
 * Tests the profile INI reader and writer against Windows private-profile behaviour. Each test
 * writes exact bytes into its own temporary folder, then checks what get_string, get_int, read,
 * exists, section_names, section_keys, write_string and write_many return or leave on disk. The
 * ProfileTest fixture creates and removes that folder. Its put, get and others helpers write raw
 * bytes, read a file back whole, and list leftover entries, so any write that leaves a temporary
 * file fails. Reading is checked through the ReadTable cases over kSample and through cases on
 * line endings, missing files, buffers, integers and name listings. Writing is checked through the
 * WriteTable byte comparisons, links, permissions, refused input, batches and a random fuzz loop.
 */
#include "gauge_core/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives every test an empty folder of its own; tests reach files only through path() and dir_, so
// TearDown can remove all of it.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have names such as "Cases/ReadTable" and
        // "GetStringGivesWindowsResult/plain"; replacing '/' keeps the whole name a single path
        // component.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id keeps two runs of the test binary apart, and the test name keeps tests
        // apart.
        dir_ = fs::temp_directory_path() / ("vk_profile_" + std::to_string(::getpid()) + "_" + name);
        // Clears anything a crashed earlier run left under the same name, so every test starts
        // from an empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Some tests chmod the folder to 0555; adding the owner bits back lets remove_all delete
        // its entries, and the error_code overloads keep teardown from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // "test.ini" is the default name, and it is the name others() is usually told to expect.
    std::string path(const std::string& name = "test.ini") const { return (dir_ / name).string(); }

    // Binary mode with trunc stores the bytes exactly, CR, NUL and 0xff included, replacing any
    // earlier content.
    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << file;
    }
    // Reads the file's whole content as bytes, with no line-ending translation, for exact
    // comparison with expected file images.
    static std::string get(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Directory entries other than the named ones: leftovers of a write.
    std::vector<std::string> others(const std::vector<std::string>& known) const {
        std::vector<std::string> found;
        // Looks only at the top level of dir_, which is where a writer's temporary file would sit
        // next to the target.
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            if (std::find(known.begin(), known.end(), name) == known.end()) found.push_back(name);
        }
        return found;
    }

    fs::path dir_;
};

// ---------------------------------------------------------------- reading

const char* const kSample =
    "; settings written by hand\n"
    "orphan=before any section\n"
    "[system]\n"
    "ap_el_ogr=60\n"
    "  M_OGR  =\t0.65 \t\n"
    "spaced = inner  blanks kept \n"
    "dq=\"  quoted  \"\n"
    "sq='single'\n"
    "mixed=\"abc'\n"
    "lone=\"\n"
    "empty=\n"
    "no equals sign here\n"
    ";commented=1\n"
    "dup=first\n"
    "DUP=second\n"
    "freq=116.05 MHz\n"
    "long=12345678901234567890123456789\n"
    "[ Kanal_FR ]  ; trailing text after the header\n"
    "kanal_1=116.0\n"
    "[system]\n"
    "only_in_second=1\n"
    "[joy_kanal]\n"
    "kren_kanal = 2.\n";

// One get_string lookup against kSample, with the exact text the buffer must hold afterwards.
struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    // May be nullptr; the null_default case expects an empty result then.
    const char* default_text;
    // The buffer size given to get_string, counting the closing NUL.
    uint32_t size;
    const char* expected;
};

class ReadTable : public ProfileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTable, GetStringGivesWindowsResult) {
    // Each case rewrites kSample, so no case depends on another.
    const ReadCase& c = GetParam();
    put(path(), kSample);
    // Eight '#' guard bytes beyond c.size make any write past the stated size visible at
    // buffer[c.size].
    std::vector<char> buffer(c.size + 8, '#');
    const uint32_t n = profile::get_string(c.section, c.key, c.default_text, buffer.data(), c.size,
                                           path().c_str());
    EXPECT_EQ(std::string(buffer.data()), c.expected);
    // The returned count is the copied length without its NUL; for cut_to_19 a size of 20 gives 19
    // digits.
    EXPECT_EQ(n, std::strlen(c.expected));
    EXPECT_EQ(buffer[n], '\0');
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the caller's buffer";
}

// Rules shown by the cases: the caller's section and key are trimmed and matched without case. A
// value is trimmed, and one pair of matching outer quotes is removed, while a mismatched or lone
// quote is kept. Only the first of duplicate keys and the first block of a duplicate section
// count. A blank or empty section name reaches keys above the first header. Results are cut to
// size-1 characters: with size 1 only the NUL remains, and "abcdef" with size 4 gives "abc". A
// default loses its trailing blanks but keeps its leading ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTable,
    ::testing::Values(
        ReadCase{"plain", "system", "ap_el_ogr", "x", 20, "60"},
        ReadCase{"case_of_names", "SYSTEM", "AP_EL_ogr", "x", 20, "60"},
        ReadCase{"blanks_and_tabs", "system", "m_ogr", "x", 20, "0.65"},
        ReadCase{"caller_key_blanks", " system ", " m_ogr\t", "x", 20, "0.65"},
        ReadCase{"inner_blanks", "system", "spaced", "x", 40, "inner  blanks kept"},
        ReadCase{"double_quotes", "system", "dq", "x", 20, "  quoted  "},
        ReadCase{"single_quotes", "system", "sq", "x", 20, "single"},
        ReadCase{"unmatched_quotes", "system", "mixed", "x", 20, "\"abc'"},
        ReadCase{"lone_quote", "system", "lone", "x", 20, "\""},
        ReadCase{"empty_value", "system", "empty", "x", 20, ""},
        ReadCase{"line_without_equals", "system", "no equals sign here", "dflt", 20, "dflt"},
        ReadCase{"comment", "system", "commented", "dflt", 20, "dflt"},
        ReadCase{"first_duplicate_key", "system", "dup", "x", 20, "first"},
        ReadCase{"first_duplicate_section", "system", "only_in_second", "dflt", 20, "dflt"},
        ReadCase{"key_above_first_section", "", "orphan", "dflt", 20, "before any section"},
        ReadCase{"key_above_first_section_blank_name", "  ", "ORPHAN", "dflt", 20, "before any section"},
        ReadCase{"key_above_first_section_only_there", "system", "orphan", "dflt", 20, "dflt"},
        ReadCase{"section_blanks", "kanal_fr", "kanal_1", "x", 20, "116.0"},
        ReadCase{"value_with_unit", "system", "freq", "x", 20, "116.05 MHz"},
        ReadCase{"cut_to_19", "system", "long", "x", 20, "1234567890123456789"},
        ReadCase{"size_1", "system", "freq", "x", 1, ""},
        ReadCase{"size_2", "system", "freq", "x", 2, "1"},
        ReadCase{"missing_key", "system", "nothing", "117.95", 20, "117.95"},
        ReadCase{"missing_section", "nothing", "ap_el_ogr", "7", 20, "7"},
        ReadCase{"default_trailing_blanks", "system", "nothing", "  a b  ", 20, "  a b"},
        ReadCase{"null_default", "system", "nothing", nullptr, 20, ""},
        ReadCase{"default_cut", "system", "nothing", "abcdef", 4, "abc"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// One file in five encodings: LF, CRLF, lone CR, a mix, and CRLF after a UTF-8 byte order mark.
// Each must give the same values and list the keys in file order.
TEST_F(ProfileTest, LineEndingsAllRead) {
    struct Case {
        const char* name;
        const char* bytes;
    };
    for (const Case& c : {Case{"lf", "[a]\nk=1\nj=2\n"}, Case{"crlf", "[a]\r\nk=1\r\nj=2\r\n"},
                          Case{"cr", "[a]\rk=1\rj=2\r"}, Case{"mixed", "[a]\r\nk=1\rj=2"},
                          Case{"bom", "\xEF\xBB\xBF[a]\r\nk=1\r\nj=2"}}) {
        put(path(), c.bytes);
        EXPECT_EQ(profile::read(path(), "a", "k"), "1") << c.name;
        EXPECT_EQ(profile::read(path(), "a", "j"), "2") << c.name;
        EXPECT_EQ(profile::section_keys(path(), "a"), (std::vector<std::string>{"k", "j"})) << c.name;
    }
}

// Four unreadable names: an absent file, the folder itself, a path below a regular file, and the
// empty string.
TEST_F(ProfileTest, MissingOrUnreadableFileGivesDefaults) {
    put(path("file"), "x");
    for (const std::string& f : {path("absent.ini"), dir_.string(), path("file") + "/below.ini",
                                 std::string()}) {
        char buffer[20];
        // The default "116.0 " loses its trailing blank, so 5 characters are copied and returned.
        EXPECT_EQ(profile::get_string("s", "k", "116.0 ", buffer, sizeof buffer, f.c_str()), 5u) << f;
        EXPECT_STREQ(buffer, "116.0");
        EXPECT_EQ(profile::get_int("s", "k", -3, f.c_str()), -3);
        EXPECT_EQ(profile::read(f, "s", "k", "d"), "d");
        EXPECT_FALSE(profile::exists(f, "s", "k"));
        EXPECT_TRUE(profile::section_names(f).empty());
    }
    char buffer[4];
    // A null file name is treated like a missing file: the default "d" is copied and 1 is
    // returned.
    EXPECT_EQ(profile::get_string("s", "k", "d", buffer, sizeof buffer, nullptr), 1u);
}

TEST_F(ProfileTest, ZeroSizeOrNullBufferIsLeftAlone) {
    put(path(), kSample);
    char buffer[4] = {'#', '#', '#', '#'};
    // A size of 0 returns 0 and leaves the buffer untouched, both for a normal lookup and for the
    // name-listing mode with null section and key.
    EXPECT_EQ(profile::get_string("system", "ap_el_ogr", "", buffer, 0, path().c_str()), 0u);
    EXPECT_EQ(profile::get_string(nullptr, nullptr, "", buffer, 0, path().c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
    // A null buffer returns 0 even when the stated size is 20.
    EXPECT_EQ(profile::get_string("system", "ap_el_ogr", "", nullptr, 20, path().c_str()), 0u);
}

struct IntCase {
    // Only the value text is given; the test builds the file around it.
    const char* value;  // nullptr: key absent
    int32_t expected;
};

// Conversion as these cases fix it: the reader trims blanks and strips quotes, then parses leading
// decimal digits with an optional sign and stops at the first other character. So "116.05 MHz"
// gives 116 and "0x10" gives 0. An empty value, or "" once its quotes are stripped, returns the
// default just as an absent key does. Text without leading digits, such as "abc" or "- 5", gives 0
// rather than the default.
TEST_F(ProfileTest, GetIntFollowsWindowsConversion) {
    const IntCase cases[] = {
        {"12", 12},        {"12.", 12},          {"2.", 2},           {"-7", -7},
        {"+3", 3},         {"abc", 0},           {"- 5", 0},          {"116.05 MHz", 116},
        {"  42  ", 42},    {"\"5\"", 5},         {"0x10", 0},         {"", -99},
        {"\"\"", -99},     {nullptr, -99},       {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const IntCase& c : cases) {
        // Writes key k in section s with CRLF ends, and then looks up "S" and "K", so matching
        // without case is tested in every case.
        put(path(), c.value ? std::string("[s]\r\nk=") + c.value + "\r\n" : std::string("[s]\r\n"));
        EXPECT_EQ(profile::get_int("S", "K", -99, path().c_str()), c.expected)
            << (c.value ? c.value : "(absent)");
    }
    // A null section or key returns the default without listing names, unlike get_string.
    EXPECT_EQ(profile::get_int(nullptr, "k", 4, path().c_str()), 4);
    EXPECT_EQ(profile::get_int("s", nullptr, 4, path().c_str()), 4);
}

TEST_F(ProfileTest, NameListsInFileOrderFirstSpelling) {
    put(path(), kSample);
    // Each section appears once, in the spelling first seen. "[ Kanal_FR ]" is trimmed, and the
    // second [system] adds nothing.
    EXPECT_EQ(profile::section_names(path()),
              (std::vector<std::string>{"system", "Kanal_FR", "joy_kanal"}));
    // Keys are listed in file order from the first [system] block only. The entries are: the
    // comment line's text before its '=', included with its ';'; "dup" once; no line without '=';
    // and no key from the later block.
    EXPECT_EQ(profile::section_keys(path(), "SYSTEM"),
              (std::vector<std::string>{"ap_el_ogr", "M_OGR", "spaced", "dq", "sq", "mixed", "lone",
                                        "empty", ";commented", "dup", "freq", "long"}));
    EXPECT_TRUE(profile::section_keys(path(), "absent").empty());
    // A key with an empty value still exists.
    EXPECT_TRUE(profile::exists(path(), "System", "EMPTY"));
    EXPECT_FALSE(profile::exists(path(), "system", "only_in_second"));
    EXPECT_EQ(profile::read(path(), "joy_kanal", "kren_kanal", "0"), "2.");
    // The default "0  " comes back without its trailing blanks.
    EXPECT_EQ(profile::read(path(), "joy_kanal", "rud_kanal", "0  "), "0");
}

// With a null section or key the Windows reader lists names instead.
TEST_F(ProfileTest, GetStringListsNamesWhenSectionOrKeyIsNull) {
    // [a] and the later [A] are the same section by case, and [bb] has no keys.
    put(path(), "[a]\nk1=1\nK2=2\n[bb]\n[A]\nk3=3\n");
    struct Case {
        const char* section;
        uint32_t size;
        // Names are separated by NULs, and the list ends with one more NUL.
        std::string expected;  // including the closing NULs
        // The count excludes only the final NUL. For "a\0bb\0\0" that is 5.
        uint32_t result;
    };
    const Case cases[] = {
        {nullptr, 20, std::string("a\0bb\0\0", 6), 5},
        {nullptr, 5, std::string("a\0b\0\0", 5), 3},
        {nullptr, 2, std::string("\0\0", 2), 0},
        {nullptr, 1, std::string("\0", 1), 0},
        {"A", 20, std::string("k1\0K2\0\0", 7), 6},
        {"bb", 20, std::string("\0", 1), 0},
        {"absent", 20, std::string("\0", 1), 0},
    };
    for (const Case& c : cases) {
        std::vector<char> buffer(c.size + 4, '#');
        EXPECT_EQ(profile::get_string(c.section, nullptr, "dflt", buffer.data(), c.size, path().c_str()),
                  c.result);
        EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected);
        EXPECT_EQ(buffer[c.size], '#');
    }
}

TEST_F(ProfileTest, HugeLinesAndBinaryBytesRead) {
    // 3 << 20 is 3145728 bytes, a value far longer than any usual line buffer.
    std::string big(3 << 20, 'v');
    // Explicit lengths keep the embedded NULs. The junk line before the first section holds NUL
    // and 0xff bytes and a bracket with a NUL inside.
    std::string bytes = std::string("\0\xff[junk\0]\n", 10) + "[s]\n" + "k=" + big + "\n" +
                        std::string("bin=\x01\xfe\0x\n", 9);
    put(path(), bytes);
    char buffer[20];
    // get_string cuts the huge value to size-1, which is 19 characters.
    EXPECT_EQ(profile::get_string("s", "k", "", buffer, sizeof buffer, path().c_str()), 19u);
    EXPECT_EQ(std::string(buffer), std::string(19, 'v'));
    // read returns the whole value, and the binary value comes back with its NUL inside the
    // std::string.
    EXPECT_EQ(profile::read(path(), "s", "k"), big);
    EXPECT_EQ(profile::read(path(), "s", "bin"), std::string("\x01\xfe\0x", 4));
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char* name;
    // nullptr means the test does not create the file first.
    const char* before;  // nullptr: file absent
    const char* section;
    const char* key;
    const char* value;
    // nullptr means the write must leave no file at all.
    const char* after;      // nullptr: file still absent
    // Used where quotes are stripped on reading: "'q r'" reads back as "q r".
    const char* read_back;  // what the key reads as afterwards; nullptr: the value
};

// Each case writes once and compares the whole file image byte by byte.
class WriteTable : public ProfileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteTable, WholeFileBytesAfterWrite) {
    const WriteCase& c = GetParam();
    if (c.before) put(path(), c.before);
    // write_string returns true even when nothing changes, as in the delete_missing_key and
    // delete_in_missing_file cases.
    EXPECT_TRUE(profile::write_string(c.section, c.key, c.value, path().c_str()));
    if (c.after) {
        EXPECT_EQ(get(path()), c.after);
    } else {
        EXPECT_FALSE(fs::exists(path()));
    }
    // The writer must clean up any temporary file it used.
    EXPECT_TRUE(others({"test.ini"}).empty()) << "temporary file left behind";
    // A value was written, so it must read back. A key with a null value was deleted, so it must
    // be absent. Deleting a whole section, with a null key, is checked only by the file bytes.
    if (c.key && c.value) {
        EXPECT_EQ(profile::read(path(), c.section, c.key), c.read_back ? c.read_back : c.value);
    } else if (c.key) {
        EXPECT_FALSE(profile::exists(path(), c.section, c.key));
    }
}

// Replacing keeps the line's key spelling and the blanks before the value, drops trailing text
// such as " ;x", and leaves the line alone when its value already reads the same. Appending puts
// the line after the section's last non-blank line, in the file's line-ending style, adding a
// break where the last line had none. A new file or section uses "\n" only when the file has no
// other style. Deleting a section removes its header through the line before the next header,
// comments included. An empty name addresses the lines above the first header, or makes a "[]"
// section when there are none. A byte order mark stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTable,
    ::testing::Values(
        WriteCase{"replace_in_place", "; top\n[a]\nk=1\n;c\n\n[b]\nk=2\n", "a", "k", "9",
                  "; top\n[a]\nk=9\n;c\n\n[b]\nk=2\n"},
        WriteCase{"replace_keeps_spelling_and_blanks", "[A]\r\n  Key = old value ;x\r\nz=1\r\n", "a",
                  "KEY", "new", "[A]\r\n  Key = new\r\nz=1\r\n"},
        WriteCase{"replace_quoted", "[a]\nk = \"x y\"\n", "a", "k", "'q r'", "[a]\nk = 'q r'\n", "q r"},
        WriteCase{"replace_with_empty", "[a]\nk = 1\n", "a", "k", "", "[a]\nk =\n"},
        WriteCase{"replace_first_duplicate", "[a]\nk=1\nk=2\n[a]\nk=3\n", "a", "k", "0",
                  "[a]\nk=0\nk=2\n[a]\nk=3\n"},
        WriteCase{"replace_last_line_no_newline", "[a]\r\nk=1", "a", "k", "22", "[a]\r\nk=22"},
        WriteCase{"same_value_untouched", "[a]\nk = \"5\"  \n", "a", "k", "5", "[a]\nk = \"5\"  \n"},
        WriteCase{"append_after_last_nonblank", "[a]\nx=1\n;note\n\n\n[b]\ny=2\n", "a", "k", "v",
                  "[a]\nx=1\n;note\nk=v\n\n\n[b]\ny=2\n"},
        WriteCase{"append_to_bare_header", "[a]\n[b]\n", "A", "k", "v", "[a]\nk=v\n[b]\n"},
        WriteCase{"append_crlf", "[a]\r\nx=1\r\n\r\n[b]\r\n", "a", "k", "v",
                  "[a]\r\nx=1\r\nk=v\r\n\r\n[b]\r\n"},
        WriteCase{"append_no_final_newline", "[a]\r\nx=1", "a", "k", "v", "[a]\r\nx=1\r\nk=v\r\n"},
        WriteCase{"append_lone_cr", "[a]\rx=1\r", "a", "k", "v", "[a]\rx=1\rk=v\r"},
        WriteCase{"new_section", "[a]\nx=1\n\n", "n", "k", "v", "[a]\nx=1\n\n[n]\nk=v\n"},
        WriteCase{"new_section_crlf_no_final_newline", "[a]\r\nx=1", " n ", " k ", "v",
                  "[a]\r\nx=1\r\n[n]\r\nk=v\r\n"},
        WriteCase{"new_file", nullptr, "main", "aircraft_cfg", "C:\\Sim\\aircraft.cfg",
                  "[main]\naircraft_cfg=C:\\Sim\\aircraft.cfg\n"},
        WriteCase{"empty_file", "", "s", "k", "v", "[s]\nk=v\n"},
        WriteCase{"delete_key", "[a]\r\nx=1\r\nK=2\r\n;c\r\n", "a", "k", nullptr, "[a]\r\nx=1\r\n;c\r\n"},
        WriteCase{"delete_last_key_no_newline", "[a]\nx=1\nk=2", "a", "k", nullptr, "[a]\nx=1\n"},
        WriteCase{"delete_missing_key", "[a]\nx=1", "a", "k", nullptr, "[a]\nx=1"},
        WriteCase{"delete_in_missing_file", nullptr, "a", "k", nullptr, nullptr},
        WriteCase{"delete_section", "; top\n[a]\nx=1\n\n[B]\ny=2\n;c\n[c]\nz=3", "b", nullptr, nullptr,
                  "; top\n[a]\nx=1\n\n[c]\nz=3"},
        WriteCase{"delete_first_duplicate_section", "[a]\nx=1\n[a]\ny=2\n", "a", nullptr, nullptr,
                  "[a]\ny=2\n"},
        WriteCase{"delete_last_section", "[a]\nx=1\n[b]\ny=2", "b", nullptr, nullptr, "[a]\nx=1\n"},
        WriteCase{"delete_missing_section", "[a]\nx=1\n", "b", nullptr, nullptr, "[a]\nx=1\n"},
        WriteCase{"bom_kept", "\xEF\xBB\xBF[a]\r\nx=1\r\n", "a", "x", "2", "\xEF\xBB\xBF[a]\r\nx=2\r\n"},
        WriteCase{"bracket_key_plain_value", "[a]\n", "a", "[b", "c", "[a]\n[b=c\n"},
        WriteCase{"top_key_replace", "; c\nk=1\n[a]\nk=2\n", "", "K", "9", "; c\nk=9\n[a]\nk=2\n"},
        WriteCase{"top_key_append", "k=1\n\n[a]\n", "", "n", "v", "k=1\nn=v\n\n[a]\n"},
        WriteCase{"top_key_delete_with_bom", "\xEF\xBB\xBFk=1\nj=2\n[a]\n", "", "k", nullptr,
                  "\xEF\xBB\xBFj=2\n[a]\n"},
        WriteCase{"top_section_delete_keeps_comments", "; c\nk=1\nj=2\n[a]\nx=1\n", "", nullptr, nullptr,
                  "; c\n[a]\nx=1\n"},
        WriteCase{"empty_name_without_top_keys", "; c\n[a]\nx=1\n", "", "k", "v", "; c\n[a]\nx=1\n[]\nk=v\n"},
        WriteCase{"bom_kept_deleting_first_section", "\xEF\xBB\xBF[a]\nx=1\n[b]\n", "a", nullptr,
                  nullptr, "\xEF\xBB\xBF[b]\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ProfileTest, WriteKeepsBinaryBytesOfOtherLines) {
    // The 26- and 15-byte lengths keep the embedded NULs. Junk before the first section and NULs
    // after the last header must survive unchanged.
    const std::string head = std::string("\xff\xfe junk \0 here\r\n[a]\r\nk=1\r\n", 26);
    const std::string tail = std::string("\x01=\x02\r\n\r\n[z]\r\n\0\0\0", 15);
    put(path(), head + tail);
    ASSERT_TRUE(profile::write_string("a", "k", "2", path().c_str()));
    std::string expected = head + tail;
    // Only the three bytes of the changed value differ from the original.
    expected.replace(expected.find("k=1"), 3, "k=2");
    EXPECT_EQ(get(path()), expected);
}

// A write through a link changes the target's content. The link stays a link, and the target keeps
// its 0640 mode.
TEST_F(ProfileTest, WritePreservesPermissionsAndSymlinks) {
    put(path(), "[a]\nk=1\n");
    ::chmod(path().c_str(), 0640);
    fs::create_symlink(path(), path("link.ini"));
    ASSERT_TRUE(profile::write_string("a", "k", "2", path("link.ini").c_str()));
    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(get(path()), "[a]\nk=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// When a file has both keys above the first header and an explicit "[]" section, the empty section
// name finds only the keys above the header.
TEST_F(ProfileTest, KeysAboveTheFirstSectionComeBeforeAnEmptyHeader) {
    put(path(), "k=top\n[]\nk=header\nh=1\n[a]\n");
    EXPECT_EQ(profile::read(path(), "", "k"), "top");
    EXPECT_EQ(profile::section_keys(path(), ""), (std::vector<std::string>{"k"}));
    char buffer[32];
    EXPECT_EQ(profile::get_string("", "k", "d", buffer, sizeof buffer, path().c_str()), 3u);
    EXPECT_STREQ(buffer, "top");
    // get_int gives 0, not the default, since "top" has no leading digits.
    EXPECT_EQ(profile::get_int("", "k", 7, path().c_str()), 0);
}

// A write through a dangling link creates the file it points to. A relative target is resolved
// from the link's folder.
TEST_F(ProfileTest, DanglingLinkGetsItsFileCreated) {
    fs::create_symlink("target.ini", path("link.ini"));
    ASSERT_TRUE(profile::write_string("a", "k", "1", path("link.ini").c_str()));
    EXPECT_TRUE(fs::is_symlink(path("link.ini")));
    EXPECT_EQ(get(path("target.ini")), "[a]\nk=1\n");
    // a chain of links, the last one dangling into a subfolder
    fs::create_directory(path("sub"));
    fs::create_symlink("sub/end.ini", path("middle.ini"));
    // first.ini points to middle.ini, which points to sub/end.ini; the whole chain is followed,
    // and both links survive.
    fs::create_symlink(path("middle.ini"), path("first.ini"));
    ASSERT_TRUE(profile::write_string("a", "k", "2", path("first.ini").c_str()));
    EXPECT_TRUE(fs::is_symlink(path("first.ini")));
    EXPECT_TRUE(fs::is_symlink(path("middle.ini")));
    EXPECT_EQ(get(path("sub/end.ini")), "[a]\nk=2\n");
    // a loop is no file
    fs::create_symlink("loop2.ini", path("loop1.ini"));
    fs::create_symlink("loop1.ini", path("loop2.ini"));
    // Two links pointing to each other resolve to no file, so the write fails and leaves them as
    // they were.
    EXPECT_FALSE(profile::write_string("a", "k", "3", path("loop1.ini").c_str()));
    EXPECT_TRUE(fs::is_symlink(path("loop1.ini")));
}

// The file may be written, its folder takes no new file: the value still lands,
// by rewriting the file where it stands. Root passes every permission check, so
// the write runs in a child process as an unprivileged user.
TEST_F(ProfileTest, WritableFileInLockedFolderIsRewrittenInPlace) {
    const std::string original = "; keep\r\n[a]\r\nk=1\r\nlong=abcdefghijklmnop\r\n";
    put(path(), original);
    const bool root = ::geteuid() == 0;
    // As root, the file is handed to uid 65534 while the folder stays root's with mode 0755, so
    // the child may write the file but not create entries beside it.
    if (root) {
        ASSERT_EQ(::chown(path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    } else {
        ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
    }
    // Forks one write and returns the child's exit code. 0 means success, 1 means refused, 3 means
    // the child could not drop root, and -1 means the child did not exit normally.
    auto write_as_user = [&](const char* key, const char* value) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group goes first, because after setuid the process may no longer change its
            // group id.
            if (root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            ::_exit(profile::write_string("a", key, value, path().c_str()) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(write_as_user("k", "2"), 0);
    EXPECT_EQ(get(path()), "; keep\r\n[a]\r\nk=2\r\nlong=abcdefghijklmnop\r\n");
    // The rewrite in place must also truncate, or the tail of the longer old content would remain.
    EXPECT_EQ(write_as_user("long", "x"), 0) << "a shorter file is cut to its new length";
    EXPECT_EQ(get(path()), "; keep\r\n[a]\r\nk=2\r\nlong=x\r\n");
    if (!root) ::chmod(dir_.c_str(), 0755);
    // Nothing could be created in the locked folder, and no stray file is left behind.
    EXPECT_TRUE(others({"test.ini"}).empty());
    // A file nobody may write stays refused.
    ::chmod(path().c_str(), 0444);
    if (!root) ::chmod(dir_.c_str(), 0555);
    // With the file at 0444, the unprivileged child cannot write it and cannot create a file
    // beside it, so write_string fails and the content stays.
    EXPECT_EQ(write_as_user("k", "3"), 1);
    EXPECT_EQ(get(path()), "; keep\r\n[a]\r\nk=2\r\nlong=x\r\n");
}

TEST_F(ProfileTest, FailedWriteLeavesEverythingAsItWas) {
    const std::string original = "[a]\r\nk=1\r\n";
    put(path(), original);
    put(path("plain"), "x");
    // Parent is a regular file, or does not exist: nothing can be created there.
    EXPECT_FALSE(profile::write_string("a", "k", "2", path("plain/sub.ini").c_str()));
    EXPECT_FALSE(profile::write_string("a", "k", "2", path("nodir/sub.ini").c_str()));
    // The target is a directory: not a file to replace.
    fs::create_directory(path("adir"));
    EXPECT_FALSE(profile::write_string("a", "k", "2", path("adir").c_str()));
    EXPECT_TRUE(fs::is_directory(path("adir")));
    // Values or names that would break the line structure are refused.
    EXPECT_FALSE(profile::write_string("a", "k", "2\r\n[evil]\r\nx=1", path().c_str()));
    EXPECT_FALSE(profile::write_string("a\n", "k", "2", path().c_str()));
    EXPECT_FALSE(profile::write_string("a", "k=j", "2", path().c_str()));
    EXPECT_FALSE(profile::write_string("a", "[b]", "2", path().c_str()));
    EXPECT_FALSE(profile::write_string("a", "[b", "c]", path().c_str()));  // the line "[b=c]"
    EXPECT_FALSE(profile::write_string("a", " [b", "]", path().c_str()));
    EXPECT_FALSE(profile::write_string("a", "[b]", nullptr, path().c_str()));
    EXPECT_FALSE(profile::write_string(nullptr, "k", "2", path().c_str()));
    EXPECT_FALSE(profile::write_string("a", "k", "2", nullptr));
    EXPECT_FALSE(profile::write_string("a", "k", "2", ""));
    EXPECT_EQ(get(path()), original);
    // Failed writes create nothing, not even temporary files.
    EXPECT_TRUE(others({"test.ini", "plain", "adir"}).empty());
}

TEST_F(ProfileTest, ReadOnlyFileRefusesWrite) {
    // Root passes permission checks, so the expected refusals would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
    const std::string original = "[a]\nk=1\n";
    put(path(), original);
    ::chmod(path().c_str(), 0444);
    EXPECT_FALSE(profile::write_string("a", "k", "2", path().c_str()));
    // ... and so does a new file in a folder that takes none
    ::chmod(dir_.c_str(), 0555);
    EXPECT_FALSE(profile::write_string("a", "k", "2", path("new.ini").c_str()));
    ::chmod(dir_.c_str(), 0755);
    EXPECT_EQ(get(path()), original);
    EXPECT_TRUE(others({"test.ini"}).empty());
}

// The section name is matched without case, so the header keeps the spelling "WEIGHT_AND_BALANCE".
// The changes set one value, delete a key, delete the whole [old] section, and add [new] with CRLF
// ends after the last line.
TEST_F(ProfileTest, WriteManyIsOneAtomicChange) {
    const std::string original = "[WEIGHT_AND_BALANCE]\r\nempty_weight=30000\r\nstation_load.0=1,2,0,0,Weight\r\n"
                                 "station_load.1=5,6,0,0,x\r\n[old]\r\na=1\r\n";
    put(path(), original);
    std::vector<profile::Change> changes(4);
    changes[0].section = "weight_and_balance";
    changes[0].key = "station_load.0";
    changes[0].value = "178,2.50807,0,0,Weight";
    changes[1].section = "weight_and_balance";
    changes[1].key = "station_load.1";
    changes[1].delete_key = true;
    changes[2].section = "old";
    changes[2].delete_section = true;
    changes[3].section = "new";
    changes[3].key = "k";
    changes[3].value = "v";
    ASSERT_TRUE(profile::write_many(path(), changes));
    const std::string expected = "[WEIGHT_AND_BALANCE]\r\nempty_weight=30000\r\n"
                                 "station_load.0=178,2.50807,0,0,Weight\r\n[new]\r\nk=v\r\n";
    EXPECT_EQ(get(path()), expected);

    // Same changes one by one give the same file.
    put(path("one.ini"), original);
    // Maps each Change to write_string. delete_section passes a null key, and either delete flag
    // passes a null value.
    for (const profile::Change& c : changes)
        ASSERT_TRUE(profile::write_string(c.section.c_str(), c.delete_section ? nullptr : c.key.c_str(),
                                          c.delete_key || c.delete_section ? nullptr : c.value.c_str(),
                                          path("one.ini").c_str()));
    EXPECT_EQ(get(path("one.ini")), expected);

    // One bad change refuses the whole batch.
    put(path(), original);
    // Makes change 2's section name contain a newline, which must reject the whole batch,
    // including the valid changes before it.
    changes[2].section = "old\n";
    EXPECT_FALSE(profile::write_many(path(), changes));
    EXPECT_EQ(get(path()), original);
    EXPECT_TRUE(others({"test.ini", "one.ini"}).empty());
}

// Random files must neither crash the reader nor stop a written value from
// reading back; names come from a tiny alphabet so they collide with the junk.
TEST_F(ProfileTest, RandomBytesSurviveReadAndWrite) {
    // The fixed seed makes every run produce the same 300 files, so a failing round can be
    // reproduced.
    std::mt19937 rng(4242);
    // The 16 bytes include NUL and 0xff. CR and LF each appear twice, so line breaks come up
    // often.
    const std::string alphabet = std::string("[]=;'\" \t\r\n\r\nab\0\xff", 16);
    auto pick = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
        return s;
    };
    // Names are one of a, b, A or B with an optional 'b', such as "Ab". That gives few distinct
    // names, and case differences test matching.
    auto name = [&] { return std::string(1, "abAB"[rng() % 4]) + std::string(rng() % 2, 'b'); };
    for (int round = 0; round < 300; ++round) {
        put(path(), pick(rng() % 200));
        char buffer[8];
        // Whatever the file holds, the returned count must stay below the buffer size. The listing
        // call only has to return.
        for (uint32_t size : {1u, 2u, 8u}) {
            const uint32_t n = profile::get_string(name().c_str(), name().c_str(), "d", buffer, size,
                                                   path().c_str());
            ASSERT_LT(n, size);
            profile::get_string(nullptr, nullptr, "", buffer, size, path().c_str());
        }
        profile::get_int(name().c_str(), name().c_str(), 1, path().c_str());
        const auto sections = profile::section_names(path());

        // The value is unique per round, so a stale value from an earlier round cannot pass the
        // read-back check.
        const std::string s = name(), k = name(), v = "v" + std::to_string(round);
        ASSERT_TRUE(profile::write_string(s.c_str(), k.c_str(), v.c_str(), path().c_str()));
        ASSERT_EQ(profile::read(path(), s, k), v) << "round " << round;
        ASSERT_TRUE(profile::write_string(s.c_str(), k.c_str(), nullptr, path().c_str()));
        const auto after = profile::section_names(path());
        // Deleting a key must not remove the section that held it, so the number of listed
        // sections cannot drop.
        ASSERT_GE(after.size(), sections.size());
        // Removing the section again leaves the next round's random bytes as the only content that
        // counts.
        ASSERT_TRUE(profile::write_string(s.c_str(), nullptr, nullptr, path().c_str()));
    }
}

}  // namespace
