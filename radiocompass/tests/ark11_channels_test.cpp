// The channel files: the 160-byte memory file and the kanal import.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "radiocompass/ark11_channels.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh directory under /tmp for one test and deletes it with everything inside when the
// test ends. The directory lets each test look for stray temporaries as well as its own files.
class TempDir {
public:
    TempDir() {
        char name[] = "/tmp/ark11_test_XXXXXX";
        // mkdtemp replaces the trailing XXXXXX inside the buffer itself, so the name must be a
        // writable array rather than a string literal.
        path_ = ::mkdtemp(name);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload of remove_all reports failure in ec instead of throwing, so a
        // cleanup problem cannot throw out of the destructor.
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }
    // Returns bare file names, not full paths, so a result can be compared directly with
    // {"ark11.dat"}. With more than one entry the order is the iterator's, so the callers compare
    // only single names, emptiness or a count.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::string path_;
};

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The unnamed ofstream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller goes on to read it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes value least significant byte first, the layout the encoder is checked against. The cast
// to uint32_t makes negative values shift as raw bits: -1 becomes FF FF FF FF, and 160000
// (0x00027100) becomes 00 71 02 00.
void put_le32(std::vector<uint8_t>& image, std::size_t offset, int32_t value) {
    for (int i = 0; i < 4; ++i) image[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

// Forty distinct in-range values, channel 0 included.
void fill_memories(Ark11Receiver rx[2]) {
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < ARK11_CHANNELS; ++k) {
            rx[r].channel_band[k] = (k + 3 * r) % ARK11_BANDS;
            // The fine values 160000 - 500 × (k + 11r) give offsets 0..9 for receiver 1 and 11..20
            // for receiver 2, so no two of them are equal (r=1, k=9 gives 150000). Channel 0 also
            // loses 7 Hz, so receiver 1 holds 159993, which is off the 500 Hz grid, and a round
            // trip has to keep it unrounded.
            rx[r].channel_fine_hz[k] = 160000 - 500 * (k + 11 * r) - (k == 0 ? 7 : 0);
        }
    }
}

// ---------------------------------------------------------------- ark11.dat

TEST(ChannelFile, SaveThenLoadReproducesAllFortyValues) {
    TempDir dir;
    const std::string path = dir.file("ark11.dat");
    Ark11Receiver saved[2];
    fill_memories(saved);
    ASSERT_TRUE(ark11_save_memory(path.c_str(), saved));
    // 160 bytes are 2 receivers × 2 arrays (bands, fine) × 10 channels × 4 bytes.
    EXPECT_EQ(fs::file_size(path), 160u);

    Ark11Receiver loaded[2];
    ASSERT_TRUE(ark11_load_memory(path.c_str(), loaded));
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < ARK11_CHANNELS; ++k) {
            EXPECT_EQ(loaded[r].channel_band[k], saved[r].channel_band[k]) << r << "/" << k;
            EXPECT_EQ(loaded[r].channel_fine_hz[k], saved[r].channel_fine_hz[k]) << r << "/" << k;
        }
    }
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ark11.dat"});  // no temporary left behind
}

// The image is receiver 1's bands at byte 0, its fine values at 40, receiver 2's bands at 80 and
// its fine values at 120, each slot a little-endian int32. The all-zero expected image also checks
// that a fresh Ark11Receiver holds zero in every channel slot.
TEST(ChannelFile, LayoutIsFourLittleEndianArrays) {
    Ark11Receiver rx[2];
    rx[0].channel_band[1] = 7;
    rx[0].channel_fine_hz[9] = 0x00012345;
    rx[1].channel_band[0] = 3;
    rx[1].channel_fine_hz[3] = 160000;
    uint8_t image[ARK11_DAT_SIZE];
    ark11_encode_memory(rx, image);
    std::vector<uint8_t> expected(160, 0);
    put_le32(expected, 0 + 4 * 1, 7);
    put_le32(expected, 40 + 4 * 9, 0x00012345);
    put_le32(expected, 80 + 4 * 0, 3);
    put_le32(expected, 120 + 4 * 3, 160000);
    EXPECT_EQ(std::vector<uint8_t>(image, image + 160), expected);
}

