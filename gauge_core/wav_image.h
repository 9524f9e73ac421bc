// Reading a WAV image (RIFF "WAVE" with a "fmt " and a "data" chunk) held in
// memory. The walker reads only inside the image, whatever sizes the RIFF header
// and the chunks claim: a damaged or cut file gives either a clean refusal or the
// part of its data that is really there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gauge_core/host_interface.h"

struct WavImage {
    SOUND_FORMAT format;     // the "fmt " chunk; fields beyond a 14-byte chunk are 0
    const uint8_t* data;     // inside the image
    uint32_t data_size;      // cut to what the image holds
};

// The image must start with "RIFF", carry "WAVE" at offset 8 and hold a "fmt "
// chunk of at least 14 bytes and a "data" chunk. Chunks are walked from offset 12,
// each step its size rounded up to even plus 8, up to the end the RIFF size gives
// (or the end of the image when that comes first). The first "fmt " and the first
// "data" chunk count. Returns false, leaving `out` unspecified, when the checks fail.
bool parse_wav(const uint8_t* image, std::size_t size, WavImage* out);

// Larger files are not sounds a gauge plays; refusing them keeps a stray file
// from taking the host's memory.
constexpr std::size_t WAV_FILE_MAX_BYTES = 64u << 20;

// Reads the whole file at `path` into `image` and parses it. False, with `image`
// empty, when the file cannot be read, is larger than WAV_FILE_MAX_BYTES or is no
// WAV image; `out->data` points into `image`.
bool load_wav_file(const char* path, std::vector<uint8_t>& image, WavImage* out);
