// The RSBN computer. An RSBN beacon is, for the host, a VOR/DME station received
// on navigation receiver 2; the host reports its bearing and distance in steps.
// The computer turns them into smoothly moving azimuth and range indications
// (step followers that spread each host step over the time the previous one
// took), drives the azimuth and range counters, and computes the steering signal
// of the selected mode: fly a radial to or from the beacon, an arc at a set
// range, a set track through a point given by azimuth and range from the
// beacon, or, when landing, pass the localizer and glide-slope needles of
// receiver 2 through to the KPPM. It also decides the two proximity lamps.
//
// Channels 41..49 of the selector have no beacon frequency: the receiver is not
// re-tuned on them, and the computer treats them as silent (both validities 0),
// so the indications stand still and the warning flags show instead of the
// previous channel's beacon.
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double rsbn_azimuth = 0.0;
double rsbn_range = 0.0;
int rsbn_az_drum0 = 0;
int rsbn_az_drum1 = 0;
int rsbn_az_drum2 = 0;
int rsbn_az_drum3 = 0;
int rsbn_range_drum0 = 0;
int rsbn_range_drum1 = 0;
int rsbn_range_drum2 = 0;
int rsbn_range_drum3 = 0;
int rsbn_az_valid = 0;
int rsbn_range_valid = 0;
int rsbn_steer_on = 0;
int rsbn_landing = 0;
double rsbn_dev_lat = 0.0;
double rsbn_dev_vert = 0.0;
int rsbn_track_lamp = 0;
int rsbn_range_lamp = 0;

int rsbn_mode = 0;
int rsbn_sign = 1;
int rsbn_channel_ok = 1;
int rsbn_azimuth_x1000 = 0;
int rsbn_range_int = 0;
double rsbn_bearing = 0.0;
double rsbn_declination = 0.0;
double rsbn_distance = 0.0;
double rsbn_forward_speed = 0.0;
StepFollower rsbn_az_follower;
double rsbn_az_step = 0.0;
StepFollower rsbn_range_follower;
double rsbn_track = 0.0;
double rsbn_point_azimuth = 0.0;
double rsbn_point_range = 0.0;