// One corrupted slot: offset is its byte position in the 160-byte image, stored is the raw int32
// written there, r, fine and k say which decoded value to read back, and expected is that value
// after decoding.
struct DamageCase {
    const char* name;
    std::size_t offset;
    int32_t stored;
    int r;
    bool fine;
    int k;
    int32_t expected;
};

class DamagedFile : public ::testing::TestWithParam<DamageCase> {};

// Decodes straight from memory, with no file involved. Out-of-range values are clamped, bands to
// 0..7 and fine values to 0..160000, but an in-range fine value off the 500 Hz grid (10300) is
// kept unrounded, unlike a value taken from the kanal import.
TEST_P(DamagedFile, ValuesAreLimitedToWhatTheReceiverTunes) {
    const DamageCase& c = GetParam();
    std::vector<uint8_t> image(160, 0);
    put_le32(image, c.offset, c.stored);
    Ark11Receiver rx[2];
    ark11_decode_memory(image.data(), image.size(), rx);
    const int32_t got = c.fine ? rx[c.r].channel_fine_hz[c.k] : rx[c.r].channel_band[c.k];
    EXPECT_EQ(got, c.expected);
}

// The lambda gives each case its name field as its gtest name.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::Values(
    DamageCase{"band_minus_1", 0, -1, 0, false, 0, 0},
    DamageCase{"band_8", 4 * 5, 8, 0, false, 5, 7},
    DamageCase{"band_huge", 80 + 4 * 9, 0x7FFFFFFF, 1, false, 9, 7},
    DamageCase{"band_most_negative", 80, INT32_MIN, 1, false, 0, 0},
    DamageCase{"band_7_kept", 4 * 2, 7, 0, false, 2, 7},
    DamageCase{"fine_negative", 40 + 4 * 3, -500, 0, true, 3, 0},
    DamageCase{"fine_over_top", 120 + 4 * 1, 160001, 1, true, 1, 160000},
    DamageCase{"fine_off_grid_kept", 120, 10300, 1, true, 0, 10300},
    DamageCase{"fine_top_kept", 40, 160000, 0, true, 0, 160000}),
    [](const auto& test) { return std::string(test.param.name); });

// 42 bytes are receiver 1's ten bands (40 bytes) plus the two low bytes of its fine[0]. Because
// the values are little-endian, fine[0] becomes the low 16 bits: 159993 = 0x270F9 gives 0x70F9 =
// 28921. The record is filled first, so the zeros show that missing values are written as zero
// rather than kept, and the load still reports success.
TEST(ChannelFile, ShortFileLacksTrailingValuesWhichCountAsZero) {
    TempDir dir;
    Ark11Receiver full[2];
    fill_memories(full);
    uint8_t image[ARK11_DAT_SIZE];
    ark11_encode_memory(full, image);
    // 42 bytes: receiver 1's bands and half of fine[0]
    write_bytes(dir.file("ark11.dat"), std::vector<uint8_t>(image, image + 42));
    Ark11Receiver rx[2];
    fill_memories(rx);
    ASSERT_TRUE(ark11_load_memory(dir.file("ark11.dat").c_str(), rx));
    for (int k = 0; k < ARK11_CHANNELS; ++k) EXPECT_EQ(rx[0].channel_band[k], full[0].channel_band[k]);
    EXPECT_EQ(rx[0].channel_fine_hz[0], static_cast<int32_t>(full[0].channel_fine_hz[0] & 0xFFFF));
    for (int k = 1; k < ARK11_CHANNELS; ++k) EXPECT_EQ(rx[0].channel_fine_hz[k], 0);
    for (int k = 0; k < ARK11_CHANNELS; ++k) {
        EXPECT_EQ(rx[1].channel_band[k], 0);
        EXPECT_EQ(rx[1].channel_fine_hz[k], 0);
    }
}

