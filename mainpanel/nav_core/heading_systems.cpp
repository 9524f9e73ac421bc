// Heading references: latitude and the meridian convergence accumulated along the
// flight path (both gyro systems need them), and the course system, a directional
// gyro slaved to the GIK induction compass. Over the rotating, curved earth a
// free gyro wanders off the meridian: the course-system gyro drifts by the part
// of the earth rate its latitude setting does not compensate plus a random drift,
// is pulled slowly toward the magnetic heading while powered (quickly while the
// align button runs), and freezes its reading while unpowered.
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double latitude_deg = 0.0;
double gyro_convergence = 0.0;
double host_heading = 0.0;
double course_heading = 0.0;
double iku_heading = 0.0;
double true_heading = 0.0;
double lon_ref = 0.0;
double mag_heading_ref = 0.0;
double gyro1_heading = 0.0;
double gyro1_offset = 0.0;
double gyro1_drift = 0.0;
double gik_error = 0.0;
double gik_rate = 1.0;
double gik_direction = 0.0;
const double lat_comp = 55.0;

namespace {

constexpr double LATITUDE_PER_METRE = 8.998425275576774e-6;      // token 71: metres north, 1/111130
constexpr double LONGITUDE_PER_UNIT = 1.2789769243681803e-12;    // token 72: 48-bit angle, 360/2^48
constexpr double CONVERGENCE_RAD_PER_DEG = 0.01745329237161969;  // as the convergence computer has it
constexpr double GYRO_RAD_PER_DEG = 0.017452006980802792;        // as the gyro's drift computer has it
constexpr double CONVERGENCE_STEP = 0.05;                        // degrees of longitude per convergence step
constexpr double EARTH_RATE_PER_STEP = 0.025;                    // 15 degrees per hour over 6 seconds
constexpr double SLAVING_STEP = 0.5;                             // degrees at full rate
constexpr double SLAVING_FINE_RATE = 0.3;                        // within one degree of agreement

MODULE_VAR clock_seconds_token = token(sim_tokens::CLOCK_SECOND);
MODULE_VAR latitude_token = token(sim_tokens::LATITUDE);
MODULE_VAR longitude_token = token(sim_tokens::LONGITUDE);
MODULE_VAR magnetic_heading_token = token(sim_tokens::MAGNETIC_HEADING);
MODULE_VAR gyro_heading_token = token(sim_tokens::HEADING);

double longitude_now() { return token_value(&longitude_token) * LONGITUDE_PER_UNIT; }

// Magnetic heading as read early in the update, for the course system later on.
double magnetic_heading = 0.0;

TickDivider gyro_step_divider;  // every 6 clock seconds

}  // namespace

void headings_install(uint32_t tick) {
    gyro1_heading = (tick % 44) * 8.35;
    course_heading = (tick % 31) * 11.9;
    gyro1_drift = (static_cast<int>(tick % 41) - 20) * 0.00015001500150015003;
    lon_ref = longitude_now();
}

void headings_read_magnetic() { magnetic_heading = token_value(&magnetic_heading_token); }

void headings_update_convergence() {
    latitude_deg = token_value(&latitude_token) * LATITUDE_PER_METRE;
    const double lon = longitude_now();
    const double d = wrap_180(lon - lon_ref);
    if (d > CONVERGENCE_STEP || d < -CONVERGENCE_STEP) {
        gyro_convergence -= std::sin(latitude_deg * CONVERGENCE_RAD_PER_DEG) * d;
        if (gyro_convergence > 360.0) gyro_convergence -= 360.0;
        if (gyro_convergence < -360.0) gyro_convergence += 360.0;
        lon_ref = lon;
    }
}

void headings_latch_host_heading() { host_heading = token_value(&gyro_heading_token); }

void headings_update_course_system() {
    const int powered = dc_power * ac_power * gik_power_sw;
    if (powered == 1) {
        mag_heading_ref = magnetic_heading;
        course_heading = gyro1_heading;  // the previous update's gyro
        iku_heading = gyro1_heading;
        gyro1_heading = wrap_360(host_heading + gyro_convergence + gyro1_offset);
    } else {
        // the gyro's reading stays where it is whatever the aircraft does
        gyro1_offset = wrap_360(gyro1_heading - host_heading - gyro_convergence);
    }

    gik_error = wrap_180(gyro1_heading - mag_heading_ref);
    gik_rate = (gik_error > -1.0 && gik_error < 1.0) ? SLAVING_FINE_RATE : 1.0;
    if (gik_error > 0.0) gik_direction = -1.0;
    if (gik_error < 0.0) gik_direction = 1.0;

    if (gik_fast_align == 1) gyro1_offset += powered * gik_direction * gik_rate * SLAVING_STEP;

    if (divider_due(gyro_step_divider, trunc_u32(token_value(&clock_seconds_token)), 6, 3)) {
        if (powered == 1) {
            gyro1_offset += (std::sin(lat_comp * GYRO_RAD_PER_DEG) - std::sin(latitude_deg * GYRO_RAD_PER_DEG)) *
                                EARTH_RATE_PER_STEP +
                            gik_direction * gik_rate * SLAVING_STEP + gyro1_drift;
        }
        gyro1_offset = wrap_360(gyro1_offset);
    }

    true_heading = wrap_360(magvar_set + course_heading);
}
