/*
 * Vector3 holds a vector in Cartesian or polar form and works out the other form only when it is
 * first asked for. Each setter marks only the form it writes as valid, and each getter converts
 * into the form it reads, caching the result in mutable fields so that const getters can fill
 * them. The free functions are built from these getters: Difference, Dot and Cross work on
 * Cartesian components, and Bearing combines them into the true direction between two GeoPoints.
 */
#include "rsbnstation/vector3.h"

#include <algorithm>
#include <cmath>

#include "rsbnstation/rsbn_constants.h"

// Both forms start valid, because all-zero fields mean the same vector in either form.
Vector3::Vector3() = default;

Vector3 Vector3::Cartesian(double cx, double cy, double cz) {
    Vector3 v;
    v.SetCartesian(cx, cy, cz);
    return v;
}

Vector3 Vector3::Polar(double az, double el, double len) {
    Vector3 v;
    v.SetPolar(az, el, len);
    return v;
}

void Vector3::SetCartesian(double cx, double cy, double cz) {
    x = cx;
    y = cy;
    z = cz;
    cartesianValid = true;
    polarValid = false;
}

// The old x, y and z stay in place but are ignored until MakeCartesian rebuilds them.
void Vector3::SetPolar(double az, double el, double len) {
    azimuth = az;
    elevation = el;
    length = len;
    polarValid = true;
    cartesianValid = false;
}

double Vector3::Get(int index) const {
    switch (index) {
    case Azimuth: return Az();
    case Elevation: return El();
    case Length: return Len();
    default: return 0.0;
    }
}

double Vector3::Az() const { MakePolar(); return azimuth; }
double Vector3::El() const { MakePolar(); return elevation; }
double Vector3::Len() const { MakePolar(); return length; }
double Vector3::X() const { MakeCartesian(); return x; }
double Vector3::Y() const { MakeCartesian(); return y; }
double Vector3::Z() const { MakeCartesian(); return z; }

void Vector3::MakePolar() const {
    if (polarValid) return;
    double horizontal = std::sqrt(x * x + y * y);
    length = std::sqrt(x * x + y * y + z * z);
    // The origin gets azimuth 0 rather than atan2's result. A negative angle is lifted by one
    // turn: (0, -1, 0) gives -pi/2, which is kept as 3*pi/2.
    azimuth = (x == 0.0 && y == 0.0) ? 0.0 : std::atan2(y, x);
    if (azimuth < 0.0) azimuth += rsbn_two_pi;
    elevation = (z == 0.0 && horizontal == 0.0) ? 0.0 : std::atan2(z, horizontal);
    // A downward vector therefore keeps an elevation just below 2*pi, which the sin and cos in
    // MakeCartesian treat the same as the negative angle.
    if (elevation < 0.0) elevation += rsbn_two_pi;
    polarValid = true;
}

void Vector3::MakeCartesian() const {
    if (cartesianValid) return;
    double cos_el = std::cos(elevation);
    x = length * cos_el * std::cos(azimuth);
    y = length * cos_el * std::sin(azimuth);
    z = length * std::sin(elevation);
    cartesianValid = true;
}

Vector3 Position(const GeoPoint& p) { return Vector3::Cartesian(p.X(), p.Y(), p.Z()); }

Vector3 Difference(const Vector3& a, const Vector3& b) {
    return Vector3::Cartesian(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z());
}

Vector3 Difference(const GeoPoint& a, const GeoPoint& b) {
    return Vector3::Cartesian(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z());
}

double Dot(const Vector3& a, const Vector3& b) { return a.X() * b.X() + a.Y() * b.Y() + a.Z() * b.Z(); }

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return Vector3::Cartesian(a.Y() * b.Z() - a.Z() * b.Y(),
                              a.Z() * b.X() - a.X() * b.Z(),
                              a.X() * b.Y() - a.Y() * b.X());
}

double Bearing(const GeoPoint& from, const GeoPoint& to) {
    // Unit reference vector in the equatorial plane, with its azimuth rsbn_half_pi below the
    // longitude of from; the bearing is the angle between it and the plane's normal.
    Vector3 west = Vector3::Polar(from.Lon() - rsbn_half_pi, 0.0, 1.0);
    Vector3 from_v = Position(from);
    Vector3 normal = Cross(from_v, Position(to));
    double normal_length = normal.Len();
    // Coincident or opposite points make the cross product zero. The negated test also returns 0
    // when the length is NaN.
    if (!(normal_length > 0.0)) return 0.0;
    // Rounding can put the cosine a hair outside -1..1, where arccos has no value.
    double c = std::clamp(Dot(normal, west) / (west.Len() * normal_length), -1.0, 1.0);
    double angle = std::acos(c);
    // The sign of from against normal × west tells which half turn the angle lies in; on the
    // negative side the result is 2*pi minus the acos value.
    return Dot(from_v, Cross(normal, west)) >= 0.0 ? angle : rsbn_two_pi - angle;
}
