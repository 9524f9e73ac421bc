/*
 * Reads instruments back from the state the host's element updates leave behind: a needle's angle
 * goes back through its table or a linear scale, a moving image's travel goes back to its declared
 * range, drums combine into a counter, and sliders, sprites and icons report their offset or
 * image. An element of the wrong kind, or one not updated yet, reads NaN (an icon reads -1). Table
 * keeps, for each row that row() created, the worst error, the moment it was seen and every
 * reading beyond tolerance, and then formats them. Row indices come from row(); any other index
 * throws from vector::at.
 */
#include "host/instrument_readback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "host/angles.h"

namespace vkhost::readback {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double PI = 3.14159265358979323846;
// Tables longer than any dial are cut here, as the host cuts them.
constexpr uint32_t MAX_TABLE = 1024;
// A drum standing this close below a digit shows that digit (the counters put
// whole digits on whole positions; the host's sums may miss by rounding).
constexpr double DIGIT_SNAP = 1e-6;

// atan2 with screen y growing downward gives clockwise-positive degrees in -180..180, with 0
// pointing right.
double direction(PIXPOINT pivot, PIXPOINT point) {
    return std::atan2(static_cast<double>(point.y - pivot.y), static_cast<double>(point.x - pivot.x)) * 180.0 / PI;
}

bool is(const ELEMENT_HEADER* e, uint32_t kind) { return e != nullptr && e->element_type == kind; }

// Travel is clamped to 0..1, and a non-finite travel stays NaN so the reading shows as unreadable.
double fraction_of(double f) { return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : NaN; }

}  // namespace

double dial(const ELEMENT_HEADER* e) {
    if (!is(e, ELEMENT_TYPE_NEEDLE) || e->state.updates == 0) return NaN;
    auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(e);
    // Tables are read only up to MAX_TABLE entries, whatever count they declare.
    const uint32_t count = std::min(n->nonlinearity_count, MAX_TABLE);
    if (n->nonlinearity == nullptr || count == 0) return NaN;
    const NONLINEARITY* t = n->nonlinearity;
    // With one entry, the needle can only show that entry's value.
    if (count == 1) return t[0].value;
    // The angles of the points along the dial, unwrapped from the first one.
    std::vector<double> angles(count);
    double previous = direction(e->position, t[0].pt);
    angles[0] = previous;
    for (uint32_t k = 1; k < count; ++k) {
        const double d = direction(e->position, t[k].pt);
        // Each step adds the wrapped change of direction rather than the raw direction. A scale
        // crossing the left side (170 then -170) goes on to 190 instead of jumping back a whole
        // turn.
        angles[k] = angles[k - 1] + wrap180(d - previous);
        previous = d;
    }
    const double a = e->state.angle;
    // The scale may run either way round. rising picks which end is the low clamp and which is the
    // high clamp.
    const bool rising = angles[count - 1] >= angles[0];
    if (rising ? a <= angles[0] : a >= angles[0]) return t[0].value;
    if (rising ? a >= angles[count - 1] : a <= angles[count - 1]) return t[count - 1].value;
    for (uint32_t k = 0; k + 1 < count; ++k) {
        const double lo = std::min(angles[k], angles[k + 1]), hi = std::max(angles[k], angles[k + 1]);
        if (a < lo || a > hi) continue;
        // Two points at the same angle would divide by zero, so the first point's value is taken.
        if (hi == lo) return t[k].value;
        // Linear inside the bracketing pair: angles 0 and 90 with values 0 and 100 read 50 at
        // angle 45.
        return t[k].value + (t[k + 1].value - t[k].value) * (a - angles[k]) / (angles[k + 1] - angles[k]);
    }
    return t[count - 1].value;
}

// A zero turn per unit would divide by zero. LinearDial{0, -90, 1.5} with the needle at -45 reads
// 0 + 45 / 1.5 = 30.
double dial(const ELEMENT_HEADER* e, const LinearDial& scale) {
    if (!is(e, ELEMENT_TYPE_NEEDLE) || e->state.updates == 0 || scale.degrees_per_unit == 0) return NaN;
    return scale.value + (e->state.angle - scale.angle) / scale.degrees_per_unit;
}

// Angle -90 plus 90 reads 0, and a needle at 3 o'clock (angle 0) reads 90.
double bearing(const ELEMENT_HEADER* e, double zero_angle) {
    if (!is(e, ELEMENT_TYPE_NEEDLE) || e->state.updates == 0) return NaN;
    return wrap360(e->state.angle + zero_angle);
}

// shift is the travel fraction along the axis: min_y 0, max_y 1000 and shift_y 0.25 read 250.
double travel_value(const ELEMENT_HEADER* e, Axis axis) {
    if (!is(e, ELEMENT_TYPE_MOVING_IMAGE) || e->state.updates == 0) return NaN;
    auto* m = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e);
    const bool vertical = axis == Axis::Y;
    const double lo = vertical ? m->min_y : m->min_x, hi = vertical ? m->max_y : m->max_x;
    const double f = fraction_of(vertical ? e->state.shift_y : e->state.shift_x);
    return lo + f * (hi - lo);
}

double drum_digit(const ELEMENT_HEADER* e) {
    const double v = travel_value(e);
    if (!std::isfinite(v)) return NaN;
    // 250 reads 2.5 and 1050 reads 0.5. fmod keeps the sign, so -50 gives -0.5, which the next
    // line turns into 9.5.
    const double digit = std::fmod(v / 100.0, 10.0);  // ten digits round the drum
    return digit < 0 ? digit + 10.0 : digit;
}

