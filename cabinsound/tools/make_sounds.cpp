// Makes the sounds the package ships. Set "cabin" (the default): cabinsound's
// three marker-beacon tones (loops) and the three parts of the propeller-reverse
// sound. Set "warnings": the main panel's gear horn and 400 Hz warning tone
// (loops). All are 22050 Hz, 16-bit mono PCM, generated from fixed formulas so
// that every build makes identical files.
//
//   cabinsound_make_sounds OUTPUT_FOLDER [cabin|warnings]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1 .. 1

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
void tag(std::vector<uint8_t>& out, const char* t) { out.insert(out.end(), t, t + 4); }

bool write_wav(const std::string& path, const Samples& samples) {
    const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    put32(out, 36 + data_size);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);          // PCM
    put16(out, 1);          // mono
    put32(out, RATE);
    put32(out, RATE * 2);   // bytes per second
    put16(out, 2);          // block align
    put16(out, 16);         // bits per sample
    tag(out, "data");
    put32(out, data_size);
    for (double s : samples) {
        double clipped = s > 1 ? 1 : s < -1 ? -1 : s;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767))));
    }
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    ok = std::fclose(f) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

int samples_of(double seconds) { return static_cast<int>(std::lround(seconds * RATE)); }

// A tone burst with 5 ms ramps, so the keying does not click.
void tone(Samples& out, double hz, double seconds, double level) {
    const int n = samples_of(seconds);
    const int ramp = samples_of(0.005);
    for (int i = 0; i < n; ++i) {
        double envelope = 1.0;
        if (i < ramp) envelope = static_cast<double>(i) / ramp;
        if (n - 1 - i < ramp) envelope = static_cast<double>(n - 1 - i) / ramp;
        out.push_back(level * envelope * std::sin(2 * PI * hz * i / RATE));
    }
}

void silence(Samples& out, double seconds) { out.insert(out.end(), samples_of(seconds), 0.0); }

// Outer marker: 400 Hz, two dashes a second.
Samples outer_marker() {
    Samples s;
    for (int i = 0; i < 2; ++i) {
        tone(s, 400, 0.375, 0.5);
        silence(s, 0.125);
    }
    return s;
}

// Middle marker: 1300 Hz, alternating dot and dash, 95 pairs a minute.
Samples middle_marker() {
    const double unit = 60.0 / 95 / 6;  // dot, gap, dash (3), gap
    Samples s;
    tone(s, 1300, unit, 0.5);
    silence(s, unit);
    tone(s, 1300, 3 * unit, 0.5);
    silence(s, unit);
    return s;
}

// Inner marker: 3000 Hz, six dots a second.
Samples inner_marker() {
    Samples s;
    for (int i = 0; i < 6; ++i) {
        tone(s, 3000, 1.0 / 12, 0.5);
        silence(s, 1.0 / 12);
    }
    return s;
}

// Low-passed noise from a fixed generator; `circular` makes the block repeat
// seamlessly by letting the filter run once round the block before keeping it.
Samples rumble(int n, bool circular, uint32_t seed) {
    std::vector<double> white(static_cast<std::size_t>(n));
    uint32_t x = seed;
    for (double& w : white) {
        x = x * 1664525u + 1013904223u;
        w = static_cast<double>(x >> 8) / (1u << 24) * 2 - 1;
    }
    Samples out(white.size());
    double y = 0;
    const double a = 0.06;
    for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
        for (int i = 0; i < n; ++i) {
            y += a * (white[static_cast<std::size_t>(i)] - y);
            out[static_cast<std::size_t>(i)] = y;
        }
    }
    return out;
}

constexpr double BLADE_HZ = 72;  // blade passing at reverse rpm

// Blade buzz whose pitch and level follow the given curves over `seconds`.
template <typename Pitch, typename Level>
Samples propeller(double seconds, Pitch pitch, Level level, bool circular, uint32_t seed) {
    const int n = samples_of(seconds);
    Samples noise = rumble(n, circular, seed);
    Samples s;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        phase += 2 * PI * pitch(t) / RATE;
        double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
        s.push_back(level(t) * (0.3 * buzz + 1.5 * noise[static_cast<std::size_t>(i)]));
    }
    return s;
}

// Warning tone: a steady 400 Hz sine; one second holds a whole number of
// periods, so the loop has no seam.
Samples warning_tone() {
    Samples s;
    const int n = RATE;
    for (int i = 0; i < n; ++i) s.push_back(0.5 * std::sin(2 * PI * 400 * i / RATE));
    return s;
}

// Gear horn: a harsh buzz of two close reeds (370 and 380 Hz, odd harmonics up
// to the seventh), beating ten times a second; whole periods of both in half a
// second again make a seamless loop.
Samples gear_horn() {
    Samples s;
    const int n = RATE / 2;
    for (int i = 0; i < n; ++i) {
        double v = 0;
        for (double reed : {370.0, 380.0}) {
            for (int h = 1; h <= 7; h += 2) v += std::sin(2 * PI * reed * h * i / RATE) / h;
        }
        s.push_back(0.3 * v);
    }
    return s;
}

struct File {
    const char* name;
    Samples samples;
};

template <std::size_t N>
int write_all(const std::string& folder, const File (&files)[N]) {
    for (const File& f : files) {
        std::string path = folder + "/" + f.name;
        if (!write_wav(path, f.samples)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string set = argc == 3 ? argv[2] : "cabin";
    if (argc < 2 || argc > 3 || (set != "cabin" && set != "warnings")) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [cabin|warnings]\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    if (set == "warnings") {
        const File warnings[] = {{"horn.wav", gear_horn()}, {"sound400.wav", warning_tone()}};
        return write_all(folder, warnings);
    }
    // The loop lasts a whole number of blade periods, so it repeats without a seam.
    const double loop_seconds = 144 / BLADE_HZ;
    const File files[] = {
        {"outermk.wav", outer_marker()},
        {"middmk.wav", middle_marker()},
        {"innermk.wav", inner_marker()},
        {"rvr-1.wav", propeller(1.2, [](double t) { return 40 + 32 * t; }, [](double t) { return t < 0.7 ? t / 0.7 : 1.0; },
                                false, 11)},
        {"rvr-2.wav", propeller(loop_seconds, [](double) { return BLADE_HZ; }, [](double) { return 1.0; }, true, 12)},
        {"rvr-3.wav", propeller(1.5, [](double t) { return BLADE_HZ - 37 * t; }, [](double t) { return (1 - t) * (1 - t); },
                                false, 13)},
    };
    return write_all(folder, files);
}