TEST(ChannelFile, LongerFileCountsOnlyItsFirst160Bytes) {
    TempDir dir;
    Ark11Receiver full[2];
    fill_memories(full);
    uint8_t image[ARK11_DAT_SIZE];
    ark11_encode_memory(full, image);
    std::vector<uint8_t> bytes(image, image + 160);
    // 1000 bytes of 0xFF after the image would decode to -1, which clamps to 0, if any of them
    // were read, so the unchanged values show that the tail is ignored.
    bytes.insert(bytes.end(), 1000, 0xFF);
    write_bytes(dir.file("ark11.dat"), bytes);
    Ark11Receiver rx[2];
    ASSERT_TRUE(ark11_load_memory(dir.file("ark11.dat").c_str(), rx));
    EXPECT_EQ(rx[1].channel_fine_hz[9], full[1].channel_fine_hz[9]);
    EXPECT_EQ(rx[0].channel_band[3], full[0].channel_band[3]);
}

// A missing file, a directory and an empty path all make the load return false. Comparing one
// value checks that the memory filled beforehand is left untouched.
TEST(ChannelFile, MissingFileLeavesTheMemoryAlone) {
    TempDir dir;
    Ark11Receiver rx[2];
    fill_memories(rx);
    EXPECT_FALSE(ark11_load_memory(dir.file("ark11.dat").c_str(), rx));
    EXPECT_FALSE(ark11_load_memory(dir.path().c_str(), rx));  // a folder is no file
    EXPECT_FALSE(ark11_load_memory("", rx));
    Ark11Receiver expected[2];
    fill_memories(expected);
    EXPECT_EQ(rx[1].channel_fine_hz[4], expected[1].channel_fine_hz[4]);
}

TEST(ChannelFile, FailedSaveLeavesNoFileAndNoTemporary) {
    TempDir dir;
    Ark11Receiver rx[2];
    // The parent folder "missing" does not exist. The empty directory afterwards shows that the
    // failed save left no partial or temporary file in the folder.
    EXPECT_FALSE(ark11_save_memory(dir.file("missing/ark11.dat").c_str(), rx));
    EXPECT_TRUE(dir.names().empty());
    EXPECT_FALSE(ark11_save_memory("", rx));
}

// The file is made read-only before the save. The save must then return false and leave both the
// bytes and the folder listing exactly as they were.
TEST(ChannelFile, ReadOnlyFileIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.file("ark11.dat");
    write_bytes(path, std::vector<uint8_t>(160, 1));
    ::chmod(path.c_str(), 0444);
    Ark11Receiver rx[2];
    EXPECT_FALSE(ark11_save_memory(path.c_str(), rx));
    EXPECT_EQ(read_bytes(path), std::vector<uint8_t>(160, 1));
    EXPECT_EQ(dir.names(), std::vector<std::string>{"ark11.dat"});
}

// ark11.dat is a symlink to real.dat with mode 0640. After the save the link must still be a link,
// the target must keep mode 0640 and hold the new values, and the folder must hold exactly the
// link and its target, so the new content reaches the target through the link.
TEST(ChannelFile, ReplacedFileKeepsItsPermissionsAndLinksAreFollowed) {
    TempDir dir;
    const std::string real = dir.file("real.dat");
    write_bytes(real, std::vector<uint8_t>(160, 0));
    ::chmod(real.c_str(), 0640);
    fs::create_symlink(real, dir.file("ark11.dat"));
    Ark11Receiver rx[2];
    fill_memories(rx);
    ASSERT_TRUE(ark11_save_memory(dir.file("ark11.dat").c_str(), rx));
    EXPECT_TRUE(fs::is_symlink(dir.file("ark11.dat")));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // 07777 keeps the permission bits together with the setuid, setgid and sticky bits, and drops
    // the file-type bits of st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    Ark11Receiver loaded[2];
    ASSERT_TRUE(ark11_load_memory(real.c_str(), loaded));
    EXPECT_EQ(loaded[1].channel_fine_hz[9], rx[1].channel_fine_hz[9]);
    EXPECT_EQ(dir.names().size(), 2u);
}

// ---------------------------------------------------------------- ark11.cfg

struct KanalCase {
    // The value text of one kanal key. imported is the expected return value, and band and fine
    // are the expected outputs, checked only when imported is true.
    const char* text;
    bool imported;
    int32_t band;
    int32_t fine;
};

class KanalValue : public ::testing::TestWithParam<KanalCase> {};

