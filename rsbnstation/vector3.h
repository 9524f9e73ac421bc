// A three-dimensional vector in two forms, Cartesian (x, y, z) and polar
// (azimuth in the x-y plane from +x towards +y, elevation above that plane,
// length), with the same compute-on-first-use scheme as GeoPoint; and the
// vector operations the receiver's geometry is built from.
//
// Polar angles are radians in 0..2*pi: a negative azimuth or elevation is
// given one turn (the module's own 2*pi) added.
#pragma once

#include "rsbnstation/geo_point.h"

class Vector3 {
public:
    enum Component : int { Azimuth = 0, Elevation = 1, Length = 2 };

    Vector3();  // the zero vector
    static Vector3 Cartesian(double x, double y, double z);
    static Vector3 Polar(double azimuth, double elevation, double length);

    void SetCartesian(double x, double y, double z);
    void SetPolar(double azimuth, double elevation, double length);

    // Polar component by index; 0 for an index outside 0..2.
    double Get(int index) const;
    double Az() const;
    double El() const;
    double Len() const;
    double X() const;
    double Y() const;
    double Z() const;

private:
    void MakePolar() const;
    void MakeCartesian() const;

    mutable double x = 0, y = 0, z = 0;
    mutable double azimuth = 0, elevation = 0, length = 0;
    mutable bool cartesianValid = true;
    mutable bool polarValid = true;
};

// The Earth-centred position of a point as a vector.
Vector3 Position(const GeoPoint& p);

// Cartesian a - b.
Vector3 Difference(const Vector3& a, const Vector3& b);
Vector3 Difference(const GeoPoint& a, const GeoPoint& b);

double Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);

// The true direction, clockwise from north in 0..2*pi, in which `to` lies seen
// from `from`: the direction of the plane through both points and the Earth's
// centre, measured at `from` in the plane square to its radius. 0 when the
// points coincide or lie opposite each other (no single plane).
double Bearing(const GeoPoint& from, const GeoPoint& to);
