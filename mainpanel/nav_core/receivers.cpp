// The two navigation receivers in their three roles: KURS-MP 1 on receiver 1,
// KURS-MP 2 and the RSBN sharing receiver 2. The core keeps the host's radios
// tuned to what the cockpit panels select (re-tuning a powered receiver on every
// update, so the host's own radio panel cannot change it), decides which kind of
// beacon each receiver hears, scales the host's needles to the KURS-MP
// indicators and smooths the host's stepwise DME distance for the counter.
#include "gauge_core/host_interface.h"
#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/nav_steps.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/radio_panels/radio_panels_state.h"

// Digits of the load-time panel frequencies (110.50 and 113.90 MHz), so the first
// update tunes what the panels show rather than a word of zeros.
int nav1_digits[4] = {1, 0, 5, 0};
int nav2_digits[4] = {1, 3, 9, 0};
int nav1_bcd = 0;
int nav2_bcd = 0;
int rsbn_channel = 0;
int rsbn_landing_bcd = 0;
int nav1_rsbn_ok = 0;
int nav2_rsbn_ok = 0;
int nav1_kursmp_ok = 0;
int nav2_kursmp_ok = 0;
int nav1_loc_flag = 0;
int nav2_signal = 0;
int nav1_gs_flag = 0;
int nav2_gs_flag = 0;
double nav1_course_needle = 0.0;
double nav1_gs_needle = 0.0;
double nav2_course_needle = 0.0;
double nav2_gs_needle = 0.0;
double kursmp1_loc_dev = 0.0;
double kursmp1_gs_dev = 0.0;
double kursmp2_loc_dev = 0.0;
double kursmp2_gs_dev = 0.0;
double dme_valid = 0.0;
double dme_distance = 0.0;
int dme_drum0 = 0;
int dme_drum1 = 0;
int dme_drum2 = 0;
int dme_drum3 = 0;

namespace {

// Needle scales: the host's full deflection is 127 (course) and 119 (glide).
constexpr double COURSE_SCALE = 0.7874015748031495;  // 100/127
constexpr double GLIDE_SCALE = 0.8403361344537815;   // 100/119

constexpr double METRES_PER_NM = 1852.0;
constexpr double FPS_TO_KMH = 1.09728;
// Receiver words of 116.00 MHz and above (greater than 0x1595) belong to RSBN beacons.
constexpr double RSBN_BAND_WORD = 0x1595;

MODULE_VAR nav1_freq_token = token(sim_tokens::NAV1_FREQUENCY);  // active frequency, BCD16
MODULE_VAR nav2_freq_token = token(sim_tokens::NAV2_FREQUENCY);
MODULE_VAR nav1_dme_token = token(sim_tokens::NAV1_DME);  // nautical miles, -1 = none
MODULE_VAR nav2_dme_token = token(sim_tokens::NAV2_DME);
MODULE_VAR nav1_course_token = token(sim_tokens::NAV1_CDI);
MODULE_VAR nav1_glide_token = token(sim_tokens::NAV1_GSI);
MODULE_VAR nav1_signal_token = token(sim_tokens::NAV1_FLAG);
MODULE_VAR nav1_gs_flag_token = token(sim_tokens::NAV1_GS_FLAG);
MODULE_VAR nav1_declination_token = token(sim_tokens::NAV1_DECLINATION);  // 16-bit angle, exactly 0 on RSBN beacons
MODULE_VAR nav2_course_token = token(sim_tokens::NAV2_CDI);
MODULE_VAR nav2_signal_token = token(sim_tokens::NAV2_FLAG);
MODULE_VAR nav2_gs_flag_token = token(sim_tokens::NAV2_GS_FLAG);
MODULE_VAR nav2_declination_token = token(sim_tokens::NAV2_DECLINATION);
MODULE_VAR nav2_glide_token = token(sim_tokens::NAV2_GSI);
MODULE_VAR ground_vx_token = token(sim_tokens::GROUND_SPEED_ALONG);  // feet per second

StepFollower dme_follower;
constexpr FollowerLimits DME_LIMITS{100.0, 550.0, 1.0};

// Tuning word of an RSBN channel from the channel table. Channels without a table
// entry (41..49 of the selector) have no frequency: -1.
int channel_word(int channel) {
    if (channel < 1 || channel > KANAL_FR_LAST) return -1;
    return bcd16_from_mhz(kanal_fr[channel]);
}

}  // namespace

