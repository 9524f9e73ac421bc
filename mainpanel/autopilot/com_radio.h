// The frequency words the host exchanges with the VHF radios: BCD16 of four
// digits, the leading "1" of the megahertz left out (122.725 MHz is 0x2272).
#pragma once

#include <cstdint>

// Packs the 10000s, 1000s, 100s and 10s digits of kHz modulo 100000.
uint32_t com_encode(uint32_t khz);
// 100000 + the three upper digits + 0, 25, 50 or 75 kHz for a last digit of
// 0, 2, 5 or 7 (any other last digit adds nothing). False, leaving `khz`, for a
// word above 0xFFFF or with a digit above 9.
bool com_decode(uint32_t word, uint32_t* khz);