double counter(std::initializer_list<const ELEMENT_HEADER*> drums, double unit) {
    const std::size_t n = drums.size();
    if (n == 0) return NaN;
    // The first drum weighs unit times 10^(n-1): four drums with unit 0.1 start at 100.
    double sum = 0, place = unit * std::pow(10.0, static_cast<double>(n - 1));
    std::size_t i = 0;
    for (const ELEMENT_HEADER* d : drums) {
        const double digit = drum_digit(d);
        if (!std::isfinite(digit)) return NaN;
        // Upper drums take the whole digit, nudged up by DIGIT_SNAP so 2.9999995 counts as 3. The
        // mod turns a nudged 9.9999995 into 0 rather than 10. Drums reading 1, 2.4 and 3.7 with
        // unit 1 sum to 100 + 20 + 3.7 = 123.7.
        sum += (i + 1 < n ? std::fmod(std::floor(digit + DIGIT_SNAP), 10.0) : digit) * place;
        place /= 10.0;
        ++i;
    }
    return sum;
}

Offset offset(const ELEMENT_HEADER* e) {
    if ((!is(e, ELEMENT_TYPE_SLIDER) && !is(e, ELEMENT_TYPE_SPRITE)) || e->state.updates == 0) return {NaN, NaN};
    return {e->state.shift_x, e->state.shift_y};
}

// There is no update check here, so this returns whatever image the state holds unless the icon is
// hidden.
int icon(const ELEMENT_HEADER* e) {
    if (!is(e, ELEMENT_TYPE_ICON) || (e->image_flags & IMAGE_HIDDEN)) return -1;
    return e->state.image;
}

// A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and its type, which
// must be IHDR. Width and height follow as big-endian words at bytes 16 and 20. A file shorter
// than 24 bytes reads {0, 0}.
Size png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(SIGNATURE, SIGNATURE + 8, h) || !std::equal(h + 12, h + 16, "IHDR")) return {0, 0};
    auto be32 = [&](int at) {
        return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | h[at + 3];
    };
    const uint32_t w = be32(16), ht = be32(20);
    // Zero sides, or sides over 2^20, are refused, so the cast to int cannot overflow.
    if (w == 0 || ht == 0 || w > 1u << 20 || ht > 1u << 20) return {0, 0};
    return {static_cast<int>(w), static_cast<int>(ht)};
}

// ---------------------------------------------------------------- Table

int Table::row(std::string instrument, std::string quantity, std::string unit, double tolerance) {
    rows_.push_back(Row{std::move(instrument), std::move(quantity), std::move(unit), tolerance});
    return static_cast<int>(rows_.size()) - 1;
}

void Table::check(int index, double moment, double shown, double world) {
    Row& r = rows_.at(static_cast<std::size_t>(index));
    // The count is raised first, so the first readable reading always becomes the worst, even with
    // error 0.
    ++r.readings;
    const double error = std::fabs(shown - world);
    const bool readable = std::isfinite(error);
    if (!readable) {
        // Once a row is unreadable, the worst_ fields keep its first unreadable reading and later
        // errors no longer replace them.
        if (!r.unreadable) r.worst_moment = moment, r.worst_shown = shown, r.worst_world = world;
        r.unreadable = true;
    } else if (!r.unreadable && (r.readings == 1 || error > r.worst)) {
        r.worst = error;
        r.worst_moment = moment;
        r.worst_shown = shown;
        r.worst_world = world;
    }
    // With tolerance 5, showing 103 against 100 (error 3) is no miss, while 106 is.
    if (!readable || error > r.tolerance) r.misses.push_back({moment, shown, world});
}

bool Table::passes(int index) const {
    const Row& r = rows_.at(static_cast<std::size_t>(index));
    // A row never checked fails, and an error exactly at tolerance passes.
    return r.readings > 0 && !r.unreadable && r.worst <= r.tolerance;
}

std::string Table::name(int index) const {
    const Row& r = rows_.at(static_cast<std::size_t>(index));
    return r.instrument + " " + r.quantity;
}

std::vector<std::string> Table::failing() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!passes(static_cast<int>(i))) names.push_back(rows_[i].instrument + " " + rows_[i].quantity);
    }
    return names;
}

std::string Table::report() const {
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line, "%-16s %-26s %10s %10s %-6s %9s %10s %10s %5s %s\n", "instrument", "quantity",
                  "worst", "within", "unit", "at t (s)", "shown", "world", "reads", "");
    out << line;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        // NOT READ separates a row that was never checked from one that failed.
        const char* verdict = r.readings == 0 ? "NOT READ" : passes(static_cast<int>(i)) ? "ok" : "FAILS";
        char worst[32];
        std::snprintf(worst, sizeof worst, r.unreadable ? "unread" : "%.3g", r.worst);
        std::snprintf(line, sizeof line, "%-16s %-26s %10s %10.3g %-6s %9.1f %10.5g %10.5g %5d %s\n",
                      r.instrument.c_str(), r.quantity.c_str(), worst, r.tolerance, r.unit.c_str(), r.worst_moment,
                      r.worst_shown, r.worst_world, r.readings, verdict);
        out << line;
    }
    return out.str();
}

std::string Table::misses(int index, int limit) const {
    const Row& r = rows_.at(static_cast<std::size_t>(index));
    std::ostringstream out;
    int shown = 0;
    for (const Miss& m : r.misses) {
        // Past `limit` lines only the remainder is counted: 11 misses with limit 8 print 8 lines,
        // then "... 3 more".
        if (shown++ == limit) {
            out << "  ... " << r.misses.size() - static_cast<std::size_t>(limit) << " more\n";
            break;
        }
        char line[160];
        std::snprintf(line, sizeof line, "  t=%.1f shows %.4g, world %.4g %s\n", m.moment, m.shown, m.world,
                      r.unit.c_str());
        out << line;
    }
    return out.str();
}

}  // namespace vkhost::readback