namespace {

constexpr int MODE_OFF = 0;
constexpr int MODE_RADIAL_A = 1;    // track through the beacon, deviation sense reversed
constexpr int MODE_RADIAL_B = 2;    // track through the beacon
constexpr int MODE_ARC_A = 3;       // arc at the set range
constexpr int MODE_ARC_B = 4;       // arc, deviation sense reversed
constexpr int MODE_POINT = 5;       // track through a point
constexpr int MODE_LANDING = 6;     // receiver-2 needles passed through

constexpr double FPS_TO_KMH = 1.09728;
constexpr double METRES_PER_NM = 1852.0;
constexpr double DEGREES_PER_UNIT16 = 360.0 / 65536.0;  // tokens 28 and 57: 16-bit angles

// Azimuth-rate estimate, the snap below which the azimuth follows the host directly.
constexpr double RATE_RAD_PER_DEG = 0.017452006980802792;
constexpr double KMH_TO_MPS = 0.2777777777777778;
constexpr double RATE_DISTANCE_OFFSET = 2000.0;  // metres: keeps the estimate finite over the beacon
constexpr double DEGREES_PER_RADIAN = 57.3;
constexpr double SNAP_RATE_SQUARED = 0.0005;

constexpr FollowerLimits AZIMUTH_LIMITS{2.0, 13.0, 0.1};
constexpr FollowerLimits RANGE_LIMITS{100.0, 550.0, 1.0};

// Geometry of the steering computer and the lamps.
constexpr double GEOMETRY_RAD_PER_DEG = 0.0174532922;
constexpr double TENTH = 0.1;           // set tracks and azimuths are in 0.1 degree
constexpr double HUNDRED_METRES = 100;  // set ranges are in 100 m
constexpr double NEAR_GAIN = 0.015;     // deviation per metre up to 4 km (60 at 4 km)
constexpr double FAR_GAIN_CUT = 0.009;  // beyond 4 km the gain drops to 0.006 per metre
constexpr double NEAR_ZONE = 4000.0;
constexpr double COURSE_SCALE = 0.7874015748031495;  // 100/127
constexpr double GLIDE_SCALE = 0.8403361344537815;   // 100/119
constexpr double TRACK_LAMP_ZONE = 575.0 * 25;       // 14375 m
constexpr double RANGE_LAMP_ZONE = 1100.0;

MODULE_VAR heading_token = token(sim_tokens::HEADING);  // degrees
MODULE_VAR bearing_token = token(sim_tokens::NAV2_RADIAL);  // receiver 2 bearing of the station, 16-bit angle
MODULE_VAR distance_token = token(sim_tokens::NAV2_DME);  // receiver 2 DME distance, nautical miles, -1 = none
MODULE_VAR declination_token = token(sim_tokens::NAV2_DECLINATION);  // receiver 2 station declination, 16-bit angle
MODULE_VAR ground_vx_token = token(sim_tokens::GROUND_SPEED_ALONG);  // feet per second along the aircraft axis

// Values of step 8 that step 9 uses.
double azimuth_rate = 0.0;     // q, degrees per second
double previous_azimuth = 0.0; // bearing - declination of the previous update, unwrapped

// Set radial z and set arc range R of this update, for the steering and the lamps.
double set_radial = 0.0;
double set_arc_range = 0.0;

void follow_azimuth() {
    // The host's bearing step is noticed one update late: d is the change seen at
    // the end of the previous update.
    StepFollower& f = rsbn_az_follower;
    const double d = rsbn_az_step;
    if (d != 0.0 || rsbn_forward_speed == 0.0) {
        const double host_azimuth = wrap_360(rsbn_bearing - rsbn_declination);
        f.rate = limit_abs(rsbn_az_valid * d / f.n, AZIMUTH_LIMITS.rate_max);
        f.error = limit_abs(wrap_180(rsbn_az_valid * (host_azimuth - rsbn_azimuth)), AZIMUTH_LIMITS.error_max);
        f.ref = rsbn_bearing;
        f.n = 1.0;
    }
    rsbn_azimuth += dc_power * rsbn_on * (1 - rsbn_landing) * sim_running * rsbn_az_valid *
                    (AZIMUTH_LIMITS.gain * f.error + f.rate);
    rsbn_azimuth = wrap_360(rsbn_azimuth);
    f.n += 1.0;
    rsbn_az_step = wrap_180(rsbn_bearing - f.ref);

    // Flying along a radial the azimuth hardly changes: the indication takes the
    // host's value directly. A station declination larger than the bearing would
    // leave it below 0, which the counter drums cannot show.
    if (azimuth_rate * azimuth_rate < SNAP_RATE_SQUARED && rsbn_on * rsbn_az_valid * sim_running * dc_power != 0 &&
        nav2_rsbn_ok == 1) {
        rsbn_azimuth = wrap_360(previous_azimuth);
    }
    rsbn_azimuth_x1000 = trunc_i32(rsbn_azimuth * 1000.0);
}

void follow_range() {
    StepFollower& f = rsbn_range_follower;
    const double gate = rsbn_range_valid * rsbn_on * (1 - rsbn_landing) * sim_running * dc_power;
    f.value = rsbn_range;
    follow_distance(f, rsbn_distance, rsbn_range_valid, rsbn_forward_speed, gate, RANGE_LIMITS);
    rsbn_range = f.value;
    rsbn_range_int = trunc_i32(rsbn_range);
    if (rsbn_distance < 0.0) {
        // no distance from the host: the range holds
        f.error = 0.0;
        f.rate = 0.0;
    }
}

void latch_mode() {
    rsbn_sign = rsbn_mode == MODE_RADIAL_A || rsbn_mode == MODE_ARC_B ? -1 : 1;
    rsbn_mode = rsbn_mode_set;  // (the channel is latched with the tuning, step 8)
    if (rsbn_mode != MODE_OFF) {
        rsbn_steer_on = 1;
        if (rsbn_mode == MODE_RADIAL_A || rsbn_mode == MODE_RADIAL_B) {
            rsbn_point_azimuth = 0.0;
            rsbn_point_range = 0.0;
            rsbn_track = rsbn_set_track * TENTH;
        } else if (rsbn_mode == MODE_POINT) {
            rsbn_track = rsbn_set_pt_track * TENTH;
            rsbn_point_azimuth = rsbn_set_pt_azimuth * TENTH;
            rsbn_point_range = rsbn_set_pt_range * HUNDRED_METRES;
        }
    } else {
        rsbn_steer_on = 0;
    }
    set_radial = rsbn_set_track * TENTH;
    set_arc_range = rsbn_set_arc_range * HUNDRED_METRES;
}

// Distance of the aircraft from the track through the point, metres, positive
// to the right of the track (x east, y north).
double cross_track() {
    const double px = std::sin(rsbn_point_azimuth * GEOMETRY_RAD_PER_DEG) * rsbn_point_range;
    const double py = std::cos(rsbn_point_azimuth * GEOMETRY_RAD_PER_DEG) * rsbn_point_range;
    const double ax = std::sin(rsbn_azimuth * GEOMETRY_RAD_PER_DEG) * rsbn_range;
    const double ay = std::cos(rsbn_azimuth * GEOMETRY_RAD_PER_DEG) * rsbn_range;
    const double dx = ax - px;
    const double dy = ay - py;
    return std::cos(rsbn_track * GEOMETRY_RAD_PER_DEG) * dx - std::sin(rsbn_track * GEOMETRY_RAD_PER_DEG) * dy;
}

void steer() {
    if (rsbn_landing == 0 && rsbn_mode != MODE_ARC_A) {
        const double z = cross_track();
        const double g = rsbn_sign * rsbn_steer_on * rsbn_on * dc_power;
        if (z > -NEAR_ZONE && z < NEAR_ZONE) {
            rsbn_dev_lat = -NEAR_GAIN * z * g;
        } else if (z > NEAR_ZONE) {
            rsbn_dev_lat = -(NEAR_GAIN * z - FAR_GAIN_CUT * (z - NEAR_ZONE)) * g;
        } else if (z < -NEAR_ZONE) {
            rsbn_dev_lat = -(NEAR_GAIN * z - FAR_GAIN_CUT * (z + NEAR_ZONE)) * g;
        }  // exactly on the zone edge the deviation keeps its value
        rsbn_dev_vert = 0.0;
    }
    if (rsbn_mode == MODE_ARC_A || rsbn_mode == MODE_ARC_B) {
        rsbn_dev_lat = NEAR_GAIN * (set_arc_range - rsbn_range) * rsbn_sign * rsbn_steer_on * rsbn_on * dc_power;
        rsbn_dev_vert = 0.0;
    }
    if (rsbn_landing == 1 && kppm_rsbn_sel == 1) {
        rsbn_dev_lat = nav2_course_needle * rsbn_steer_on * rsbn_on * dc_power * COURSE_SCALE;
        rsbn_dev_vert = nav2_gs_needle * rsbn_steer_on * rsbn_on * dc_power * GLIDE_SCALE;
    }  // landing with the KPPM on KURS-MP: both deviations hold
}

}  // namespace

