// RSBN ground beacons and the table that holds them by channel.
#pragma once

#include <array>
#include <cstdint>

#include "rsbnstation/geo_point.h"

// One beacon: where it stands, and its straight-line distance to the aircraft
// as worked out in the latest update (metres).
struct RsbnStation {
    GeoPoint point;
    double lastDistance = 0.0;
};

// Channels 1..40, each with up to 20 beacons in the order the beacon file lists
// them. Fixed storage: filling the table allocates nothing.
class RsbnStationTable {
public:
    static constexpr int32_t channels = 40;
    static constexpr int32_t stations_per_channel = 20;

    // Adds a beacon as the next one of its channel; false (nothing stored) for a
    // channel outside 1..40 or a channel that already holds 20.
    bool Add(int32_t channel, const GeoPoint& point);
    void Clear();

    // Number of beacons of a channel; 0 outside 1..40.
    int32_t Count(int32_t channel) const;
    int32_t Total() const;
    // The i-th beacon of a channel (i < Count(channel)).
    RsbnStation& Station(int32_t channel, int32_t i) { return stations[channel - 1][i]; }
    const RsbnStation& Station(int32_t channel, int32_t i) const { return stations[channel - 1][i]; }

private:
    std::array<std::array<RsbnStation, stations_per_channel>, channels> stations{};
    std::array<int32_t, channels> counts{};
};
