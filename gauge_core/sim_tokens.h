// The simulator's token variables and key events the cockpit uses: one name per
// id, with the unit, sign and range in which the host delivers it. Modules read
// these through MODULE_VAR records (token ids) and send the events with
// trigger_key_event; the replacement host's world writes every token below in
// exactly this form, so a module and the world agree by construction.
//
// Conventions used throughout:
//   - "16-bit angle": value x 360/65536 = degrees.
//   - "axis units": the host's control scale, -16384 .. 16384 full travel.
//   - A control-position token carries the same sign as the event that sets it
//     (aileron 313 like 65695, elevator 317 like 65694, trim 318 like 65706).
//   - Bank is positive to the right; pitch is positive nose DOWN (see PITCH).
//   - Headings and bearings are degrees 0..360 clockwise from north.
//   - "BCD16": four decimal digits, one per nibble (110.50 MHz -> 0x1050).
#pragma once

#include <cstdint>

namespace sim_tokens {

// Token ids run from 1 to TOKEN_ID_LAST; a module that binds one record per id
// binds these.
inline constexpr uint32_t TOKEN_ID_LAST = 908;

// No variable: the id of a source or tooltip argument whose value comes from its
// callback alone (the host reads nothing for it).
inline constexpr uint32_t NO_TOKEN = 0;

// ---------------------------------------------------------------- clock
inline constexpr uint32_t TICK18 = 1;          // frames since start, about 18 per second (integer count)
inline constexpr uint32_t CLOCK_SECOND = 5;    // seconds of the simulator clock, 0..59
inline constexpr uint32_t SIM_RATE = 336;      // simulation rate factor, 1 = real time
inline constexpr uint32_t HOST_COUNTER = 557;  // unpaused frames (only its change matters)
inline constexpr uint32_t SIM_TIME = 604;      // simulation seconds, frozen while paused

// ---------------------------------------------------------------- position and attitude
inline constexpr uint32_t LATITUDE = 71;   // metres north of the equator along a 111130 m degree; south negative
inline constexpr uint32_t LONGITUDE = 72;  // 48-bit angle: x 360/2^48 = degrees; east positive, west negative
// The two position scales. Latitude is laid along a degree of exactly 111130 m:
// a reader that takes half a meridian as 20003500 m (a 111130.56 m degree)
// places the aircraft some 30 m south of where it is at 55 degrees north.
inline constexpr double LATITUDE_METRES_PER_DEGREE = 111130.0;
inline constexpr double LONGITUDE_UNITS_PER_DEGREE = 281474976710656.0 / 360.0;  // 2^48 per turn
inline constexpr uint32_t ALTITUDE = 73;   // metres above mean sea level (the aircraft's reference point)
// Pitch attitude, degrees, -90..90, POSITIVE NOSE DOWN (a climb attitude of
// 5 degrees reads -5). The autopilot's pitch loop and altitude hold and the
// angle-of-attack ground rule are built on this host convention.
inline constexpr uint32_t PITCH = 77;
// Bank, degrees 0..360: 0..180 right wing down, above 180 left (350 = 10 left).
inline constexpr uint32_t BANK = 79;
inline constexpr uint32_t MAGNETIC_HEADING = 81;  // degrees 0..360, true heading minus the east variation
inline constexpr uint32_t HEADING = 86;           // true heading, degrees 0..360 (what a free gyro holds)
// No token carries the magnetic variation by itself: the east variation at the
// aircraft is HEADING - MAGNETIC_HEADING, brought into -180..180 degrees. (Token
// 86 is a heading, not the variation: a bearing "less token 86" is a bearing
// relative to the nose.)
constexpr double east_variation(double heading, double magnetic_heading) {
    double v = heading - magnetic_heading;
    if (v > 180.0) v -= 360.0;
    if (v < -180.0) v += 360.0;
    return v;
}
inline constexpr uint32_t ON_GROUND = 60;         // 1 while the wheels carry the aircraft, else 0

// ---------------------------------------------------------------- air data
inline constexpr uint32_t AIRSPEED = 61;          // indicated airspeed, knots (>= 0)
inline constexpr uint32_t MACH = 64;              // Mach number x 20480
inline constexpr uint32_t VERTICAL_SPEED = 65;    // metres per second x 256, climb positive
inline constexpr uint32_t STATIC_PRESSURE = 342;  // static pressure, hectopascal x 16 (sea level ISA 16212)
inline constexpr double PRESSURE_UNITS_PER_HPA = 16.0;  // one hectopascal of STATIC_PRESSURE and DYNAMIC_PRESSURE
// Impact pressure, pitot minus static, hectopascal x 16 (like STATIC_PRESSURE;
// >= 0). An airspeed indicator calibrated to the sea-level standard atmosphere
// turns it into the indicated airspeed that AIRSPEED carries.
inline constexpr uint32_t DYNAMIC_PRESSURE = 343;
// Outside air temperature, degrees Celsius x 256 (a fixed-point value like the
// vertical speed: -56.5 C reads -14464). Readers divide by 256.
inline constexpr uint32_t OUTSIDE_TEMPERATURE = 350;
inline constexpr uint32_t G_LOAD = 351;           // normal load factor x 620 (1 g level flight = 620)
inline constexpr uint32_t ANGLE_OF_ATTACK = 789;  // radians, nose above the flight path positive
inline constexpr uint32_t RADIO_HEIGHT = 614;     // metres above the terrain below (0 on the ground)

// ---------------------------------------------------------------- turn and ground velocity
// Slip ball, -127..127, positive = ball right of centre (a right slip or a left
// skid); 0 in coordinated flight.
inline constexpr uint32_t SLIP_BALL = 69;
// Turn rate as a 16-bit angle per second (182.04 per degree per second),
// positive turning right. A standard-rate turn (3 deg/s) reads 546.
inline constexpr uint32_t TURN_RATE = 70;
inline constexpr uint32_t GROUND_SPEED_ALONG = 551;   // ground velocity along the aircraft axis, feet per second, forward positive
inline constexpr uint32_t GROUND_SPEED_ACROSS = 552;  // ground velocity across the axis, feet per second, to the right positive
// Physical units of the two above, for formulas that work in SI (the turn's
// apparent vertical, atan(v x omega / g), needs metres and radians per second).
inline constexpr double TURN_RATE_RADIANS_PER_SECOND = 6.283185307179586 / 65536.0;  // one unit of TURN_RATE
inline constexpr double GROUND_SPEED_METRES_PER_SECOND = 0.3048;                    // one unit of GROUND_SPEED_*

// ---------------------------------------------------------------- controls (axis units, sign of their events)
inline constexpr uint32_t AILERON_POSITION = 313;   // -16384..16384, positive rolls right (event 65695)
inline constexpr uint32_t ELEVATOR_POSITION = 317;  // -16384..16384, positive pitches nose down (event 65694)
inline constexpr uint32_t ELEVATOR_TRIM = 318;      // -16384..16384, positive trims nose down (event 65706)
inline constexpr uint32_t TRIM_INDICATOR = 783;     // elevator trim as a fraction -1..1 of its travel, sign as 318

// ---------------------------------------------------------------- gear and flaps
inline constexpr uint32_t FLAPS = 329;        // flap position 0..16383 (0..30 degrees of flap)
inline constexpr uint32_t GEAR_NOSE = 332;    // gear leg position 0 = up and locked .. 16383 = down and locked
inline constexpr uint32_t GEAR_LEFT = 333;    // as GEAR_NOSE
inline constexpr uint32_t GEAR_RIGHT = 334;   // as GEAR_NOSE

// ---------------------------------------------------------------- engines (engine 1 / engine 2)
inline constexpr uint32_t ENG1_LEVER = 558;          // engine control lever, 0..1 of its forward travel
inline constexpr uint32_t ENG2_LEVER = 568;
inline constexpr uint32_t ENG1_RPM = 627;            // turbine speed, percent of rated (0..110)
inline constexpr uint32_t ENG2_RPM = 646;
inline constexpr uint32_t ENG1_EGT = 631;            // exhaust gas temperature, degrees Rankine (C = x 0.556 - 273)
inline constexpr uint32_t ENG2_EGT = 650;
inline constexpr uint32_t ENG1_FUEL_PRESSURE = 634;  // fuel pressure, kgf/cm2 x 2.5 (the gauge reads x 0.4)
inline constexpr uint32_t ENG2_FUEL_PRESSURE = 653;
inline constexpr uint32_t ENG1_OIL_PRESSURE = 562;   // oil pressure, kgf/cm2 x 2048
inline constexpr uint32_t ENG2_OIL_PRESSURE = 572;
inline constexpr uint32_t ENG1_OIL_TEMPERATURE = 561;  // oil temperature, degrees Rankine
inline constexpr uint32_t ENG2_OIL_TEMPERATURE = 571;
inline constexpr uint32_t ENG1_FUEL_FLOW = 638;      // fuel flow, pounds per hour
inline constexpr uint32_t ENG2_FUEL_FLOW = 657;
inline constexpr uint32_t ENG1_TORQUE = 140;         // shaft torque, 16384 = 100 percent
inline constexpr uint32_t ENG2_TORQUE = 175;
// Propeller speed, percent of rated (about 70 at idle, 100 at full power),
// positive. Read as it is: the RPM indicator's dial is marked in percent, and a
// reading of "-value / 12.45" (another host's scale, -1245 at 100 percent) leaves
// its needles at 0 here.
inline constexpr uint32_t ENG1_PROP_RPM = 700;
inline constexpr uint32_t ENG2_PROP_RPM = 708;
inline constexpr uint32_t ENG1_THROTTLE = 702;       // throttle lever, -1..1; negative = reverse range
inline constexpr uint32_t ENG2_THROTTLE = 710;
// A lever position written in the axis units of the throttle events
// (THROTTLE1_SET, -16384..16384) is the throttle token's value times this. Cabin
// sound volume files give their reverse threshold ("Thrust", -550) in these units.
inline constexpr double THROTTLE_AXIS_UNITS = 16384.0;
inline constexpr uint32_t ENG1_BLADE_ANGLE = 703;    // propeller blade angle, radians (negative in reverse)
inline constexpr uint32_t ENG2_BLADE_ANGLE = 711;

// ---------------------------------------------------------------- fuel tanks
// Level: fraction of the tank's capacity x 2^23 (8388608 = full). Capacity: US gallons.
inline constexpr uint32_t TANK_LEFT1_LEVEL = 291;
inline constexpr uint32_t TANK_LEFT1_CAPACITY = 292;
inline constexpr uint32_t TANK_LEFT2_LEVEL = 293;
inline constexpr uint32_t TANK_LEFT2_CAPACITY = 294;
inline constexpr uint32_t TANK_RIGHT1_LEVEL = 297;
inline constexpr uint32_t TANK_RIGHT1_CAPACITY = 298;
inline constexpr uint32_t TANK_RIGHT2_LEVEL = 299;
inline constexpr uint32_t TANK_RIGHT2_CAPACITY = 300;

// ---------------------------------------------------------------- electrical and switches
inline constexpr uint32_t GENERATORS_ONLINE = 363;  // 1 while at least one engine generator feeds the bus, else 0
inline constexpr uint32_t BATTERY_MASTER = 364;     // battery master switch 0/1
inline constexpr uint32_t BUS_VOLTAGE = 753;        // DC bus, volts (0 dead, 24 battery, 28.5 generator)
inline constexpr uint32_t GENERATOR1_SWITCH = 565;  // 0/1
inline constexpr uint32_t GENERATOR2_SWITCH = 575;  // 0/1
inline constexpr uint32_t NAV_LIGHTS = 10;          // 0/1
inline constexpr uint32_t STROBE_LIGHTS = 11;       // 0/1
inline constexpr uint32_t LANDING_LIGHTS = 14;      // 0/1
inline constexpr uint32_t BEACON_LIGHTS = 368;      // 0/1
inline constexpr uint32_t TAXI_LIGHT = 369;         // 0/1
inline constexpr uint32_t NAV_LIGHT_STATE = 619;    // 0/1, follows NAV_LIGHTS
inline constexpr uint32_t LANDING_LIGHTS_2 = 805;   // 0/1, second landing-light switch
inline constexpr uint32_t ENGINE_ANTI_ICE = 904;    // 0/1
inline constexpr uint32_t WING_ANTI_ICE = 905;      // 0/1
inline constexpr uint32_t PITOT_HEAT = 906;         // 0/1

// ---------------------------------------------------------------- radios
inline constexpr uint32_t COM1_FREQUENCY = 23;   // BCD16 (118.00..136.975 MHz without the 1)
inline constexpr uint32_t COM2_FREQUENCY = 870;  // BCD16
inline constexpr uint32_t COM_TRANSMIT = 874;    // 1 while COM 1 transmits, 0 for COM 2
inline constexpr uint32_t TRANSPONDER = 38;      // code as BCD16, digits 0..7
inline constexpr uint32_t NAV1_FREQUENCY = 24;   // BCD16 of MHz x 100 - 10000
inline constexpr uint32_t NAV2_FREQUENCY = 27;
// Radial of the station the receiver hears: bearing from the station to the
// aircraft, 16-bit angle, measured from the station's magnetic north (a VOR's
// own radial). True radial = radial - declination (see NAV1_DECLINATION).
inline constexpr uint32_t NAV1_RADIAL = 25;
inline constexpr uint32_t NAV2_RADIAL = 28;
// Station declination, 16-bit angle, WEST positive (the negative of the east
// variation), so that radial - declination is the true radial. Exactly 0 for a
// station without variation (the RSBN beacons).
inline constexpr uint32_t NAV1_DECLINATION = 48;
inline constexpr uint32_t NAV2_DECLINATION = 57;
inline constexpr uint32_t NAV1_DME = 31;  // slant distance, nautical miles; -1 = no distance
inline constexpr uint32_t NAV2_DME = 35;
// Course-deviation needle, -127..127 full scale (10 degrees VOR, 2.5 degrees
// localizer); positive = the course lies to the right (fly right).
inline constexpr uint32_t NAV1_CDI = 40;
inline constexpr uint32_t NAV2_CDI = 50;
// Glide-slope needle, -119..119 full scale (0.7 degree); positive = the glide
// path lies above the aircraft (fly up).
inline constexpr uint32_t NAV1_GSI = 41;
inline constexpr uint32_t NAV2_GSI = 882;
inline constexpr uint32_t NAV1_FLAG = 43;     // 0 no usable signal, 1 TO, 2 FROM (a localizer reads 1)
inline constexpr uint32_t NAV2_FLAG = 52;
inline constexpr uint32_t NAV1_GS_FLAG = 44;  // 1 glide slope received, else 0
inline constexpr uint32_t NAV2_GS_FLAG = 53;
inline constexpr uint32_t NAV1_OBS = 45;      // selected course, whole degrees 0..359 (magnetic)
inline constexpr uint32_t NAV2_OBS = 54;
inline constexpr uint32_t MARKER = 354;       // 0 none, 1 outer, 2 middle, 3 inner marker overhead
inline constexpr uint32_t ADF_SIGNAL = 20;    // ADF 1 signal strength: 0 none, above 1 usable (up to 100)
inline constexpr uint32_t ADF_BEARING = 39;   // ADF 1 relative bearing of the station, degrees 0..360 clockwise from the nose
inline constexpr uint32_t ADF1_FREQUENCY = 29;  // last ADF 1 tuning word as sent (BCD16 from 66122/66123, BCD32 from 66479)
inline constexpr uint32_t ADF2_FREQUENCY = 30;  // last ADF 2 tuning word (BCD32)

}  // namespace sim_tokens

