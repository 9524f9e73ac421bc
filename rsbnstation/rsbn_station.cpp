/*
 * Keeps the beacons in fixed arrays, one row per channel, with a count for each row. Clear only
 * zeroes the counts, so old entries stay until Add overwrites them.
 */
#include "rsbnstation/rsbn_station.h"

bool RsbnStationTable::Add(int32_t channel, const GeoPoint& point) {
    if (channel < 1 || channel > channels) return false;
    int32_t& count = counts[channel - 1];
    if (count >= stations_per_channel) return false;
    stations[channel - 1][count] = RsbnStation{point, 0.0};
    ++count;
    return true;
}

void RsbnStationTable::Clear() { counts.fill(0); }

int32_t RsbnStationTable::Count(int32_t channel) const {
    return channel < 1 || channel > channels ? 0 : counts[channel - 1];
}

int32_t RsbnStationTable::Total() const {
    int32_t total = 0;
    for (int32_t c : counts) total += c;
    return total;
}
