/*
 * Runs the RSBN set once per panel update: Update reads the crew's settings and power through
 * named variables, has the receiver measure on the tuned channel, derives the deviation of the
 * selected mode, smooths range and radial, and writes the results back. The constructor finds or
 * creates the variable ids, and the first set built in the process fetches the "number" units id,
 * which every later set then shares. Without power the smoothed range, radial and bearing keep
 * their last values. With nothing received they move toward zero, and the lost flags go up.
 */
#include "rsbnstation/rsbn_logic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gauge_core/host_interface.h"
#include "rsbnstation/rsbn_constants.h"
#include "rsbnstation/rsbn_dat.h"
#include "rsbnstation/vector3.h"

namespace {
// Units id of "number"; asked from the host once per process.
bool units_asked = false;
// Stays -1 until the first constructor asks the host. Sets built later reuse the stored id.
int32_t number_units = -1;

// Windows for the approach and overhead lamps: angle off the set radial in radians and metres off
// the set distance, both compared with a strict less-than.
constexpr double approach_angle = 10.1 * rsbn_deg_to_rad;
constexpr double approach_distance = 14100.0;
constexpr double over_angle = 1.1 * rsbn_deg_to_rad;
constexpr double over_distance = 1100.0;
constexpr double cdi_per_metre = 0.018;

// Each update the smoothed range moves a fifth of its gap, at most 5000/9 m (about 555.6 m), and
// is capped at 500 km. The radial moves half its gap.
constexpr double range_gain = 0.2;
constexpr double range_step_limit = 5000.0 / 9.0;  // metres per update
constexpr double range_limit = 500000.0;
constexpr double radial_gain = 0.5;
constexpr double radial_step_limit = 1.3888888888888888 * rsbn_deg_to_rad;
}  // namespace

const std::array<const char*, RsbnLogic::var_count> RsbnLogic::var_names = {
    "RSBN_Channel10", "RSBN_Channel1", "RSBN_Mode", "RSBN_Azimuth", "RSBN_Orbit",
    "RSBN_Course_set", "RSBN_Target_angle", "RSBN_Target_dist", "RSBN power", "PO4500",
    "RSBN_Slant_range", "RSBN_Radial", "RSBN_Bearing", "RSBN_CDI", "RSBN_Azimuth_Is_lost",
    "RSBN_Distance_Is_lost", "RSBN_Approach", "RSBN_Over", "RSBN_Is_on",
};

// Example: 3e9 gives 2147483647, -7.9 gives -7 and NaN gives 0. The bounds are checked before the
// cast because a cast of an out-of-range value is undefined.
int32_t TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

RsbnLogic::RsbnLogic() {
    for (int v = 0; v < var_count; ++v) {
        int32_t id = check_named_variable(var_names[v]);
        // check_named_variable gives -1 for a name not yet known, so each name is created only
        // once and sets built later reuse it.
        ids[v] = id != -1 ? id : register_named_variable(var_names[v]);
    }
    if (!units_asked) {
        units_asked = true;
        number_units = get_units_enum("number");
    }
}

bool RsbnLogic::LoadStations(const std::string& folder) { return ::LoadStations(folder, receiver.Stations()); }

double RsbnLogic::Read(Var v) const { return get_named_variable_typed_value(ids[v], number_units); }

void RsbnLogic::Write(Var v, double value) const { set_named_variable_typed_value(ids[v], value, number_units); }

void RsbnLogic::Update() {
    // Both must hold: PO4500 above zero, and a power switch whose whole part is nonzero (0.7 reads
    // as off).
    bool powered = Read(InPo4500) > 0.0 && TruncateToInt(Read(InPower)) != 0;
    if (!powered) {
        // Switched off, only the deviation and the four lamps are cleared. Smooth is skipped, so
        // the range, radial and bearing outputs publish their last values.
        deviation = 0.0;
        deviationOut = deviation;
        approach = over = distanceLost = azimuthLost = false;
        Publish();
        return;
    }

    mode = TruncateToInt(Read(InMode));
    // Tens and units are summed in 64 bits so huge host values cannot overflow. For example, 4
    // tens and 1 unit make 41, which the receiver then rejects as outside 1..40.
    int64_t tuned = int64_t{TruncateToInt(Read(InChannel1))} + 10 * int64_t{TruncateToInt(Read(InChannel10))};
    channel = static_cast<int32_t>(std::clamp<int64_t>(tuned, std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max()));
    azimuthSet = Read(InAzimuth);
    orbitSet = Read(InOrbit);
    courseSet = Read(InCourseSet);
    targetAngle = Read(InTargetAngle);
    targetDist = Read(InTargetDist);

    receiver.SetChannel(channel);
    if (receiver.Compute()) {
        slantRange = receiver.SlantRange();
        radial = receiver.Radial();
        bearing = receiver.Bearing();
        deviation = Deviation();
        distanceLost = azimuthLost = false;
    } else {
        // With nothing received, Smooth moves the shown range and radial toward zero step by step
        // instead of letting them jump.
        slantRange = radial = bearing = deviation = 0.0;
        approach = over = false;
        distanceLost = azimuthLost = true;
    }
    Smooth();
    deviationOut = deviation;
    Publish();
}

