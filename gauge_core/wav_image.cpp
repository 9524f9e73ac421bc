/*
 * Parses a WAV image held in memory by walking its RIFF chunk headers from offset 12 and keeping
 * the first "fmt " and the first "data" chunk it meets. Every position is a 64-bit sum, and every
 * read is bounded by whichever comes first: the end the RIFF size claims or the end of the buffer.
 * load_wav_file reads the whole file into a vector the caller owns and hands that vector to
 * parse_wav, so the returned data pointer is valid only while that vector stays unchanged.
 */
#include "gauge_core/wav_image.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::size_t RIFF_HEADER_SIZE = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t CHUNK_HEADER_SIZE = 8;  // id, size
constexpr uint32_t MIN_FORMAT_SIZE = 14;      // format tag .. block align
constexpr uint32_t FULL_FORMAT_SIZE = 16;     // with bits per sample

uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool tag_is(const uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

// size is the byte count the caller checked the image holds, at most 16; with 14 or 15 bytes,
// bits_per_sample keeps the 0 from value-initialisation.
SOUND_FORMAT read_format(const uint8_t* p, uint32_t size) {
    SOUND_FORMAT f{};
    f.format_tag = le16(p);
    f.channels = le16(p + 2);
    f.samples_per_sec = le32(p + 4);
    f.avg_bytes_per_sec = le32(p + 8);
    f.block_align = le16(p + 12);
    if (size >= FULL_FORMAT_SIZE) f.bits_per_sample = le16(p + 14);
    return f;
}

}  // namespace

bool parse_wav(const uint8_t* image, std::size_t size, WavImage* out) {
    if (image == nullptr || size < RIFF_HEADER_SIZE) return false;
    if (!tag_is(image, "RIFF") || !tag_is(image + 8, "WAVE")) return false;
    // All positions in 64 bits: chunk sizes near 4 GiB must not wrap around.
    const uint64_t claimed_end = 8 + static_cast<uint64_t>(le32(image + 4));
    // Clipping to the buffer makes a RIFF size that claims past the file, up to 8 + 0xFFFFFFFF,
    // harmless.
    const uint64_t end = claimed_end < size ? claimed_end : size;

    bool have_format = false;
    bool have_data = false;
    uint64_t pos = RIFF_HEADER_SIZE;
    // The walk stops once both chunks are found, so later chunks are never looked at, however
    // damaged.
    while (pos + CHUNK_HEADER_SIZE <= end && !(have_format && have_data)) {
        const uint8_t* chunk = image + pos;
        const uint32_t chunk_size = le32(chunk + 4);
        const uint64_t body = pos + CHUNK_HEADER_SIZE;
        // The loop condition gives body <= end, so this difference cannot wrap.
        const uint64_t inside = end - body;  // bytes of the body the image really holds
        if (!have_format && tag_is(chunk, "fmt ")) {
            if (chunk_size < MIN_FORMAT_SIZE) return false;
            // Bytes past 16, such as the extension of an 18- or 40-byte format, are never read;
            // the step below skips them by the chunk's own size.
            const uint32_t wanted = chunk_size < FULL_FORMAT_SIZE ? chunk_size : FULL_FORMAT_SIZE;
            if (inside < wanted) return false;
            out->format = read_format(image + body, wanted);
            have_format = true;
        } else if (!have_data && tag_is(chunk, "data")) {
            out->data = image + body;
            // A data chunk claiming 100000 bytes with only 8 present gives 8; the result is at
            // most chunk_size, so it fits in 32 bits.
            out->data_size = static_cast<uint32_t>(chunk_size < inside ? chunk_size : inside);
            have_data = true;
        }
        // Odd sizes take one padding byte; 0xFFFFFFFF + 1 lands beyond 4 GiB here instead of
        // wrapping to 0.
        pos = body + chunk_size + (chunk_size & 1u);
    }
    return have_format && have_data;
}

bool load_wav_file(const char* path, std::vector<uint8_t>& image, WavImage* out) {
    image.clear();
    if (path == nullptr || out == nullptr) return false;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t block[16384];
    std::size_t n;
    bool too_big = false;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        // The bound is checked before appending, so image never grows past WAV_FILE_MAX_BYTES.
        if (image.size() + n > WAV_FILE_MAX_BYTES) {
            too_big = true;
            break;
        }
        image.insert(image.end(), block, block + n);
    }
    std::fclose(f);
    // Both the size refusal and a parse failure leave image empty.
    if (too_big || !parse_wav(image.data(), image.size(), out)) {
        image.clear();
        return false;
    }
    return true;
}
