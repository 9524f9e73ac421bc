// The WAV reader every sound-playing module shares: the RIFF chunk walker on
// images built byte by byte, and the file loader with its size bound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gauge_core/wav_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian, as RIFF stores its sizes: 0x12345678 is pushed as 78 56 34 12.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Exactly four characters and no terminator, so every tag takes four bytes.
void put_tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// The claimed size may differ from the body's real length, which is how the cases make chunks lie;
// no padding byte is added after an odd body.
Bytes chunk(const char* id, uint32_t claimed_size, Bytes body) {
    Bytes b;
    put_tag(b, id);
    put32(b, claimed_size);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}
Bytes chunk(const char* id, Bytes body) { return chunk(id, static_cast<uint32_t>(body.size()), body); }

// PCM, 2 channels, 22050 Hz, 88200 bytes/s, block 4, 16 bits: 16 bytes.
Bytes format16() { return {1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 1, 0, 4, 0, 16, 0}; }

// The RIFF size counts "WAVE" and every chunk; size_correction shifts it, so the header can claim
// an end before or past the bytes really written.
Bytes riff(std::vector<Bytes> chunks, int size_correction = 0) {
    Bytes body;
    put_tag(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    put_tag(b, "RIFF");
    put32(b, static_cast<uint32_t>(static_cast<int64_t>(body.size()) + size_correction));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Eight bytes, so after a 16-byte format the data starts at 12 + 8 + 16 + 8 = 44 and the image
// ends at 52.
const Bytes samples = {10, 11, 12, 13, 14, 15, 16, 17};

struct WavCase {
    const char* what;
    Bytes image;
    bool ok;
    uint32_t data_size;     // when ok
    uint32_t data_offset;   // when ok
    uint16_t bits;          // when ok
};

TEST(WavChunkWalker, AcceptsOnlyWhatTheImageReallyHolds) {
    Bytes fmt14 = format16();
    // Cuts off bits per sample, leaving the 14 bytes the parser needs at least; bits then read 0.
    fmt14.resize(14);
    Bytes fmt13 = format16();
    // One byte under the minimum, so the parser refuses it.
    fmt13.resize(13);
    Bytes fmt15 = format16();
    // Used under a chunk claiming 16 bytes, so the image ends one byte inside the format.
    fmt15.resize(15);
    // The extended formats: an 18-byte one with an empty extension, a 40-byte one
    // with its 22 extension bytes. The walker steps over each by its own size.
    Bytes fmt18 = format16();
    fmt18.insert(fmt18.end(), {0, 0});
    Bytes fmt40 = format16();
    fmt40.insert(fmt40.end(), {22, 0});
    // Bits per sample stays within the first 16 bytes, so it still reads 16.
    fmt40.resize(40, 0x5A);
    Bytes odd_junk = chunk("LIST", {1, 2, 3});
    // Three bytes plus the pad make the LIST chunk 12 bytes long: data then starts at 12 + 12 + 24
    // + 8 = 56.
    odd_junk.push_back(0);  // padding to even
    // Traced offsets: a 14-byte format puts data at 42, a 40-byte one at 68, data first at 20. A
    // JUNK chunk claiming 0xFFFFFFF8 moves the walk to 20 + 0xFFFFFFF8 = 2^32 + 12, which a 32-bit
    // sum would wrap back to offset 12. A RIFF size 16 short ends the walk at 36, right after the
    // format, before any data header; 4 short leaves 4 data bytes. Eleven bytes fall under the
    // 12-byte header, and a 5-byte trailing header cannot be read.
    const WavCase cases[] = {
        {"plain", riff({chunk("fmt ", format16()), chunk("data", samples)}), true, 8, 44, 16},
        {"14-byte format", riff({chunk("fmt ", fmt14), chunk("data", samples)}), true, 8, 42, 0},
        {"18-byte format", riff({chunk("fmt ", fmt18), chunk("data", samples)}), true, 8, 46, 16},
        {"40-byte format", riff({chunk("fmt ", fmt40), chunk("data", samples)}), true, 8, 68, 16},
        {"13-byte format", riff({chunk("fmt ", fmt13), chunk("data", samples)}), false, 0, 0, 0},
        {"odd chunk is padded", riff({odd_junk, chunk("fmt ", format16()), chunk("data", samples)}), true, 8, 56, 16},
        {"data before format", riff({chunk("data", samples), chunk("fmt ", format16())}), true, 8, 20, 16},
        {"first data counts", riff({chunk("fmt ", format16()), chunk("data", samples), chunk("data", {1, 2})}), true, 8, 44, 16},
        {"no data", riff({chunk("fmt ", format16())}), false, 0, 0, 0},
        {"no format", riff({chunk("data", samples)}), false, 0, 0, 0},
        {"data claims more than the file", riff({chunk("fmt ", format16()), chunk("data", 100000, samples)}), true, 8, 44, 16},
        {"data claims 4 GiB", riff({chunk("fmt ", format16()), chunk("data", 0xFFFFFFFFu, samples)}), true, 8, 44, 16},
        {"junk claims 4 GiB", riff({chunk("JUNK", 0xFFFFFFFFu, {}), chunk("fmt ", format16()), chunk("data", samples)}), false, 0, 0, 0},
        {"junk claims 4 GiB - 8", riff({chunk("JUNK", 0xFFFFFFF8u, {}), chunk("fmt ", format16()), chunk("data", samples)}), false, 0, 0, 0},
        {"format cut by the file end", riff({chunk("data", samples), chunk("fmt ", 16, fmt15)}), false, 0, 0, 0},
        {"RIFF size ends before data", riff({chunk("fmt ", format16()), chunk("data", samples)}, -16), false, 0, 0, 0},
        {"RIFF size ends inside data", riff({chunk("fmt ", format16()), chunk("data", samples)}, -4), true, 4, 44, 16},
        {"RIFF size beyond the file", riff({chunk("fmt ", format16()), chunk("data", samples)}, 1000), true, 8, 44, 16},
        {"RIFF size 4 GiB", [] { Bytes b = riff({chunk("fmt ", format16()), chunk("data", samples)}); b[4] = b[5] = b[6] = b[7] = 0xFF; return b; }(), true, 8, 44, 16},
        {"not RIFF", [] { Bytes b = riff({chunk("fmt ", format16()), chunk("data", samples)}); b[0] = 'X'; return b; }(), false, 0, 0, 0},
        {"not WAVE", [] { Bytes b = riff({chunk("fmt ", format16()), chunk("data", samples)}); b[11] = 'X'; return b; }(), false, 0, 0, 0},
        {"header only", riff({}), false, 0, 0, 0},
        {"eleven bytes", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}, false, 0, 0, 0},
        {"chunk header cut", [] { Bytes b = riff({chunk("fmt ", format16())}); b.insert(b.end(), {'d', 'a', 't', 'a', 8}); return b; }(), false, 0, 0, 0},
        {"empty data", riff({chunk("fmt ", format16()), chunk("data", {})}), true, 0, 44, 16},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.what);
        // a copy of exactly the image's size, so that ASan sees any read beyond it
        std::vector<uint8_t> image(c.image);
        WavImage wav{};
        // ASSERT ends the whole test at the first case whose verdict differs; SCOPED_TRACE names
        // that case.
        ASSERT_EQ(parse_wav(image.data(), image.size(), &wav), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(wav.data_size, c.data_size);
        EXPECT_EQ(wav.data - image.data(), static_cast<std::ptrdiff_t>(c.data_offset));
        // The reported data must lie wholly inside the image, however large the chunk claims to
        // be.
        EXPECT_LE(static_cast<std::size_t>(wav.data - image.data()) + wav.data_size, image.size());
        // Each accepted case uses format16 or a cut or extended copy of it, so only bits per
        // sample varies.
        EXPECT_EQ(wav.format.format_tag, 1);
        EXPECT_EQ(wav.format.channels, 2);
        EXPECT_EQ(wav.format.samples_per_sec, 22050u);
        EXPECT_EQ(wav.format.avg_bytes_per_sec, 88200u);
        EXPECT_EQ(wav.format.block_align, 4);
        EXPECT_EQ(wav.format.bits_per_sample, c.bits);
    }
    WavImage wav{};
    // A null image with size 0 is refused by the size check before any byte is read.
    EXPECT_FALSE(parse_wav(nullptr, 0, &wav));
}

// A file in the test's temporary folder, removed with it.
struct TempFile {
    std::string path;
    explicit TempFile(const Bytes& bytes) {
        char name[] = "/tmp/vk_wav_XXXXXX";
        // mkstemp replaces the X's in place; when it fails, path keeps the template, nothing is
        // written, and the destructor's remove finds no file.
        const int fd = mkstemp(name);
        path = name;
        if (fd >= 0) {
            EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            close(fd);
        }
    }
    ~TempFile() { std::remove(path.c_str()); }
};

TEST(WavFileLoader, KeepsTheWholeFileAndPointsIntoIt) {
    const TempFile file(riff({chunk("fmt ", format16()), chunk("data", samples)}));
    std::vector<uint8_t> image;
    WavImage wav{};
    ASSERT_TRUE(load_wav_file(file.path.c_str(), image, &wav));
    // 52 = 44 header bytes + 8 samples: the whole file is kept, not just its data.
    EXPECT_EQ(image.size(), 52u);
    // wav.data points into image, so it stays valid only while the vector is left unchanged.
    EXPECT_EQ(wav.data, image.data() + 44);
    EXPECT_EQ(Bytes(wav.data, wav.data + wav.data_size), samples);
}

TEST(WavFileLoader, RefusesMissingMalformedAndOversizedFiles) {
    // Starts non-empty to show that the loader clears it even when the file cannot be opened.
    std::vector<uint8_t> image{1, 2, 3};
    WavImage wav{};
    EXPECT_FALSE(load_wav_file("/nonexistent/vk42/horn.wav", image, &wav));
    EXPECT_TRUE(image.empty());
    EXPECT_FALSE(load_wav_file(nullptr, image, &wav));

    const TempFile junk(Bytes(100, 'x'));
    EXPECT_FALSE(load_wav_file(junk.path.c_str(), image, &wav));
    EXPECT_TRUE(image.empty()) << "a refused file leaves nothing behind";

    // A valid header over a data chunk that makes the file one byte too large
    // (the file is extended with a hole, so the test writes only the header).
    const TempFile oversized(riff({chunk("fmt ", format16()), chunk("data", WAV_FILE_MAX_BYTES - 44 + 1, {})}));
    // The loader reads 4096 full 16384-byte blocks, exactly 64 MiB, and then a 1-byte block that
    // crosses the bound.
    ASSERT_EQ(truncate(oversized.path.c_str(), static_cast<off_t>(WAV_FILE_MAX_BYTES + 1)), 0);
    EXPECT_FALSE(load_wav_file(oversized.path.c_str(), image, &wav));
    EXPECT_TRUE(image.empty());
}

}  // namespace