// Aircraft variables (aircraft_varget id, index) the world also keeps.
namespace sim_aircraft_vars {
inline constexpr int32_t ADF_SIGNAL = 485;      // index 1 or 2: signal strength, "number" (0 none, above 1 usable)
inline constexpr int32_t ADF_BEARING = 486;     // index 1 or 2: relative bearing, "radian", 0..2 pi clockwise
inline constexpr int32_t INNER_MARKER = 517;    // index 0: 1 while over the inner marker, "bool"
inline constexpr int32_t MIDDLE_MARKER = 518;   // index 0: middle marker
inline constexpr int32_t OUTER_MARKER = 519;    // index 0: outer marker
}  // namespace sim_aircraft_vars

// Named variables the propeller stop switch reads by number (get_named_variable_
// typed_value, unit "part") rather than by name; what they are lies with the
// host. The built-in world does not write them.
namespace sim_named_ids {
inline constexpr int32_t STOP_LEVER_1 = 865;  // L1: signed fraction, engine 1
inline constexpr int32_t STOP_LEVER_2 = 866;  // L2: signed fraction, engine 2
inline constexpr int32_t STOP_P = 873;        // P: must be positive for the near-idle command
inline constexpr int32_t STOP_UNUSED = 874;   // read and not used
}  // namespace sim_named_ids

