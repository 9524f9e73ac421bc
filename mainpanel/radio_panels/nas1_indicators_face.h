// The faces of the NAS-1 Doppler computer's indicators: the map-angle dial
// (NAS_1_Ugol_Karty), the coordinate counters S and Z (one turn of the long
// needle per kilometre, of the short per 100 km), the combined S-Z indicator
// (one turn per 1000 km, the small dial one turn back per 5000 km of S), the
// lateral deviation indicator LBU, and the ground-speed and drift counter.
#pragma once

#include "gauge_core/gauge_face.h"

// Map angle in degrees: 0 at 12 o'clock.
inline constexpr face::Linear NAS_MAP_ANGLE_NEEDLE{0, -90, 1};
// Coordinates in metres: the short needle turns once per 100 km, the long once per km.
inline constexpr face::Linear NAS_HUNDRED_KM_NEEDLE{0, -90, 0.0036};
inline constexpr face::Linear NAS_KM_NEEDLE{0, -90, 0.36};
// S-Z: once per 1000 km; the small dial once per 5000 km of S, anticlockwise from 3 o'clock.
inline constexpr face::Linear NAS_SZ_NEEDLE{0, -90, 0.00036};
inline constexpr face::Linear NAS_SZ_SMALL_NEEDLE{0, 0, -7.2e-05};
// Lateral deviation in metres: 0 at 12 o'clock, right of track clockwise.
inline constexpr face::Linear NAS_LBU_NEEDLE{0, -90, 0.006};

inline constexpr face::Dial NAS_UK_DIALS[] = {{0x81C1, 0, 0, 350, 30, 10, NAS_MAP_ANGLE_NEEDLE, 10, 1, "×10°", 0}};
inline constexpr face::Dial NAS_S_DIALS[] = {
    {0x8202, 0, 0, 900, 100, 20, NAS_KM_NEEDLE, 100, 1, "×100 м", 0},
    {0x8201, 0, 0, 90000, 10000, 0, NAS_HUNDRED_KM_NEEDLE, 1000, 0.55, "км", 0},
};
inline constexpr face::Dial NAS_Z_DIALS[] = {
    {0x8242, 0, 0, 900, 100, 20, NAS_KM_NEEDLE, 100, 1, "×100 м", 0},
    {0x8241, 0, 0, 90000, 10000, 0, NAS_HUNDRED_KM_NEEDLE, 1000, 0.55, "км", 0},
};
inline constexpr face::Dial NAS_SZ_DIALS[] = {
    {0x8302, 0x8303, 0, 900000, 100000, 20000, NAS_SZ_NEEDLE, 100000, 1, "×100 км", 0},
    {0x8301, 0, 0, 4000000, 1000000, 250000, NAS_SZ_SMALL_NEEDLE, 1000000, 1, nullptr, 0},
};
inline constexpr face::Dial NAS_LBU_DIALS[] = {{0x8282, 0, -25000, 25000, 5000, 1000, NAS_LBU_NEEDLE, 1000, 1, "км", 0}};
inline constexpr face::Drum NAS_SPEED_DRUMS[] = {face::digit_drum(0x8182)};

inline constexpr face::Face NAS_1_UGOL_KARTY_FACE{"NAS_1_Ugol_Karty", face::Look::Round, "УГОЛ КАРТЫ", "NAS-1 UK", NAS_UK_DIALS};
inline constexpr face::Face NAS_1_S_FACE{"NAS_1_S_koordinat", face::Look::Round, "S", "NAS-1 S", NAS_S_DIALS};
inline constexpr face::Face NAS_1_Z_FACE{"NAS_1_V_koordinat", face::Look::Round, "Z", "NAS-1 Z", NAS_Z_DIALS};
inline constexpr face::Face NAS_1_SZ_FACE{"NAS_1_S_V_koordinat", face::Look::Round, "S  Z", "NAS-1 S-Z", NAS_SZ_DIALS};
inline constexpr face::Face NAS_1_LBU_FACE{"NAS_1_LBU", face::Look::Round, "ЛБУ", "NAS-1 LBU", NAS_LBU_DIALS};
inline constexpr face::Face NAS_1_SKOR_SNOS_FACE{"NAS_1_skor_snos", face::Look::Counter, "W  УС", "NAS-1 W US", {}, NAS_SPEED_DRUMS};
