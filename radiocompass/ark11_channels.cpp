/*
 * Converts the two ARK-11 receivers' channel memories to and from the 160-byte ark11.dat image,
 * and imports preset frequencies from ark11.cfg. Decoding reads little-endian words at the offsets
 * given by array_offset and limits each into tunable range. Loading feeds one whole-file read into
 * the decoder. Saving encodes the memories, writes a temporary file beside the target, syncs it
 * and renames it over the target. Importing reads each kanal key through profile::get_string,
 * parses it with the locale-independent number reader and converts it to a band and fine offset on
 * the 0.5 kHz grid.
 */
#include "radiocompass/ark11_channels.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gauge_core/profile.h"

namespace {

// ---------------------------------------------------------------- ark11.dat

constexpr int VALUES_PER_ARRAY = ARK11_CHANNELS;

int32_t read_le32(const uint8_t* p) {
    // Bytes are assembled low first in unsigned arithmetic, and the cast back to int32_t restores
    // the sign: bytes FF FF FF FF read as -1, so a damaged file's negative values reach limit as
    // negatives.
    const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(u);
}

void write_le32(uint8_t* p, int32_t value) {
    // Splitting the unsigned bit pattern stores negative values as their two's-complement bytes,
    // the exact inverse of read_le32.
    const uint32_t u = static_cast<uint32_t>(value);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
}

int32_t limit(int32_t value, int32_t low, int32_t high) { return value < low ? low : value > high ? high : value; }

// Byte offset of array `which` (0 band, 1 fine) of receiver r.
constexpr std::size_t array_offset(int r, int which) {
    // Each array is ten 4-byte words, so receiver 1's fine array (r 1, which 1) starts at
    // (2+1)*10*4 = 120.
    return static_cast<std::size_t>((r * 2 + which) * VALUES_PER_ARRAY * 4);
}

bool write_all(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        // An interrupted write is retried, and a short write advances to write the rest. A zero
        // return counts as failure so the loop cannot spin.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// ---------------------------------------------------------------- ark11.cfg

// The value buffer of the set's reader holds 7 characters; longer values are cut.
constexpr uint32_t KANAL_BUFFER = 8;
// The import's default for a missing key, and the value that leaves a channel as it is.
constexpr int32_t KEEP_CHANNEL = -2;

}  // namespace

void ark11_decode_memory(const uint8_t* data, std::size_t size, Ark11Receiver receivers[2]) {
    // The image starts zeroed, so bytes that a short or null input lacks decode as 0, and at most
    // 160 bytes are copied whatever size says.
    uint8_t image[ARK11_DAT_SIZE] = {};
    if (data != nullptr) std::memcpy(image, data, size < ARK11_DAT_SIZE ? size : ARK11_DAT_SIZE);
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < ARK11_CHANNELS; ++k) {
            const int32_t band = read_le32(image + array_offset(r, 0) + 4 * k);
            const int32_t fine = read_le32(image + array_offset(r, 1) + 4 * k);
            // Limiting here keeps every channel tunable after any file; encode writes the record's
            // values unchanged.
            receivers[r].channel_band[k] = limit(band, 0, ARK11_BANDS - 1);
            receivers[r].channel_fine_hz[k] = limit(fine, 0, ARK11_FINE_MAX_HZ);
        }
    }
}

void ark11_encode_memory(const Ark11Receiver receivers[2], uint8_t out[ARK11_DAT_SIZE]) {
    for (int r = 0; r < 2; ++r) {
        for (int k = 0; k < ARK11_CHANNELS; ++k) {
            write_le32(out + array_offset(r, 0) + 4 * k, receivers[r].channel_band[k]);
            write_le32(out + array_offset(r, 1) + 4 * k, receivers[r].channel_fine_hz[k]);
        }
    }
}

bool ark11_load_memory(const char* path, Ark11Receiver receivers[2]) {
    if (path == nullptr || path[0] == '\0') return false;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t image[ARK11_DAT_SIZE] = {};
    // A short read is not an error: an empty file decodes to all-zero memories and still returns
    // true.
    const std::size_t got = std::fread(image, 1, sizeof image, f);
    const bool failed = std::ferror(f) != 0;  // unreadable (a folder, an I/O error): keep the memory
    std::fclose(f);
    if (failed) return false;
    ark11_decode_memory(image, got, receivers);
    return true;
}

bool ark11_save_memory(const char* path, const Ark11Receiver receivers[2]) {
    if (path == nullptr || path[0] == '\0') return false;
    uint8_t image[ARK11_DAT_SIZE];
    ark11_encode_memory(receivers, image);

    // Through a symbolic link the linked file is the one that changes.
    char target[PATH_MAX];
    const char* final_path = path;
    // realpath fails for a path that does not exist yet, and a resolved name too long for target
    // is dropped; in both cases the file is written at the given path itself.
    if (char* resolved = ::realpath(path, nullptr)) {
        const std::size_t n = std::strlen(resolved);
        if (n < sizeof target) {
            std::memcpy(target, resolved, n + 1);
            final_path = target;
        }
        std::free(resolved);
    }

    // A file nobody may write is the crew's way of freezing the memory.
    struct stat old_stat {};
    const bool replacing = ::stat(final_path, &old_stat) == 0;
    // An existing directory or other non-regular file also returns false before any temporary file
    // is made.
    if (replacing && (!S_ISREG(old_stat.st_mode) || (old_stat.st_mode & 0222) == 0)) return false;

    char temp[PATH_MAX];
    // The temporary file sits in the target's own directory, so the final rename stays within one
    // file system and replaces the target in one step.
    const int len = std::snprintf(temp, sizeof temp, "%s.XXXXXX", final_path);
    if (len < 0 || static_cast<std::size_t>(len) >= sizeof temp) return false;
    const int fd = ::mkstemp(temp);
    if (fd < 0) return false;

    // A new file gets the permissions a plain create would give; a replaced one keeps its own.
    if (replacing) {
        ::fchmod(fd, old_stat.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and restored at once; 0666 less
        // the mask is what a plain create would give.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    // fsync comes before the rename so the new contents are on disk before the name points at
    // them; a failing close also counts as failure.
    bool ok = write_all(fd, image, sizeof image) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp, final_path) == 0) return true;
    ::unlink(temp);
    return false;
}