// Step 8, before the tuning events.
void rsbn_update_landing() {
    rsbn_landing = rsbn_mode == MODE_LANDING ? 1 : 0;
    rsbn_channel_ok = rsbn_channel >= 0 && rsbn_channel <= KANAL_FR_LAST ? 1 : 0;  // the channel tuned in this update
    rsbn_az_valid = nav2_signal != 0 && rsbn_landing == 0 ? nav2_rsbn_ok * rsbn_channel_ok : 0;

    // Azimuth rate from the previous update's receiver values.
    previous_azimuth = rsbn_bearing - rsbn_declination;
    double angle = diss_drift + token_value(&heading_token) - previous_azimuth;
    if (angle > 360.0) {
        angle -= 360.0;
    } else if (angle < -360.0) {
        angle += 360.0;
    }
    azimuth_rate = std::sin(angle * RATE_RAD_PER_DEG) * rsbn_forward_speed * KMH_TO_MPS /
                   (rsbn_distance + RATE_DISTANCE_OFFSET) * DEGREES_PER_RADIAN;
}

// Step 9: followers, mode latch and steering signal.
void rsbn_update() {
    rsbn_forward_speed = token_value(&ground_vx_token) * FPS_TO_KMH;
    rsbn_bearing = token_value(&bearing_token) * DEGREES_PER_UNIT16;
    if (rsbn_bearing < 0.0) rsbn_bearing += 360.0;
    const double nm = token_value(&distance_token);
    rsbn_range_valid = nm == -1.0 ? 0 : nav2_rsbn_ok * rsbn_channel_ok;
    rsbn_distance = nm * METRES_PER_NM;
    rsbn_declination = token_value(&declination_token) * DEGREES_PER_UNIT16;

    follow_azimuth();
    follow_range();
    latch_mode();
    steer();
}

// Step 9, after the KURS-MP deviations.
void rsbn_update_lamps() {
    // Whole metres and whole degrees, as the lamp logic counts them.
    const double arc_offset = std::fabs(std::trunc(set_arc_range - rsbn_range));
    double w = std::fabs(std::trunc(set_radial - rsbn_azimuth));
    if (w > 360.0) w -= 360.0;
    if (w > 180.0) w -= 360.0;
    if (w < -360.0) w += 360.0;
    if (w < -180.0) w += 360.0;
    // Distance from the radial's line on either side: beyond a half turn the
    // folded angle is negative, and so would be the sine.
    const double lateral = std::fabs(std::sin(w * GEOMETRY_RAD_PER_DEG)) * rsbn_range;
    rsbn_track_lamp = arc_offset < TRACK_LAMP_ZONE && lateral < TRACK_LAMP_ZONE ? 1 : 0;
    rsbn_range_lamp = arc_offset < RANGE_LAMP_ZONE && lateral < RANGE_LAMP_ZONE ? 1 : 0;
}

// Step 10.
void rsbn_update_drums() {
    roll_drums(rsbn_range_int, rsbn_range_drum0, rsbn_range_drum1, rsbn_range_drum2, rsbn_range_drum3);
    roll_drums(rsbn_azimuth_x1000, rsbn_az_drum0, rsbn_az_drum1, rsbn_az_drum2, rsbn_az_drum3);
}