void receivers_update_words() {
    nav1_bcd = bcd16_from_digits(nav1_digits);
    nav2_bcd = bcd16_from_digits(nav2_digits);
    decimal_digits(static_cast<uint32_t>(nav1_freq_set), nav1_digits);
    decimal_digits(static_cast<uint32_t>(nav2_freq_set), nav2_digits);
}

void receivers_read_flags() {
    nav1_loc_flag = trunc_i32(token_value(&nav1_signal_token));
    nav2_signal = trunc_i32(token_value(&nav2_signal_token));
    nav1_gs_needle = token_value(&nav1_glide_token);
    nav2_gs_needle = token_value(&nav2_glide_token);
    nav1_course_needle = token_value(&nav1_course_token);
    nav2_course_needle = token_value(&nav2_course_token);
    nav1_gs_flag = trunc_i32(token_value(&nav1_gs_flag_token));
    nav2_gs_flag = trunc_i32(token_value(&nav2_gs_flag_token));
}

void receivers_send_tuning() {
    // In the landing mode receiver 2 listens on the frequency set for receiver 2 on
    // the KURS-MP panel, the localizer/glide-slope pair the landing mode passes through.
    rsbn_landing_bcd = nav2_bcd;

    if (rsbn_landing == 0 && rsbn_on * dc_power == 1) {
        const int word = rsbn_channel != 0 ? channel_word(rsbn_channel) : rsbn_manual_bcd;
        if (word >= 0) trigger_key_event(sim_events::NAV2_SET, static_cast<uint32_t>(word));
    }
    if (rsbn_on * rsbn_landing * dc_power == 1)
        trigger_key_event(sim_events::NAV2_SET, static_cast<uint32_t>(rsbn_landing_bcd));
    if (kursmp1_on * dc_power == 1) trigger_key_event(sim_events::NAV1_SET, static_cast<uint32_t>(nav1_bcd));
    if (kursmp2_on * dc_power == 1) trigger_key_event(sim_events::NAV2_SET, static_cast<uint32_t>(nav2_bcd));

    rsbn_channel = rsbn_channel_set;
}

void receivers_update_kursmp_deviations() {
    kursmp1_loc_dev = kursmp1_on * nav1_course_needle * COURSE_SCALE;
    kursmp1_gs_dev = kursmp1_on * nav1_gs_needle * GLIDE_SCALE;
    kursmp2_loc_dev = kursmp2_on * nav2_course_needle * COURSE_SCALE;
    kursmp2_gs_dev = kursmp2_on * nav2_gs_needle * GLIDE_SCALE;
}

void receivers_update_dme() {
    const double nm1 = token_value(&nav1_dme_token);
    const double nm2 = token_value(&nav2_dme_token);
    const double valid1 = nm1 == -1.0 ? 0.0 : kursmp1_on * nav1_kursmp_ok;
    const double valid2 = nm2 == -1.0 ? 0.0 : kursmp2_on * nav2_kursmp_ok;
    const bool first = dme_source == 0.0;
    const double distance = (first ? nm1 : nm2) * METRES_PER_NM;
    dme_valid = first ? valid1 : valid2;

    const double forward_speed = token_value(&ground_vx_token) * FPS_TO_KMH;
    const double gate = dc_power * sim_running * kursmp_power_sw * dme_valid;
    follow_distance(dme_follower, distance, dme_valid, forward_speed, gate, DME_LIMITS);
    if (distance < 0.0) {
        // no distance: the counter holds
        dme_follower.rate = 0.0;
        dme_follower.error = 0.0;
    }
    dme_distance = dme_follower.value;
    roll_drums(trunc_i64(dme_distance), dme_drum0, dme_drum1, dme_drum2, dme_drum3);
}

void receivers_update_type_rule() {
    const bool rsbn_type1 = token_value(&nav1_declination_token) == 0.0 && token_value(&nav1_freq_token) > RSBN_BAND_WORD;
    const bool rsbn_type2 = token_value(&nav2_declination_token) == 0.0 && token_value(&nav2_freq_token) > RSBN_BAND_WORD;
    if (system_m == 1) {
        nav1_rsbn_ok = rsbn_type1 ? 1 : 0;
        nav1_kursmp_ok = rsbn_type1 ? 0 : 1;
        nav2_rsbn_ok = rsbn_type2 ? 1 : 0;
        nav2_kursmp_ok = rsbn_type2 ? 0 : 1;
    } else {
        nav1_rsbn_ok = nav1_kursmp_ok = nav2_rsbn_ok = nav2_kursmp_ok = 1;
    }
}