// Key events (trigger_key_event ids) the host performs.
namespace sim_events {
inline constexpr uint32_t ELEVATOR_SET = 65694;  // value: int32 axis units, positive nose down
inline constexpr uint32_t AILERON_SET = 65695;   // value: int32 axis units, positive rolls right
inline constexpr uint32_t ELEVATOR_TRIM_SET = 65706;  // value: int32 axis units, positive nose down
inline constexpr uint32_t COM1_SET = 65707;      // BCD16
inline constexpr uint32_t NAV1_SET = 65708;      // BCD16
inline constexpr uint32_t NAV2_SET = 65709;      // BCD16
inline constexpr uint32_t COM2_SET = 66442;      // BCD16
inline constexpr uint32_t NAV1_OBS_SET = 65716;  // value: course degrees 0..360 (360 reads 0)
inline constexpr uint32_t NAV2_OBS_SET = 65717;
// ADF 1 by the panel's BCD16 of kHz x 10 (414.0 kHz = 0x4140); 66123 adds 1000 kHz.
inline constexpr uint32_t ADF_SET = 66122;
inline constexpr uint32_t ADF_SET_HIGH = 66123;
inline constexpr uint32_t ADF1_SET_BCD32 = 66479;  // BCD32: tenths of kHz, five digits, shifted left by 12
inline constexpr uint32_t ADF2_SET_BCD32 = 66556;
inline constexpr uint32_t XPNDR_1000_INC = 65651, XPNDR_100_INC = 65652, XPNDR_10_INC = 65653, XPNDR_1_INC = 65654;
inline constexpr uint32_t XPNDR_1000_DEC = 66455, XPNDR_100_DEC = 66456, XPNDR_10_DEC = 66457, XPNDR_1_DEC = 66458;
inline constexpr uint32_t COM1_TRANSMIT_SELECT = 66463;
inline constexpr uint32_t COM2_TRANSMIT_SELECT = 66464;
// Station identification (Morse) heard or not: value 1 on, 0 off.
inline constexpr uint32_t NAV1_IDENT_SET = 65847;
inline constexpr uint32_t NAV2_IDENT_SET = 65848;
inline constexpr uint32_t ADF_IDENT_SET = 65851;
// Throttle lever of engine 1 / 2, int32 axis units: 0..16384 forward, negative
// down to -16384 is the reverse range.
inline constexpr uint32_t THROTTLE1_SET = 65820;
inline constexpr uint32_t THROTTLE2_SET = 65821;
// This host's numbering of the gear and flap commands.
inline constexpr uint32_t GEAR_UP = 65570;
inline constexpr uint32_t GEAR_DOWN = 65571;
inline constexpr uint32_t GEAR_TOGGLE = 65569;
inline constexpr uint32_t FLAPS_UP = 65606;     // fully retracted
inline constexpr uint32_t FLAPS_DECR = 65607;   // one notch up (notches 0, 5, 15 and 30 degrees)
inline constexpr uint32_t FLAPS_INCR = 65608;   // one notch down
inline constexpr uint32_t FLAPS_DOWN = 65609;   // fully extended
inline constexpr uint32_t FLAPS_SET = 65610;    // value 0..16383
// Lights; value ignored. ON and OFF set the token named with them, a toggle flips it.
inline constexpr uint32_t STROBES_ON = 66052;           // STROBE_LIGHTS to 1
inline constexpr uint32_t STROBES_OFF = 66053;          // STROBE_LIGHTS to 0
inline constexpr uint32_t NAV_LIGHTS_ON = 66056;        // NAV_LIGHTS and NAV_LIGHT_STATE to 1
inline constexpr uint32_t NAV_LIGHTS_OFF = 66057;       // NAV_LIGHTS and NAV_LIGHT_STATE to 0
// Sent with value 0 together with NAV_LIGHTS_ON or NAV_LIGHTS_OFF: this host
// switches its navigation lights with that pair of events.
inline constexpr uint32_t NAV_LIGHTS_LEAD = 66379;
inline constexpr uint32_t LANDING_LIGHTS_ON = 66059;    // LANDING_LIGHTS to 1
inline constexpr uint32_t LANDING_LIGHTS_OFF = 66060;   // LANDING_LIGHTS to 0
inline constexpr uint32_t LANDING_LIGHTS_2_ON = 66383;  // LANDING_LIGHTS_2 to 1
inline constexpr uint32_t LANDING_LIGHTS_2_OFF = 66384; // LANDING_LIGHTS_2 to 0
inline constexpr uint32_t TAXI_LIGHT_TOGGLE = 66240;    // TAXI_LIGHT
// The cockpit's own switch slots 0..99 (lampbox): event SWITCH_SLOT_BASE + slot,
// value 0 off, anything else on. Any gauge or key assignment may send them.
inline constexpr uint32_t SWITCH_SLOT_BASE = 0x11000;
// Two of the host's own events that also set switch slot 1 (to 1 and to 0); what
// else they do lies with the host.
inline constexpr uint32_t SWITCH_SLOT1_ON = 65768;
inline constexpr uint32_t SWITCH_SLOT1_OFF = 65772;
// Electrical and anti-ice switches, value ignored: a toggle flips the token named
// with it; ON and OFF set it.
inline constexpr uint32_t BEACON_LIGHTS_TOGGLE = 66239;    // BEACON_LIGHTS
inline constexpr uint32_t BATTERY_MASTER_TOGGLE = 66241;   // BATTERY_MASTER
inline constexpr uint32_t GENERATOR1_TOGGLE = 66363;       // GENERATOR1_SWITCH
inline constexpr uint32_t GENERATOR2_TOGGLE = 66364;       // GENERATOR2_SWITCH
inline constexpr uint32_t WING_ANTI_ICE_TOGGLE = 66337;    // WING_ANTI_ICE
inline constexpr uint32_t ENGINE_ANTI_ICE_TOGGLE = 66338;  // ENGINE_ANTI_ICE
inline constexpr uint32_t PITOT_HEAT_ON = 66072;           // PITOT_HEAT to 1
inline constexpr uint32_t PITOT_HEAT_OFF = 66073;          // PITOT_HEAT to 0
// The host's own cockpit sounds: value 0 keeps them, 1 mutes them.
inline constexpr uint32_t COCKPIT_SOUND_MUTE = 66478;
// Panel windows; value: the window's id in the panel configuration.
inline constexpr uint32_t PANEL_WINDOW_TOGGLE = 66506;
inline constexpr uint32_t PANEL_WINDOW_OPEN = 66507;
inline constexpr uint32_t PANEL_WINDOW_CLOSE = 66508;
// Wheel brakes and steering. BRAKES acts while it keeps coming (a held key
// repeats it); PARKING_BRAKES toggles the parking brake.
inline constexpr uint32_t BRAKES = 65588;          // both wheel brakes, value ignored
inline constexpr uint32_t BRAKES_LEFT = 65589;
inline constexpr uint32_t BRAKES_RIGHT = 65590;
inline constexpr uint32_t PARKING_BRAKES = 65752;  // toggle
// Rudder and nose-wheel steering, int32 axis units, positive yaws right.
inline constexpr uint32_t RUDDER_SET = 65764;
}  // namespace sim_events
