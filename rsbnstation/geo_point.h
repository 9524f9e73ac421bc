// A point of the Earth on the WGS-84 ellipsoid, kept in two forms: geodetic
// (longitude, latitude, height) and Earth-centred Cartesian (x, y, z). Setting
// one form makes the other stale; it is computed again on first use, so a
// beacon's Cartesian position is worked out once and an aircraft position set
// every update costs one conversion.
//
// Angles are radians (east and north positive), lengths metres.
#pragma once

class GeoPoint {
public:
    // Components by index, as the receiver asks for them.
    enum Component : int {
        Longitude = 0,          // lambda
        Latitude = 1,           // phi
        Radius = 2,             // distance from the Earth's centre
        Height = 3,             // above the ellipsoid
        PrimeVerticalRadius = 4 // N, a by-product of the conversions
    };

    GeoPoint();  // longitude 0, latitude 0, height 0
    static GeoPoint FromGeodetic(double longitude, double latitude, double height);
    static GeoPoint FromCartesian(double x, double y, double z);

    void SetGeodetic(double longitude, double latitude, double height);
    void SetCartesian(double x, double y, double z);
    // Sets one geodetic component (Longitude, Latitude or Height); the radius and
    // N follow from the others and cannot be set: false for those indices.
    bool Set(int index, double value);

    // Component by index; 0 for an index outside 0..4.
    double Get(int index) const;
    double Lon() const;
    double Lat() const;
    double H() const;
    double N() const;
    double X() const;
    double Y() const;
    double Z() const;
    double R() const;

    bool GeodeticValid() const { return geodeticValid; }
    bool CartesianValid() const { return cartesianValid; }

private:
    void MakeGeodetic() const;
    void MakeCartesian() const;

    mutable double lon = 0, lat = 0, h = 0, n = 0;
    mutable double x = 0, y = 0, z = 0, r = 0;
    mutable bool geodeticValid = true;
    mutable bool cartesianValid = false;
};
