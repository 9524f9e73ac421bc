// The channel memories of both ARK-11 receivers on disk.
//
// "ark11.dat" keeps the memories from one simulator run to the next: 160 bytes,
// forty little-endian signed 32-bit integers, no header:
//   offset   0: receiver 1 channel_band[0..9]
//   offset  40: receiver 1 channel_fine_hz[0..9]
//   offset  80: receiver 2 channel_band[0..9]
//   offset 120: receiver 2 channel_fine_hz[0..9]
// A shorter file lacks the values at its end, which count as 0. Values out of
// what the receiver can tune (band 0..7, fine 0..160000 Hz) come only from a
// damaged file and are limited to the nearest value in range, so every channel
// stays tunable and a stray bit never sends the set off its scale.
//
// "ark11.cfg" is the crew's profile text from which the presets 1..9 of one
// receiver are imported: section "ARK11_1" or "ARK11_2", keys "kanal_1" ..
// "kanal_9", each a frequency in hertz ("kanal_1=345500"). Channel 0 is never
// imported; a missing key or the value -2 leaves the channel as it is.
#pragma once

#include <cstddef>
#include <cstdint>

#include "radiocompass/ark11_receiver.h"

constexpr std::size_t ARK11_DAT_SIZE = 160;
constexpr const char* ARK11_DAT_NAME = "ark11.dat";
constexpr const char* ARK11_CFG_NAME = "ark11.cfg";

// ---------------------------------------------------------------- ark11.dat

// The memories of both receivers from the file image (size may be anything; only
// the first 160 bytes count, missing ones are 0). Values are limited as above.
void ark11_decode_memory(const uint8_t* data, std::size_t size, Ark11Receiver receivers[2]);
void ark11_encode_memory(const Ark11Receiver receivers[2], uint8_t out[ARK11_DAT_SIZE]);

// Loads both memories when the file can be opened and read; false (memories
// untouched) when it is missing or unreadable.
bool ark11_load_memory(const char* path, Ark11Receiver receivers[2]);

// Writes both memories to a new file beside `path` and renames it over `path`,
// so the old file stays whole when anything fails. A file that is read-only (no
// write permission bit) or not a regular file is left alone. False when nothing
// was saved. Through a symbolic link the linked file changes; a replaced file
// keeps its permissions.
bool ark11_save_memory(const char* path, const Ark11Receiver receivers[2]);

// ---------------------------------------------------------------- ark11.cfg

// The number at the start of a profile value, read the way the set's own reader
// reads it: blanks, a sign, decimal digits with an optional fraction and
// exponent; text that does not start with a number reads 0. Independent of the
// process locale.
double ark11_parse_number(const char* text);

// One kanal value: false when the channel is to stay unchanged (-2), else the
// band and fine offset of the frequency, limited to 120.0 .. 1340.0 kHz and
// brought down to the 0.5 kHz grid.
bool ark11_channel_from_text(const char* text, int32_t* band, int32_t* fine_hz);

// Imports kanal_1 .. kanal_9 of section "ARK11_<receiver_number>" (1 or 2).
void ark11_import_channels(const char* cfg_path, int receiver_number, Ark11Receiver& rx);
