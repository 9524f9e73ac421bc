// The RSBN set behind the invisible gauge "rsbn-logic": reads the crew's
// settings from named variables, runs the receiver, computes the course
// deviation of the selected mode, smooths what the indicators show and
// publishes it, once per panel update.
//
// Named variables read ("number" units):
//   "RSBN_Channel10", "RSBN_Channel1"  tens and units of the channel
//   "RSBN_Mode"                        deviation mode (1, 2 radial; 3, 4 orbit; 5 target)
//   "RSBN_Azimuth", "RSBN_Orbit"       set radial (rad) and set distance (m)
//   "RSBN_Course_set"                  course through the target point (rad)
//   "RSBN_Target_angle", "RSBN_Target_dist"  target point from the beacon (rad, m)
//   "RSBN power", "PO4500"             set switched on; power converter running
// Named variables written:
//   "RSBN_Slant_range" (m), "RSBN_Radial" (rad, 0..2*pi), "RSBN_Bearing" (magnetic,
//   rad), "RSBN_CDI" (deviation m * 0.018), "RSBN_Approach", "RSBN_Over",
//   "RSBN_Azimuth_Is_lost", "RSBN_Distance_Is_lost" (0 or 1)
// "RSBN_Is_on" is registered for the panel gauges and left alone here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rsbnstation/rsbn_receiver.h"

class RsbnLogic {
public:
    // The named variables in the order they are looked up (or created).
    enum Var : int {
        InChannel10, InChannel1, InMode, InAzimuth, InOrbit, InCourseSet, InTargetAngle, InTargetDist, InPower,
        InPo4500, OutSlantRange, OutRadial, OutBearing, OutCdi, OutAzimuthLost, OutDistanceLost, OutApproach,
        OutOver, IsOn,
        var_count
    };
    static const std::array<const char*, var_count> var_names;

    // Finds or creates the 19 named variables; asks the host for the "number"
    // units on the first creation in the process.
    RsbnLogic();

    // Reads the beacon file from the folder of the module file.
    bool LoadStations(const std::string& folder);

    void Update();

    RsbnReceiver& Receiver() { return receiver; }
    int32_t VarId(Var v) const { return ids[v]; }
    double RangeOut() const { return rangeOut; }
    double RadialOut() const { return radialOut; }
    double BearingOut() const { return bearingOut; }
    double DeviationOut() const { return deviationOut; }
    bool ApproachFlag() const { return approach; }
    bool OverFlag() const { return over; }
    bool DistanceLost() const { return distanceLost; }
    bool AzimuthLost() const { return azimuthLost; }

private:
    double Read(Var v) const;
    void Write(Var v, double value) const;
    double Deviation();
    void Smooth();
    void Publish() const;

    std::array<int32_t, var_count> ids{};

    int32_t mode = 0;
    int32_t channel = 0;
    double azimuthSet = 0, orbitSet = 0, courseSet = 0, targetAngle = 0, targetDist = 0;

    double slantRange = 0, radial = 0, bearing = 0, deviation = 0;
    double rangeOut = 0, radialOut = 0, bearingOut = 0, deviationOut = 0;
    bool approach = false, over = false, distanceLost = false, azimuthLost = false;

    RsbnReceiver receiver;
};

// Whole part of a host value as an int32: toward zero, limited to the int32
// range, 0 for a value that is no number.
int32_t TruncateToInt(double value);
