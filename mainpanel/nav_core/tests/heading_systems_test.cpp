// Latitude, meridian convergence and the slaved course-system gyro, driven on the
// in-process host.
#include <cmath>
#include <vector>

#include "gauge_core/sim_tokens.h"
#include "mainpanel/nav_core/nav_helpers.h"
#include "mainpanel/nav_core/tests/nav_fixture.h"

namespace navtest {
namespace {

namespace T = sim_tokens;

constexpr double PI = 3.14159265358979323846;
double sin_deg(double degrees) { return std::sin(degrees * PI / 180.0); }

class Headings : public NavCoreTest {
protected:
    void SetUp() override {
        NavCoreTest::SetUp();
        at(55.0, 20.0);
        host->set(T::HEADING, 100).set(T::MAGNETIC_HEADING, 100);
        install();
        gyro_convergence = 0.0;
    }
    void at(double latitude, double longitude) {
        host->set(T::LATITUDE, InProcessHost::latitude_token(latitude)).set(T::LONGITUDE, InProcessHost::longitude_token(longitude));
    }
    // Powers the course system (DC, inverter, GIK breaker); ac_power follows one update later.
    void power_course_system(bool on) {
        power(on);
        azs_pt1000 = on ? 1 : 0;
        gik_power_sw = on ? 1 : 0;
        update(2);
    }
    // Puts the powered gyro `error` degrees off the magnetic heading (host heading 100).
    void gyro_error(double error) {
        host->set(T::HEADING, 100).set(T::MAGNETIC_HEADING, 137);
        gyro1_offset = 37.0 + error;
        gyro_convergence = 0.0;
    }
    // Runs until the next 6-second step has changed the gyro offset; the change.
    double next_six_second_step(int* frames_taken = nullptr) {
        gik_fast_align = 0;
        for (int i = 1; i <= 200; ++i) {
            const double before = gyro1_offset;
            update();
            if (gyro1_offset != before) {
                if (frames_taken) *frames_taken = i;
                return gyro1_offset - before;
            }
        }
        ADD_FAILURE() << "no 6-second step within 200 updates";
        return 0.0;
    }
};

TEST_F(Headings, LatitudeFromTheHostsMetresNorth) {
    for (double lat : {0.0, 55.75, -33.9, 89.0}) {
        at(lat, 20.0);
        update();
        EXPECT_NEAR(latitude_deg, lat, 1e-9);
    }
}

TEST_F(Headings, ConvergenceFlyingDueEastAtLatitude60) {
    // 10 degrees of longitude in steps of 0.01: the convergence moves in steps of 0.06
    at(60.0, 20.0);
    update();
    gyro_convergence = 0.0;
    for (int i = 1; i <= 1000; ++i) {
        at(60.0, 20.0 + 0.01 * i);
        update();
    }
    EXPECT_NEAR(gyro_convergence, -sin_deg(60.0) * 10.0, sin_deg(60.0) * 0.06);  // about -8.66
    EXPECT_LT(gyro_convergence, -8.6);
}

TEST_F(Headings, ConvergenceMovesOnlyOnSteps) {
    struct Case {
        double from, to;  // longitude
        bool moves;
    };
    const Case cases[] = {
        {20.0, 20.04, false}, {20.0, 20.049, false}, {20.0, 20.051, true},
        {20.0, 19.951, false}, {20.0, 19.949, true},
        {179.98, -179.98, false},   // 0.04 across the 180 meridian
        {179.98, -179.94, true},    // 0.08 east across it
        {-179.96, 179.96, true},    // 0.08 west across it
        {359.97, 0.03, true},       // across 0 in the 0..360 form
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        at(45.0, c.from);
        update();
        lon_ref = c.from;  // a step was just taken here
        gyro_convergence = 10.0;
        at(45.0, c.to);
        update();
        double d = c.to - c.from;
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        if (c.moves) {
            EXPECT_NEAR(gyro_convergence, 10.0 - sin_deg(45.0) * d, 1e-6);
            EXPECT_NEAR(lon_ref, c.to, 1e-9);
        } else {
            EXPECT_EQ(gyro_convergence, 10.0);
            EXPECT_NEAR(lon_ref, c.from, 1e-9);
        }
    }
}

TEST_F(Headings, SmallLongitudeChangesAddUpToAStep) {
    at(30.0, 20.0);
    update();
    lon_ref = 20.0;
    gyro_convergence = 0.0;
    at(30.0, 20.03);
    update();
    EXPECT_EQ(gyro_convergence, 0.0);
    at(30.0, 20.06);
    update();
    EXPECT_NEAR(gyro_convergence, -0.5 * 0.06, 1e-6);
}

TEST_F(Headings, ConvergenceStaysWithinPlusMinus360) {
    gyro_convergence = 355.0;
    at(-80.0, 20.0);
    update();
    lon_ref = 20.0;
    at(-80.0, 30.0);  // +10 degrees at 80 south: +9.85
    update();
    EXPECT_NEAR(gyro_convergence, 355.0 + sin_deg(80.0) * 10.0 - 360.0, 1e-4);
}

TEST_F(Headings, UnpoweredGyroFreezesItsReadingThroughATurn) {
    power_course_system(false);
    const double frozen = gyro1_heading;
    const double course = course_heading;
    const double iku = iku_heading;
    for (int h = 100; h <= 190; h += 5) {
        host->set(T::HEADING, h).set(T::MAGNETIC_HEADING, h + 3);
        update(20);
        EXPECT_NEAR(gyro1_heading, frozen, 1e-9) << h;
    }
    EXPECT_EQ(course_heading, course);
    EXPECT_EQ(iku_heading, iku);
    // power returns: the reading continues from the frozen value
    power(true);
    azs_pt1000 = 1;
    gik_power_sw = 1;
    update(2);
    EXPECT_NEAR(gyro1_heading, frozen, 1e-6);
    EXPECT_NEAR(course_heading, frozen, 1e-6);
    host->set(T::HEADING, 200);  // and turns with the aircraft from there
    update(2);
    EXPECT_NEAR(gyro1_heading, frozen + 10.0 > 360.0 ? frozen + 10.0 - 360.0 : frozen + 10.0, 1e-6);
}

TEST_F(Headings, CourseHeadingIsThePreviousUpdatesGyro) {
    power_course_system(true);
    gyro_error(0.0);
    update(2);
    const double g = gyro1_heading;
    host->set(T::HEADING, 110);
    update();
    EXPECT_NEAR(gyro1_heading, g + 10.0, 1e-9);
    EXPECT_NEAR(course_heading, g, 1e-9);
    EXPECT_NEAR(iku_heading, g, 1e-9);
    update();
    EXPECT_NEAR(course_heading, g + 10.0, 1e-9);
}

TEST_F(Headings, SlavingRatePerSixSeconds) {
    power_course_system(true);
    gyro1_drift = 0.0;
    struct Case {
        double error;
        double step;
    };
    for (Case c : {Case{10.0, -0.5}, Case{-10.0, 0.5}, Case{170.0, -0.5}, Case{-170.0, 0.5}, Case{1.0, -0.5},
                   Case{-1.0, 0.5}, Case{0.5, -0.15}, Case{-0.5, 0.15}, Case{-0.99, 0.15}}) {
        SCOPED_TRACE(c.error);
        gyro_error(c.error);
        EXPECT_NEAR(wrap_180(next_six_second_step()), c.step, 1e-9);
        EXPECT_NEAR(gik_error, c.error, 1e-9);  // the error the step acted on
    }
    // one step every 6 seconds of the host clock
    gyro_error(20.0);
    next_six_second_step();
    int frames = 0;
    next_six_second_step(&frames);
    EXPECT_EQ(frames, 6 * 18);
}

TEST_F(Headings, GyroErrorWrapsTheShortWay) {
    power_course_system(true);
    host->set(T::HEADING, 350).set(T::MAGNETIC_HEADING, 10);
    gyro1_offset = 0.0;
    gyro_convergence = 0.0;
    update();
    EXPECT_NEAR(gik_error, -20.0, 1e-9);  // 350 is 20 degrees short of 10
    EXPECT_EQ(gik_direction, 1.0);
}

TEST_F(Headings, ExactAgreementKeepsTheSlavingDirection) {
    power_course_system(true);
    gyro1_drift = 0.0;
    struct Case {
        double error;
        double direction;
    };
    for (Case c : {Case{5.0, -1.0}, Case{0.0, -1.0}, Case{-5.0, 1.0}, Case{0.0, 1.0}}) {
        gyro_error(c.error);
        update();
        EXPECT_EQ(gik_direction, c.direction) << c.error;
    }
    // at agreement with direction +1 the 6-second step pushes the gyro by +0.15
    gyro_error(0.0);
    EXPECT_NEAR(next_six_second_step(), 0.15, 1e-9);
}

TEST_F(Headings, EarthRateDriftDependsOnLatitude) {
    power_course_system(true);
    gyro1_drift = 0.0;
    struct Case {
        double latitude;
        double earth_rate;  // degrees per 6 s beyond the slaving step
    };
    const Case cases[] = {
        {55.0, 0.0},
        {0.0, 0.025 * sin_deg(55.0)},                    // about +0.0205
        {90.0, 0.025 * (sin_deg(55.0) - 1.0)},
        {-30.0, 0.025 * (sin_deg(55.0) + 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        at(c.latitude, 20.0);
        gyro_error(20.0);  // slaving -0.5 per step
        update();
        EXPECT_NEAR(next_six_second_step() + 0.5, c.earth_rate, 2e-6);
    }
}

TEST_F(Headings, RandomDriftIsAddedEverySixSeconds) {
    power_course_system(true);
    gyro1_drift = 0.003;
    gyro_error(20.0);
    update();
    EXPECT_NEAR(next_six_second_step(), -0.5 + 0.003, 1e-9);
}

TEST_F(Headings, FastAlignmentAtHalfADegreePerUpdate) {
    power_course_system(true);
    gyro_error(30.0);
    host->set_frame(18 * 61);  // clock second 1: no 6-second step in the next 2 seconds
    update();
    const double start = gyro1_offset;
    gik_fast_align = 1;
    update(18);
    EXPECT_NEAR(gyro1_offset - start, -9.0, 1e-9);  // 9 degrees per second toward the magnetic heading
    EXPECT_NEAR(gik_error, 30.0 - 8.5, 1e-9);       // the error is taken before each update's alignment
    gik_fast_align = 0;
    const double hold = gyro1_offset;
    update(10);
    EXPECT_EQ(gyro1_offset, hold);
}

TEST_F(Headings, FastAlignmentNeedsPower) {
    power_course_system(false);
    gyro_error(30.0);
    gik_fast_align = 1;
    const double frozen = gyro1_heading;
    update(18);
    EXPECT_NEAR(gyro1_heading, frozen, 1e-9);
}

TEST_F(Headings, TrueHeadingIsCourseHeadingPlusDeclination) {
    power_course_system(false);
    struct Case {
        double course, magvar, expected;
    };
    for (Case c : {Case{355, 10, 5}, Case{10, -20, 350}, Case{100, 7.5, 107.5}, Case{0, 0, 0}}) {
        course_heading = c.course;
        magvar_set = c.magvar;
        update();
        EXPECT_NEAR(true_heading, c.expected, 1e-9);
    }
}

TEST_F(Headings, GyroSlavesToTheMagneticHeadingAtTheSlavingRates) {
    // Install at tick 20: no random drift, gyro seeded at 167 degrees, course output at 238.
    host->set(T::TICK18, 20);
    at(55.0, 20.0);  // the compensated latitude: no earth-rate drift
    install();
    ASSERT_EQ(gyro1_drift, 0.0);
    ASSERT_DOUBLE_EQ(gyro1_heading, 167.0);
    gyro_convergence = 0.0;
    host->set(T::HEADING, 100).set(T::MAGNETIC_HEADING, 137);
    power_course_system(false);
    // long enough for the 6-second pacing to have armed and stepped once: its first
    // step after load comes on the update after it arms, later ones 6 seconds apart
    update(2 * 6 * InProcessHost::TICKS_PER_SECOND);
    ASSERT_NEAR(gyro1_heading, 167.0, 1e-9);  // unpowered: the seed stands, 30 degrees off

    power_course_system(true);
    ASSERT_NEAR(gik_error, 30.0, 1e-9);
    // 0.5 degree every 6 seconds (5 degrees a minute) down to agreement within 1 degree
    std::vector<double> errors;
    int frames = 0;
    for (int step = 1; step <= 58; ++step) {
        next_six_second_step(step == 1 ? nullptr : &frames);
        update();
        errors.push_back(gik_error);
        if (step > 1) {
            ASSERT_EQ(frames, 6 * InProcessHost::TICKS_PER_SECOND - 1) << step;
        }
        ASSERT_NEAR(gik_error, 30.0 - 0.5 * step, 1e-9) << "after step " << step;
    }
    EXPECT_NEAR(errors[9], 25.0, 1e-9);  // one minute
    // then 0.15 per step (1.5 degrees a minute), settling around agreement
    const double fine[] = {0.5, 0.35, 0.2, 0.05, -0.1, 0.05, -0.1};
    for (double expected : fine) {
        next_six_second_step();
        update();
        EXPECT_NEAR(gik_error, expected, 1e-9);
    }
    update();  // the course output shows the gyro of the previous update
    EXPECT_NEAR(course_heading, gyro1_heading, 1e-9);
    EXPECT_NEAR(course_heading, 137.0, 0.15);
}

}  // namespace
}  // namespace navtest