TEST_P(KanalValue, ClampedRoundedAndPlacedInItsBand) {
    const KanalCase& c = GetParam();
    // -99 matches no valid output. When the value is not imported, only the return value is
    // compared.
    int32_t band = -99;
    int32_t fine = -99;
    ASSERT_EQ(ark11_channel_from_text(c.text, &band, &fine), c.imported) << c.text;
    if (!c.imported) return;
    EXPECT_EQ(band, c.band) << c.text;
    EXPECT_EQ(fine, c.fine) << c.text;
}

// A value is truncated toward zero, clamped to 120000..1340000 and rounded down to the 500 Hz
// grid, then split by the band edges 120000, 280000, 420000, 580000, 720000, 880000, 1020000 and
// 1180000. For example, "1e6" gives 1000000, which lies in band 5 (edge 880000), so fine is
// 120000. "345999" rounds down to 345500, which lies in band 1, so fine is 65500.
INSTANTIATE_TEST_SUITE_P(Cases, KanalValue, ::testing::Values(
    KanalCase{"1340000", true, 7, 160000},   // top of the range
    KanalCase{"1340500", true, 7, 160000},   // above: clamped
    KanalCase{"90000", true, 0, 0},          // below: clamped to 120.0 kHz
    KanalCase{"120000", true, 0, 0},
    KanalCase{"120499", true, 0, 0},
    KanalCase{"345999", true, 1, 65500},     // down to the 500 Hz grid
    KanalCase{"346000", true, 1, 66000},
    KanalCase{"345500", true, 1, 65500},
    KanalCase{"279999", true, 0, 159500},    // just below a band edge
    KanalCase{"280000", true, 1, 0},         // a band edge starts the upper band
    KanalCase{"419999", true, 1, 139500},
    KanalCase{"420000", true, 2, 0},
    KanalCase{"1179999", true, 6, 159500},
    KanalCase{"1180000", true, 7, 0},
    KanalCase{"-2", false, 0, 0},            // keep the channel
    KanalCase{"-2.9", false, 0, 0},          // truncates to -2
    KanalCase{"-1.5", true, 0, 0},           // truncates to -1: clamped
    KanalCase{"-3", true, 0, 0},
    KanalCase{"abc", true, 0, 0},            // no number reads 0
    KanalCase{"", true, 0, 0},
    KanalCase{"  345500", true, 1, 65500},
    KanalCase{"+345500", true, 1, 65500},
    KanalCase{"345500x", true, 1, 65500},
    KanalCase{"3455e2", true, 1, 65500},
    KanalCase{"1e6", true, 5, 120000},
    KanalCase{"1e999", true, 7, 160000},     // far beyond any integer
    KanalCase{"-1e999", true, 0, 0},
    KanalCase{"9999999", true, 7, 160000},
    KanalCase{"0x61A80", true, 0, 0}));      // no hexadecimal: reads 0

// Each expectation is an exact equality, so the reader must always take '.' as the decimal point,
// ignore a trailing 'e' with no digits ("1e" gives 1) and read 0 from null or from text with no
// digits.
TEST(KanalValue, NumberReaderIgnoresTheProcessLocale) {
    EXPECT_EQ(ark11_parse_number("345.5"), 345.5);
    EXPECT_EQ(ark11_parse_number("-0.25e3"), -250.0);
    EXPECT_EQ(ark11_parse_number(".5"), 0.5);
    EXPECT_EQ(ark11_parse_number("5."), 5.0);
    EXPECT_EQ(ark11_parse_number("."), 0.0);
    EXPECT_EQ(ark11_parse_number("-"), 0.0);
    EXPECT_EQ(ark11_parse_number("1e"), 1.0);
    EXPECT_EQ(ark11_parse_number("280000.0"), 280000.0);
    // The mantissa is 1e-25, which the exponent must scale back to exactly 1.0.
    EXPECT_EQ(ark11_parse_number("0.0000000000000000000000001e25"), 1.0);
    EXPECT_EQ(ark11_parse_number(nullptr), 0.0);
}

