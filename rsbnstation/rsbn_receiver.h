// The RSBN receiver: picks the beacon of the tuned channel that the aircraft can
// receive and measures slant range, radial (direction from the beacon to the
// aircraft) and the magnetic bearing to the beacon.
//
// Host values read on each Compute (sim_tokens names and scales):
//   LONGITUDE, LATITUDE  aircraft position, brought to degrees by the header's
//                        scales and to radians by the module's own factor, the
//                        one the beacon file's degrees go through
//   ALTITUDE             aircraft altitude, metres
//   SIM_TIME             simulation time, seconds (the radial is re-measured every 2 s)
//   HEADING, MAGNETIC_HEADING   their difference is the east variation that
//                        turns the true bearing into the magnetic one
#pragma once

#include <cstdint>

#include "gauge_core/gauge_decl.h"
#include "rsbnstation/geo_point.h"
#include "rsbnstation/rsbn_station.h"

class RsbnReceiver {
public:
    static constexpr int32_t no_station = -1;

    RsbnReceiver();

    void SetChannel(int32_t c) { channel = c; }
    int32_t Channel() const { return channel; }

    // One measurement on the tuned channel. False when there is nothing to
    // measure: channel outside 1..40, no beacon of the channel within the radio
    // horizon, or the aircraft inside the cone of silence above the selected one.
    bool Compute();

    RsbnStationTable& Stations() { return stations; }
    const RsbnStationTable& Stations() const { return stations; }
    const GeoPoint& Aircraft() const { return aircraft; }
    double Altitude() const { return altitude; }
    int32_t Selected() const { return selected; }  // index in the channel, or no_station
    double Radial() const { return radial; }
    double SlantRange() const { return slantRange; }
    double Bearing() const { return bearing; }
    double LastRadialTime() const { return lastRadialTime; }

private:
    // Clears the three measurements (the radial too) and reports failure.
    bool Fail();

    int32_t channel = 0;
    RsbnStationTable stations;
    GeoPoint aircraft;
    double altitude = 0.0;
    int32_t selected = no_station;
    double radial = 0.0;
    double slantRange = 0.0;
    double bearing = 0.0;
    double lastRadialTime = 0.0;

    MODULE_VAR longitudeVar;
    MODULE_VAR latitudeVar;
    MODULE_VAR altitudeVar;
    MODULE_VAR timeVar;
    MODULE_VAR headingVar;
    MODULE_VAR magneticHeadingVar;
};
