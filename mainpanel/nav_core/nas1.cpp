// NAS-1, the Doppler dead-reckoning computer. The Doppler sensor measures the
// ground velocity along and across the aircraft; the computer turns it by the
// GPK-52 heading plus the drift angle, relative to the map angle the navigator
// set, into the rectangular coordinates S (along the map axis) and Z (across
// it). Two independent S/Z counter pairs feed the NAS-1 indicator and the
// combined S/Z indicator; the LBU counter integrates the lateral deviation the
// autopilot steers out when it follows a route.
//
// In steep pitch or bank the sensor's beams lose the ground: it goes into memory
// mode and the computer keeps integrating with the last measured speed and drift.
#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/host_interface.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/autopilot/autopilot_state.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

double diss_vx = 0.0;
double diss_vz = 0.0;
double diss_ground_speed = 0.0;
int nas_speed_x100 = 0;
double diss_drift = 0.0;
int diss_valid = 0;
double nas_s = 0.0;
double nas_z = 0.0;
double nas_s2 = 0.0;
double nas_z2 = 0.0;
double nas_lbu = 0.0;

namespace {

constexpr double FPS_TO_KMH = 1.09728;
// The sensor loses the ground beyond about 13 degrees of pitch (pitch squared
// above 170) or 30 degrees of bank either side.
constexpr double PITCH_SQUARED_LIMIT = 170.0;
constexpr double BANK_LIMIT_RIGHT = 30.0;
constexpr double BANK_LIMIT_LEFT = 330.0;
// Below about 0.71 km/h the drift angle is not measured (ground speed squared 0.5).
constexpr double DRIFT_SPEED_SQUARED_MIN = 0.5;
constexpr double DEGREES_PER_RADIAN = 57.3;
constexpr double RAD_PER_DEG = 0.017452006980802792;  // as the computer has it
// Metres travelled in one update at 1 km/h; the computer assumes an update
// period of 0.055 s.
constexpr double METRES_PER_KMH_UPDATE = 0.015277777778838736;

MODULE_VAR pitch_token = token(sim_tokens::PITCH);  // degrees
MODULE_VAR bank_token = token(sim_tokens::BANK);  // degrees 0..360, above 180 = left bank
MODULE_VAR ground_vx_token = token(sim_tokens::GROUND_SPEED_ALONG); // feet per second along the aircraft axis
MODULE_VAR ground_vz_token = token(sim_tokens::GROUND_SPEED_ACROSS); // across it; the drift angle takes its sign

void measure() {
    diss_vx = token_value(&ground_vx_token) * FPS_TO_KMH;
    diss_vz = token_value(&ground_vz_token) * FPS_TO_KMH;
    diss_ground_speed = std::sqrt(diss_vx * diss_vx + diss_vz * diss_vz);
    nas_speed_x100 = trunc_i32(diss_ground_speed * 100.0);
    if (!(diss_vx > 0.0)) nas_speed_x100 = 0;  // the speed counter shows forward speed only
    if (diss_ground_speed * diss_ground_speed > DRIFT_SPEED_SQUARED_MIN) {
        diss_drift = std::asin(diss_vz / diss_ground_speed) * DEGREES_PER_RADIAN;
        if (diss_vx < 0.0) diss_drift = 180.0 - diss_drift;  // moving backwards
        if (diss_drift > 360.0) diss_drift -= 360.0;
    }
}

}  // namespace

void nas1_update_lbu_bookkeeping() {
    if (ap_on == 0) nas_lbu_on = 0;
}

void nas1_update() {
    const double pitch = token_value(&pitch_token);
    const double bank = token_value(&bank_token);
    const bool memory = pitch * pitch > PITCH_SQUARED_LIMIT || (bank > BANK_LIMIT_RIGHT && bank < BANK_LIMIT_LEFT);
    if (memory) {
        diss_valid = 0;  // speed and drift keep their last measured values
    } else {
        diss_valid = 1;
        measure();
    }

    // Track relative to the map axis.
    const double d = wrap_360(gpk_heading + diss_drift - nas_map_angle);
    const double a = d * RAD_PER_DEG;
    const double ds = std::cos(a) * sim_running * nas_on * diss_ground_speed * sim_rate * METRES_PER_KMH_UPDATE;
    const double dz = std::sin(a) * sim_running * nas_on * diss_ground_speed * sim_rate * METRES_PER_KMH_UPDATE;
    nas_s += ds;
    nas_z += dz;
    nas_s2 += ds;
    nas_z2 += dz;
    // The LBU runs whenever it is coupled, whether or not the S/Z computation is on.
    nas_lbu += std::sin(d * RAD_PER_DEG) * nas_lbu_on * sim_running * diss_ground_speed * sim_rate *
               METRES_PER_KMH_UPDATE;
}