TEST(Import, ReadsNineKeysOfItsOwnSectionOnly) {
    TempDir dir;
    const std::string cfg = dir.file("ark11.cfg");
    // The file uses CRLF line ends and two sections. Receiver 1 reads only [ARK11_1], and kanal_0
    // there is ignored because channel 0 is never imported.
    std::ofstream(cfg) << "[ARK11_1]\r\n"
                          "kanal_0=999000\r\n"
                          "kanal_1=345500\r\n"
                          "kanal_3=1340000\r\n"
                          "kanal_4=345999\r\n"
                          "kanal_5=-2\r\n"
                          "kanal_6=280000\r\n"
                          "kanal_9=12345678\r\n"  // read as its first 7 characters
                          "[ARK11_2]\r\n"
                          "kanal_1=1000000\r\n";
    Ark11Receiver rx;
    for (int k = 0; k < ARK11_CHANNELS; ++k) {
        rx.channel_band[k] = 4;
        rx.channel_fine_hz[k] = 4000;
    }
    ark11_import_channels(cfg.c_str(), 1, rx);
    // Channels 0, 2, 7 and 8 have no key that counts, and channel 5 has -2, so all five keep
    // 4/4000. Channel 9's value is read as "1234567", which rounds to 1234500, lies in band 7 from
    // 1180000, and so gives fine 54500. Channel 6's 280000 starts band 1 at fine 0.
    const int32_t expected_band[10] = {4, 1, 4, 7, 1, 4, 1, 4, 4, 7};
    const int32_t expected_fine[10] = {4000, 65500, 4000, 160000, 65500, 4000, 0, 4000, 4000, 54500};
    for (int k = 0; k < ARK11_CHANNELS; ++k) {
        EXPECT_EQ(rx.channel_band[k], expected_band[k]) << k;
        EXPECT_EQ(rx.channel_fine_hz[k], expected_fine[k]) << k;
    }

    // Receiver 2 sees only its own section: 1000000 on channel 1 gives band 5 and fine 120000.
    // Channel 2 keeps the default 0 of a fresh record.
    Ark11Receiver second;
    ark11_import_channels(cfg.c_str(), 2, second);
    EXPECT_EQ(second.channel_band[1], 5);
    EXPECT_EQ(second.channel_fine_hz[1], 120000);
    EXPECT_EQ(second.channel_band[2], 0);
}

TEST(Import, MissingFileChangesNothing) {
    TempDir dir;
    Ark11Receiver rx;
    rx.channel_band[3] = 6;
    ark11_import_channels(dir.file("ark11.cfg").c_str(), 1, rx);
    ark11_import_channels("", 1, rx);
    EXPECT_EQ(rx.channel_band[3], 6);
    // Fine value 0 is what a fresh record holds, so it shows that neither the missing file nor the
    // empty path wrote anything.
    EXPECT_EQ(rx.channel_fine_hz[3], 0);
}

TEST(Import, ShippedSampleImportsEveryPresetInRange) {
    // VK_SOURCE_DIR has to come from the build, since nothing in this file defines it.
    const std::string cfg = std::string(VK_SOURCE_DIR) + "/radiocompass/ark11.cfg";
    for (int receiver = 1; receiver <= 2; ++receiver) {
        Ark11Receiver rx;
        for (int k = 0; k < ARK11_CHANNELS; ++k) rx.channel_band[k] = -1;  // marks "not imported"
        ark11_import_channels(cfg.c_str(), receiver, rx);
        EXPECT_EQ(rx.channel_band[0], -1);
        int imported = 0;
        for (int k = 1; k < ARK11_CHANNELS; ++k) {
            if (rx.channel_band[k] == -1) continue;
            ++imported;
            EXPECT_GE(rx.channel_band[k], 0);
            EXPECT_LE(rx.channel_band[k], 7);
            EXPECT_GE(rx.channel_fine_hz[k], 0);
            EXPECT_LE(rx.channel_fine_hz[k], 160000);
            EXPECT_EQ(rx.channel_fine_hz[k] % 500, 0);
        }
        // At least eight of the nine kanal channels must import for each receiver, each one in
        // range and on the 500 Hz grid.
        EXPECT_GE(imported, 8) << receiver;
    }
}

}  // namespace
