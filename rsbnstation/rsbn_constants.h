// Constants of the RSBN receiver's geometry. The receiver works with its own
// short value of pi (and the half and double of it written out the same way),
// so the radio-bearing arithmetic and the published angles keep the precision
// the panel gauges were calibrated against.
#pragma once

constexpr double rsbn_pi = 3.1415926535;
constexpr double rsbn_half_pi = 1.57079632675;
constexpr double rsbn_two_pi = 6.283185307;
constexpr double rsbn_deg_to_rad = 0.017453292519444445;  // rsbn_pi / 180

// WGS-84: semi-major axis (metres) and first eccentricity squared.
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_e2 = 0.0066943799901413;
