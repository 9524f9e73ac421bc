// The face of a gauge as data: the scales engraved on it and the cells of its
// drums and tapes, its title in the crew's language, its legends. A face lives
// next to the gauge that owns it (`<gauge>_face.h` beside `<gauge>.cpp`), and the
// gauge's moving parts take their mappings from the same constants, so a scale
// cannot disagree with its needle:
//
//   // flaps_ind_face.h
//   inline constexpr face::Linear FLAPS_NEEDLE{0, -90, 4.0};      // degrees of flap -> needle angle
//   inline constexpr face::Dial FLAPS_DIALS[] = {face::dial(0x92C2, 0, 30, 10, 5, FLAPS_NEEDLE)};
//   inline constexpr face::Face FLAPS_FACE{"FlapsInd", face::Look::Round, "ЗАКРЫЛКИ", "FLAPS", FLAPS_DIALS};
//   // flaps_ind.cpp: the needle's callback returns FLAPS_NEEDLE.angle_of(degrees)
//
// Plain data only (no drawing library): the module compiles it into its
// callbacks, the artwork generator draws the pictures from it, and the artwork
// tests read the pictures back against it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "gauge_core/gauge_decl.h"

namespace face {

// How a needle without a nonlinearity table turns: its callback returns
// angle_of(value). A needle with a table needs none (degrees_per_unit 0).
struct Linear {
    double value = 0;             // the value at `angle`
    double angle = 0;             // host degrees: 0 at 3 o'clock, clockwise
    double degrees_per_unit = 0;  // negative: the needle turns anticlockwise as the value grows
    constexpr double angle_of(double v) const { return angle + (v - value) * degrees_per_unit; }
    constexpr bool declared() const { return degrees_per_unit != 0; }
};

// A scale engraved about a needle's pivot: a mark every `minor` from `from` to
// `to`, a longer one numbered every `major`. A number reads value / divisor
// (metres on a kilometre scale: divisor 1000). The marks stand where the needle
// points at their values: through the needle's nonlinearity table, or through
// `linear` when it has none. One scale may serve two needles (two engines).
struct Dial {
    uint32_t needle = 0;          // resource id of the needle reading it
    uint32_t second_needle = 0;   // another needle on the same scale, or 0
    double from = 0, to = 0;
    double major = 0, minor = 0;
    Linear linear{};
    double divisor = 1;
    double radius = 1;            // where the marks end: a share of the needle's reach (inner scales < 1)
    const char* unit = nullptr;   // printed inside the scale (UTF-8), or nullptr
    int decimals = 0;             // figures after the point in the numbers
    std::span<const char* const> names{};  // a selector: its positions' names, one per major mark, in place of numbers
};

constexpr Dial dial(uint32_t needle, double from, double to, double major, double minor, Linear linear = {},
                    double divisor = 1, const char* unit = nullptr) {
    Dial d;
    d.needle = needle;
    d.from = from;
    d.to = to;
    d.major = major;
    d.minor = minor;
    d.linear = linear;
    d.divisor = divisor;
    d.unit = unit;
    return d;
}

// The cells of a rolling drum (travelling down its picture) or a tape
// (travelling along): one cell every `step` from `from` to `to`, in the moving
// image's own values (the host moves the picture by the value's place between
// the element's minimum and maximum). A cell reads
//   ((value + offset) / divisor) mod modulo      (modulo 0: no wrap)
// with at least `digits` figures (zero-padded) and `decimals` after the point.
// A tape numbers every `number_every`-th cell and marks the rest.
struct Drum {
    uint32_t picture = 0;         // resource id of the moving image
    double from = 0, to = 0, step = 1;
    double offset = 0, divisor = 1;
    int modulo = 0;
    int digits = 0;
    int decimals = 0;
    int number_every = 1;
};

// The usual rolling digit drum: a digit every hundred of its 0..1000 range.
constexpr Drum digit_drum(uint32_t picture) { return Drum{picture, 0, 1000, 100, 0, 100, 10, 0, 0, 1}; }

// The colour of a lamp's lens under a legend; Usual: the panel's usual colour for
// the instrument (red for warnings, green for the gear, amber for the rest).
enum class Lens : uint32_t { Usual, Amber, Green, Red, White };

// A legend printed on the face (beside a switch, over a lamp, on a button), in
// gauge pixels; UTF-8. A legend riding on a lamp gives the lamp its lens colour.
struct Legend {
    PIXBOX box;
    const char* text;
    Lens lens = Lens::Usual;
};

// How the face is built: a round instrument (dial about the middle), a counter
// (drums behind windows under a title), or a panel (plate with knobs, switches
// and buttons).
enum class Look : uint32_t { Round, Counter, Panel };

struct Face {
    const char* gauge;            // the gauge's name in its module
    Look look = Look::Round;
    const char* title = nullptr;  // in the crew's language (Cyrillic on Soviet instruments), UTF-8
    const char* latin = nullptr;  // the Latin name the crew also uses, or nullptr
    std::span<const Dial> dials{};
    std::span<const Drum> drums{};
    std::span<const Legend> legends{};
};

// The number printed for a value of a scale: value / divisor with `decimals`
// figures after the point; -0 prints as 0. Written here once so the artwork and
// its tests agree on the text.
inline void number_text(double value, double divisor, int decimals, char* out, std::size_t size) {
    double v = value / (divisor != 0 ? divisor : 1);
    if (decimals < 0) decimals = 0;
    if (decimals > 3) decimals = 3;
    double scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
    double r = static_cast<double>(static_cast<long long>(v * scale + (v < 0 ? -0.5 : 0.5))) / scale;
    if (r == 0) r = 0;  // no "-0"
    std::snprintf(out, size, "%.*f", decimals, r);
}

// The text of a drum cell (see Drum).
inline void cell_text(const Drum& d, double value, char* out, std::size_t size) {
    double v = (value + d.offset) / (d.divisor != 0 ? d.divisor : 1);
    if (d.modulo > 0) {
        long long whole = static_cast<long long>(v + (v < 0 ? -0.5e-9 : 0.5e-9));
        double fraction = v - static_cast<double>(whole);
        whole %= d.modulo;
        if (whole < 0) whole += d.modulo;
        v = static_cast<double>(whole) + fraction;
    }
    double scale = d.decimals <= 0 ? 1 : d.decimals == 1 ? 10 : 100;
    v = static_cast<double>(static_cast<long long>(v * scale + (v < 0 ? -0.5 : 0.5))) / scale;
    std::snprintf(out, size, "%0*.*f", d.digits + (d.decimals > 0 ? d.decimals + 1 : 0), d.decimals, v);
}

}  // namespace face