// ---------------------------------------------------------------- ark11.cfg

double ark11_parse_number(const char* text) {
    if (text == nullptr) return 0.0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';

    // Up to 19 significant digits exactly; further digits only scale.
    uint64_t mantissa = 0;
    int digits = 0;
    long exponent = 0;
    bool any_digit = false;
    // Leading zeros leave mantissa at 0 and so do not count toward the 19 digits, which keep
    // mantissa below 10^19 and within uint64_t.
    for (; *p >= '0' && *p <= '9'; ++p) {
        any_digit = true;
        if (digits < 19) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            if (mantissa != 0) ++digits;
        } else {
            // An integer digit past the 19th is dropped but still multiplies the value by ten:
            // twenty-one digits give a 19-digit mantissa and exponent 2.
            ++exponent;
        }
    }
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p) {
            any_digit = true;
            // Fraction digits past the 19th are dropped entirely; each kept one moves the point
            // left, so "0.005" gives mantissa 5 and exponent -3.
            if (digits < 19) {
                mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
                if (mantissa != 0) ++digits;
                --exponent;
            }
        }
    }
    // With no digit before or after a point, as in "abc" or ".", the result is 0 and no exponent
    // is looked at.
    if (!any_digit) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool exp_negative = false;
        if (*q == '+' || *q == '-') exp_negative = *q++ == '-';
        // An 'e' with no digits after it and its sign is not part of the number, so "5e" reads 5.
        if (*q >= '0' && *q <= '9') {
            long e = 0;
            for (; *q >= '0' && *q <= '9'; ++q) {
                // Once e passes 100000 further exponent digits are read but ignored, so e cannot
                // overflow; such exponents end in the HUGE_VAL or zero cases below.
                if (e < 100000) e = e * 10 + (*q - '0');
            }
            exponent += exp_negative ? -e : e;
        }
    }

    double value = static_cast<double>(mantissa);
    if (mantissa == 0) {
        value = 0.0;
    } else if (exponent >= 0 && exponent <= 22) {
        value *= std::pow(10.0, static_cast<double>(exponent));  // exact powers of ten
    } else if (exponent < 0 && exponent >= -22) {
        value /= std::pow(10.0, static_cast<double>(-exponent));  // correctly rounded for short numbers
    } else if (exponent > 400) {
        value = HUGE_VAL;
    } else if (exponent < -400) {
        value = 0.0;
    } else {
        value *= std::pow(10.0, static_cast<double>(exponent));
    }
    return negative ? -value : value;
}

bool ark11_channel_from_text(const char* text, int32_t* band, int32_t* fine_hz) {
    const double number = ark11_parse_number(text);
    // Limits applied before the conversion so that no value is out of the integer's reach.
    double whole = std::trunc(number);
    // Written as a negated comparison so that NaN also goes to the low limit.
    if (!(whole > -1.0e9)) whole = -1.0e9;
    if (whole > 1.0e9) whole = 1.0e9;
    int32_t v = static_cast<int32_t>(whole);
    if (v == KEEP_CHANNEL) return false;
    v = limit(v, ARK11_LOWEST_HZ, ARK11_HIGHEST_HZ);
    const int32_t r = v % 1000;
    // This brings the value down to the 0.5 kHz grid: 345700 leaves remainder 700 and becomes
    // 345500, while 345200 becomes 345000.
    v = r < 500 ? v - r : v - r + 500;
    // 345500 lies between the edges 280000 and 420000, so the band is 1 and fine_hz is 65500.
    const int k = ark11_band_of(v);
    *band = k;
    *fine_hz = v - ark11_band_edges_hz[k];
    return true;
}

void ark11_import_channels(const char* cfg_path, int receiver_number, Ark11Receiver& rx) {
    if (cfg_path == nullptr || cfg_path[0] == '\0') return;
    char section[16];
    std::snprintf(section, sizeof section, "ARK11_%d", receiver_number);
    // Starting at 1 means channel 0, the direct channel, is never imported.
    for (int n = 1; n < ARK11_CHANNELS; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "%s%d", "kanal_", n);
        char value[KANAL_BUFFER];
        // A missing key yields the default "-2", which channel_from_text turns into false, so the
        // channel stays unchanged.
        profile::get_string(section, key, "-2", value, sizeof value, cfg_path);
        int32_t band = 0;
        int32_t fine = 0;
        if (ark11_channel_from_text(value, &band, &fine)) {
            rx.channel_band[n] = band;
            rx.channel_fine_hz[n] = fine;
        }
    }
}