double RsbnLogic::Deviation() {
    // The set radial is compared without bringing the difference into -pi..pi:
    // the approach and overhead lamps stay dark across north (359 against 1 degree).
    double angle_off = std::fabs(azimuthSet - radial);
    double range_off = std::fabs(orbitSet - slantRange);
    approach = angle_off < approach_angle && range_off < approach_distance;
    over = angle_off < over_angle && range_off < over_distance;

    // Mode 1 example: a set radial 0.1 rad above the measured one at 10000 m gives
    // -sin(0.1)*10000, about -998 m, published as a CDI of about -18.
    switch (mode) {
    case 1: return -std::sin(azimuthSet - radial) * slantRange;
    case 2: return std::sin(azimuthSet - radial) * slantRange;
    case 3: return orbitSet - slantRange;
    case 4: return slantRange - orbitSet;
    case 5: {
        // In the beacon's horizontal polar plane: aircraft A, target point T.
        Vector3 a = Vector3::Polar(radial, 0.0, slantRange);
        Vector3 t = Vector3::Polar(targetAngle, 0.0, targetDist);
        Vector3 d = Difference(a, t);
        // The offset between the aircraft and the target point is taken as a length and a
        // direction, then projected across the set course turned by pi. Modes outside 1..5 give no
        // deviation.
        return -std::sin(courseSet + rsbn_pi - d.Az()) * d.Len();
    }
    default: return 0.0;
    }
}

void RsbnLogic::Smooth() {
    bearingOut = bearing;

    // Example: with rangeOut at 0 and a slant range of 10000 m, 0.2*10000 = 2000 is limited to
    // about 555.6 m, so the shown range needs many updates to catch up.
    double range_step = std::clamp(range_gain * (slantRange - rangeOut), -range_step_limit, range_step_limit);
    rangeOut += range_step;
    if (rangeOut > range_limit) rangeOut = range_limit;

    // Half the way each update, at most 1.39 degrees, and across north when that
    // is the short way.
    double diff = radial - radialOut;
    double radial_step = std::clamp(radial_gain * diff, -radial_step_limit, radial_step_limit);
    // Example: radial 0.1 with radialOut 6.2 gives a diff of -6.1. The step is limited to about
    // -0.0242, and subtracting it raises radialOut to about 6.224, moving toward 2*pi and across
    // north.
    if (std::fabs(diff) > rsbn_pi) radialOut -= radial_step;
    else radialOut += radial_step;
    // A step is at most about 0.024 rad, so one turn added or removed brings radialOut back into
    // 0..2*pi. The inner limits only come into play for values that were already far out.
    if (radialOut < 0.0) {
        radialOut += rsbn_two_pi;
        if (radialOut < 0.0) radialOut = 0.0;
    } else if (radialOut > rsbn_two_pi) {
        radialOut -= rsbn_two_pi;
        if (radialOut > rsbn_two_pi) radialOut = rsbn_two_pi;
    }
}

void RsbnLogic::Publish() const {
    Write(OutSlantRange, rangeOut);
    Write(OutRadial, radialOut);
    Write(OutBearing, bearingOut);
    // At 0.018 per metre, a deviation of 998 m shows about 18.
    Write(OutCdi, deviationOut * cdi_per_metre);
    Write(OutApproach, approach ? 1.0 : 0.0);
    Write(OutOver, over ? 1.0 : 0.0);
    Write(OutAzimuthLost, azimuthLost ? 1.0 : 0.0);
    Write(OutDistanceLost, distanceLost ? 1.0 : 0.0);
}
