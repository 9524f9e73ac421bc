#include "rsbnstation/rsbn_receiver.h"

#include <cmath>

#include "gauge_core/gauge_builders.h"
#include "gauge_core/sim_tokens.h"
#include "rsbnstation/rsbn_constants.h"
#include "rsbnstation/vector3.h"

namespace {
namespace T = sim_tokens;

constexpr double longitude_scale = rsbn_deg_to_rad / T::LONGITUDE_UNITS_PER_DEGREE;
constexpr double latitude_scale = rsbn_deg_to_rad / T::LATITUDE_METRES_PER_DEGREE;

constexpr double horizon_per_root_metre = 3570.0;
// Above this cosine between the beacon's vertical and the line to the aircraft
// (about 45 degrees) the aircraft is in the beacon's cone of silence.
constexpr double cone_cosine = 0.707;
constexpr double radial_period = 2.0;  // seconds
}  // namespace

RsbnReceiver::RsbnReceiver()
    : longitudeVar(token(T::LONGITUDE)),
      latitudeVar(token(T::LATITUDE)),
      altitudeVar(token(T::ALTITUDE)),
      timeVar(token(T::SIM_TIME)),
      headingVar(token(T::HEADING)),
      magneticHeadingVar(token(T::MAGNETIC_HEADING)) {}

bool RsbnReceiver::Fail() {
    radial = 0.0;
    slantRange = 0.0;
    bearing = 0.0;
    return false;
}

bool RsbnReceiver::Compute() {
    selected = no_station;
    if (channel < 1 || channel > RsbnStationTable::channels) return Fail();

    double longitude = token_value(&longitudeVar) * longitude_scale;
    double latitude = token_value(&latitudeVar) * latitude_scale;
    altitude = token_value(&altitudeVar);
    // A host value that is no number places the aircraft nowhere: nothing received.
    if (!std::isfinite(longitude) || !std::isfinite(latitude) || !std::isfinite(altitude)) return Fail();
    aircraft.SetGeodetic(longitude, latitude, altitude);

    // Below the ellipsoid there is no line of sight to speak of.
    double horizon = horizon_per_root_metre * std::sqrt(altitude > 0.0 ? altitude : 0.0);
    int32_t count = stations.Count(channel);
    for (int32_t i = 0; i < count; ++i) {
        RsbnStation& s = stations.Station(channel, i);
        s.lastDistance = Difference(aircraft, s.point).Len();
        if (s.lastDistance < horizon) selected = i;  // the last one in file order wins
    }
    if (selected == no_station) return Fail();

    const RsbnStation& station = stations.Station(channel, selected);
    Vector3 d = Difference(aircraft, station.point);
    double distance = d.Len();
    // Straight above the beacon (distance 0) is the middle of the cone.
    if (!(distance > 0.0)) return Fail();
    double cosine = Dot(Position(station.point), d) / (station.point.R() * distance);
    if (cosine > cone_cosine) return Fail();

    slantRange = station.lastDistance;

    double now = token_value(&timeVar);
    // A clock that ran backwards (a new flight) starts the period afresh, so the
    // radial of the new position is measured at once instead of after the old
    // flight's time has passed again.
    if (now < lastRadialTime || now - lastRadialTime > radial_period) {
        radial = ::Bearing(station.point, aircraft);
        lastRadialTime = now;
    }

    // Magnetic bearing to the beacon: the true one less the east variation where
    // the aircraft is. The heading itself does not enter: the bearing to a
    // beacon is the same whichever way the nose points.
    double variation = T::east_variation(token_value(&headingVar), token_value(&magneticHeadingVar));
    if (!std::isfinite(variation)) variation = 0.0;
    bearing = ::Bearing(aircraft, station.point) - variation * rsbn_deg_to_rad;
    if (bearing < 0.0) bearing += rsbn_two_pi;
    else if (bearing > rsbn_two_pi) bearing -= rsbn_two_pi;
    return true;
}
