// The display on Qt's offscreen platform: elements drawn where their state says,
// pictures and placeholders, window geometry, clicks through scaled gauges,
// windows following the host, screenshots.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "gauge_core/sim_tokens.h"
#include "host/display/tests/offscreen_application.h"
#include "host/display/display.h"
#include "host/display/fonts.h"
#include "host/display/panel_painter.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/tests/fixture.h"

namespace vkdisplay {
namespace {

// The fixture module's name matches the gauges/zz_testgauges folder that each test fills with its
// own pictures.
const std::string FIXTURE = std::string(VK_TEST_SIM_DIR) + "/gauges/zz_testgauges.so";

// A premultiplied ARGB image of one colour, used both as a picture written to disk and as a blank
// canvas.
QImage filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A simulator root with its own pictures and a host on the fixture module.
class Display : public ::testing::Test {
protected:
    // Each test gets its own empty simulator root in a temporary folder, removed with the fixture.
    void SetUp() override {
        vkdisplay::offscreen_application();
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString() + "/";
        QDir().mkpath(dir_.path() + "/gauges/zz_testgauges");
        QDir().mkpath(dir_.path() + "/panel");
    }
    // Writes a picture where Pictures looks for it, e.g. id 0x204 goes to
    // gauges/zz_testgauges/0204.png. Pictures caches by name on first use, so tests write theirs
    // before start(). The ASSERT in this void helper ends only the helper, not the test.
    void picture(uint32_t id, const QImage& image) {
        ASSERT_TRUE(image.save(QString::fromStdString(root_ + "gauges/" + picture_name("zz_testgauges", id))));
    }
    // Every picture of "Element Kinds" invisible except the face, so a test sees
    // only the element it draws.
    void quiet_kinds() {
        // The face is a 200x200 black picture, and ids 0x201 to 0x216, 22 pictures, are 1x1 and
        // transparent, so nothing but the face shows until a test replaces one.
        picture(0x200, filled(200, 200, Qt::black));
        for (uint32_t id = 0x201; id <= 0x216; ++id) picture(id, filled(1, 1, Qt::transparent));
    }
    // Pictures and the host both report into messages_. The host gets picture sizes from
    // pictures_, which lets a gauge placed with height 0 take its height from the saved face.
    void start() {
        pictures_ = std::make_unique<Pictures>(root_, [this](const std::string& m) { messages_.push_back(m); });
        vkhost::HostOptions options{root_, &platform_, "display_test", true,
                                    [this](const std::string& m) { messages_.push_back(m); }, {}};
        options.picture_size = [this](const std::string& module, uint32_t id, PIXPOINT* size) {
            return pictures_->size(module, id, size);
        };
        host_ = std::make_unique<vkhost::Host>(options);
        // load_module returns null on failure and puts the reason in error, which the assertion
        // prints.
        std::string error;
        ASSERT_NE(host_->load_module(FIXTURE, &error), nullptr) << error;
    }
    // Places a gauge in a window sized 400x200 panel units and opened first. A box height of 0 is
    // set from the face's aspect ratio: width 100 on a 200x200 face gives height 100.
    vkhost::GaugeInstance& place(const char* gauge, uint32_t window, PIXBOX box, const char* params = "") {
        vkhost::Module* m = host_->load_module(FIXTURE);
        vkhost::Window& w = host_->window(window);
        w.size_mm_x = 400;
        w.size_mm_y = 200;
        host_->open_window(window);
        return host_->place(w, *m, *m->gauge(gauge), params, box);
    }
    // Paints one gauge alone on a black canvas of its own pixel size, so test coordinates are
    // gauge pixels.
    QImage draw(const vkhost::GaugeInstance& g, Lighting lighting = Lighting::Day) {
        PIXPOINT px = vkhost::gauge_pixels(g);
        QImage image = filled(px.x, px.y, Qt::black);
        QPainter p(&image);
        paint_gauge(p, g, *pictures_, lighting);
        return image;
    }
    // "Element Kinds" showing only its icon: a light grey square at 0..6, 0..6.
    vkhost::GaugeInstance& grey_icon() {
        // zz_icon 0 selects icon picture 0x204, the grey square, and the frame applies it before
        // anything is drawn.
        quiet_kinds();
        picture(0x204, filled(6, 6, QColor(200, 200, 200)));
        start();
        vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 100});
        host_->set_named("zz_icon", 0);
        host_->run_frame();
        return g;
    }
    // Counts the messages containing text, to check that a problem is reported exactly once.
    std::size_t messages_with(const std::string& text) const {
        std::size_t n = 0;
        for (const std::string& m : messages_) n += m.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared first, so the temporary root outlives the host and pictures that read from it;
    // host_ is destroyed before pictures_, which its callback uses.
    QTemporaryDir dir_;
    std::string root_;
    vkhost::FakePlatform platform_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<vkhost::Host> host_;
    std::vector<std::string> messages_;
};

// Loose thresholds also accept red pixels blended at a rotated needle's edges.
bool red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }

TEST_F(Display, NeedleIsDrawnAlongItsAngleAndNotAlongTheOldOne) {
    quiet_kinds();
    picture(0x201, filled(60, 4, Qt::red));  // points right from its pivot (top-left corner)
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 0});
    ASSERT_EQ(g.face.x, 200);
    EXPECT_EQ(g.box.h, 100) << "the height follows the face's aspect ratio";
    struct Case {
        double token;   // the needle shows twice the token, in degrees
        double degrees;
    } cases[] = {{0, 0}, {45, 90}, {67.5, 135}, {-30, -60}};
    // -1000 marks that there is no previous angle yet.
    double previous = -1000;
    for (const Case& c : cases) {
        // Each case sets token 100 and runs a frame, which must put twice the token into the
        // needle element's angle: 67.5 gives 135 degrees.
        host_->state().set_token(100, c.token);
        host_->run_frame();
        ASSERT_DOUBLE_EQ(g.elements[1]->state.angle, c.degrees);
        QImage image = draw(g);
        // A point at distance r along the angle, moved 2 pixels sideways to the middle of the
        // needle's width. At 90 degrees: x = 100 - 2 = 98, y = 100 + r.
        auto along = [&](double degrees, double r) {
            double a = degrees * M_PI / 180.0;
            // the middle of the 4-pixel-wide picture, seen from the pivot at 100,100
            double x = 100 + r * std::cos(a) - 2 * std::sin(a), y = 100 + r * std::sin(a) + 2 * std::cos(a);
            return image.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        };
        for (double r : {15.0, 35.0, 55.0}) EXPECT_TRUE(red(along(c.degrees, r))) << c.degrees << " at " << r;
        EXPECT_FALSE(red(along(c.degrees, 70.0))) << "the needle ends at its picture's length";
        // From the second case on, the old angle must be clear at radius 40, so a needle is never
        // left drawn where it was.
        if (previous > -1000) {
            EXPECT_FALSE(red(along(previous, 40.0))) << "still along " << previous;
        }
        previous = c.degrees;
    }
}

TEST_F(Display, IconShowsThePictureOfItsIndexAndNothingForMinusOne) {
    quiet_kinds();
    picture(0x204, filled(6, 6, Qt::green));
    picture(0x205, filled(6, 6, Qt::blue));
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 100});
    struct Case {
        double index;
        QRgb expected;
    } cases[] = {{0, qRgb(0, 255, 0)}, {1, qRgb(0, 0, 255)}, {-1, qRgb(0, 0, 0)}, {5, qRgb(0, 0, 0)}};
    for (const Case& c : cases) {
        host_->set_named("zz_icon", c.index);
        host_->run_frame();
        EXPECT_EQ(draw(g).pixel(2, 3), c.expected) << "index " << c.index;
    }
}

// At night only elements drawn lit keep their colour; the rest goes dark, or takes
// the panel lights' red. Text boxes follow the same rule.
TEST_F(Display, NightDarkensAllButLitElements) {
    vkhost::GaugeInstance& g = grey_icon();
    // The icon is element 4; its IMAGE_USE_BRIGHT flag is set or cleared directly on the header
    // before each draw.
    ELEMENT_HEADER* icon = g.elements[4];
    ASSERT_EQ(icon->element_type, ELEMENT_TYPE_ICON);
    struct Case {
        Lighting lighting;
        bool lit;
        QRgb expected;
    } cases[] = {
        {Lighting::Day, false, qRgb(200, 200, 200)},   {Lighting::Night, false, qRgb(32, 34, 44)},
        {Lighting::PanelLights, false, qRgb(124, 72, 52)}, {Lighting::Night, true, qRgb(200, 200, 200)},
        {Lighting::PanelLights, true, qRgb(200, 200, 200)},
    };
    // Day keeps 200,200,200; an unlit icon turns 32,34,44 at night and 124,72,52 under the panel
    // lights, while a lit one keeps its colour in both.
    for (const Case& c : cases) {
        if (c.lit) icon->image_flags |= IMAGE_USE_BRIGHT;
        else icon->image_flags &= ~IMAGE_USE_BRIGHT;
        const QRgb got = draw(g, c.lighting).pixel(2, 3);
        EXPECT_EQ(got, c.expected) << "lighting " << static_cast<int>(c.lighting) << (c.lit ? ", lit" : "") << ": "
                                   << qRed(got) << "," << qGreen(got) << "," << qBlue(got);
    }
}

TEST_F(Display, LightingIsTakenFromTheHostAndAChangeRedrawsTheCachedWindow) {
    vkhost::GaugeInstance& g = grey_icon();
    PaintCache cache;
    const QSize screen(400, 200);
    // Renders the whole screen through the cache and reads a pixel just inside the window's
    // corner, which lies on the grey icon.
    auto pixel = [&] {
        QImage image = render_screen(*host_, *pictures_, screen, &cache);
        const ScreenPlace place = place_on_screen(*g.window, screen, nullptr);
        return image.pixel(place.rect.x() + 1, place.rect.y() + 1);
    };
    const QRgb day = pixel();
    host_->state().set_lighting(Lighting::Night);
    const QRgb night = pixel();
    // Green below a third of the day value shows the night picture was drawn rather than the
    // cached day one; the return to day must then give the day pixel exactly.
    EXPECT_LT(qGreen(night), qGreen(day) / 3) << "the cached day picture must not be shown at night";
    host_->state().set_lighting(Lighting::Day);
    EXPECT_EQ(pixel(), day);
}

// The window as drawn from scratch, without a cache.
QImage fresh_window(const vkhost::Window& w, const ScreenPlace& place, QSize size, Pictures& pictures) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    paint_window(p, w, place, QRect(QPoint(0, 0), size), pictures, Lighting::Day);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// The paint cache draws again only the gauge whose element changed and puts on the
// screen only the pixels it covers; a gauge lying over it stays over it.
TEST_F(Display, OnlyTheGaugeWhoseElementChangedIsDrawnAgain) {
    quiet_kinds();
    picture(0x204, filled(60, 60, QColor(200, 200, 200)));  // icon image 0
    picture(0x205, filled(60, 60, QColor(0, 0, 250)));      // icon image 1
    picture(0x901, filled(20, 20, QColor(0, 120, 0)));      // "No Callbacks" face
    picture(0x900, filled(1, 1, Qt::transparent));
    start();
    vkhost::GaugeInstance& kinds = place("Element Kinds", 1, {0, 0, 200, 200});  // one pixel per gauge pixel
    place("No Callbacks", 1, {250, 0, 50, 50});
    place("No Callbacks", 1, {40, 40, 4, 4});  // over the icon
    host_->set_named("zz_icon", 0);
    host_->run_frame();
    const QSize size(400, 200);  // one pixel per panel unit
    const ScreenPlace place = place_on_screen(*kinds.window, size, nullptr);
    PaintCache cache;
    // The first update draws all three gauges and returns the whole 400x200 window as changed.
    EXPECT_EQ(update_window(*kinds.window, place, size, *pictures_, cache, Lighting::Day), QRegion(0, 0, 400, 200));
    EXPECT_EQ(cache.gauges_drawn, 3);
    const QImage& picture = window_picture(*kinds.window, cache);  // kept by the cache, updated in place
    EXPECT_EQ(picture.pixel(30, 30), qRgb(200, 200, 200));
    // 41,41 lies inside the small gauge at 40,40, which lies over the icon, so it shows that
    // gauge's green face.
    EXPECT_EQ(picture.pixel(41, 41), qRgb(0, 120, 0));

    host_->run_frame();  // nothing changed
    // With no element changed the update returns an empty region and draws nothing.
    EXPECT_TRUE(update_window(*kinds.window, place, size, *pictures_, cache, Lighting::Day).isEmpty());
    EXPECT_EQ(cache.gauges_drawn, 3);

    host_->set_named("zz_icon", 1);
    host_->run_frame();
    // Only the icon's gauge is drawn again; the returned region covers it but not the gauge at
    // 250,0, and the small gauge stays on top.
    QRegion changed = update_window(*kinds.window, place, size, *pictures_, cache, Lighting::Day);
    EXPECT_EQ(cache.gauges_drawn, 4) << "only the gauge whose icon changed";
    EXPECT_TRUE(changed.contains(QPoint(30, 30)));
    EXPECT_FALSE(changed.intersects(QRect(250, 0, 50, 50))) << "the other gauge's pixels stay as they are";
    EXPECT_EQ(picture.pixel(30, 30), qRgb(0, 0, 250));
    EXPECT_EQ(picture.pixel(41, 41), qRgb(0, 120, 0)) << "the gauge lying over the changed one is still over it";
    EXPECT_EQ(picture.pixel(260, 10), qRgb(0, 120, 0));
    // The picture patched in place must equal one drawn from scratch.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), fresh_window(*kinds.window, place, size, *pictures_));

    // another light draws everything again
    update_window(*kinds.window, place, size, *pictures_, cache, Lighting::Night);
    // The three gauges drawn again under the new light bring the count from 4 to 7.
    EXPECT_EQ(cache.gauges_drawn, 7);
}

// A gauge's still elements are kept apart from those that change: each time, the
// gauge looks as if drawn from scratch (face under the changed element, the text
// drawn after it over it), whichever of its elements changed.
TEST_F(Display, AGaugeDrawnAgainLooksAsIfDrawnFromScratch) {
    quiet_kinds();
    picture(0x200, filled(200, 200, QColor(10, 10, 10)));
    picture(0x204, filled(60, 60, QColor(200, 200, 200)));
    picture(0x205, filled(60, 60, QColor(0, 0, 250)));
    QImage needle = filled(80, 6, QColor(250, 250, 0));
    picture(0x202, needle);
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 200, 200});
    const QSize size(400, 200);
    const ScreenPlace place = place_on_screen(*g.window, size, nullptr);
    PaintCache cache;
    struct Step {
        double icon, target;
    } steps[] = {{0, 0}, {1, 0}, {1, 0}, {1, 90}, {0, 90}, {0, 45}, {1, 180}};
    for (const Step& step : steps) {
        host_->set_named("zz_icon", step.icon);
        host_->set_named("zz_target", step.target);
        host_->run_frame();
        update_window(*g.window, place, size, *pictures_, cache, Lighting::Day);
        EXPECT_EQ(window_picture(*g.window, cache).convertToFormat(QImage::Format_RGB32),
                  fresh_window(*g.window, place, size, *pictures_))
            << "icon " << step.icon << ", needle target " << step.target;
    }
}

// A needle that moves less than shows on the screen (a needle settling on its
// value) leaves its gauge as drawn; a move that shows draws it again, and the
// picture is then the needle where it is.
TEST_F(Display, ANeedleMovingLessThanShowsDoesNotDrawItsGaugeAgain) {
    quiet_kinds();
    picture(0x200, filled(200, 200, QColor(10, 10, 10)));
    picture(0x202, filled(80, 6, QColor(250, 250, 0)));
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 200, 200});
    const QSize size(400, 200);
    const ScreenPlace place = place_on_screen(*g.window, size, nullptr);
    PaintCache cache;
    host_->set_named("zz_target", 30);
    for (int i = 0; i < 5; ++i) host_->run_frame();  // the rate-limited needle arrives
    update_window(*g.window, place, size, *pictures_, cache, Lighting::Day);
    // The count once the needle has settled at 30.
    const int drawn = cache.gauges_drawn;
    struct Case {
        double target;
        bool drawn_again;
    } cases[] = {{30.01, false}, {29.98, false}, {31, true}, {31.02, false}, {30.5, true}};
    for (const Case& c : cases) {
        const int before = cache.gauges_drawn;
        host_->set_named("zz_target", c.target);
        host_->run_frame();
        // A case drawn again must return a non-empty region and add exactly one gauge drawing; a
        // case not drawn must return an empty one.
        EXPECT_EQ(update_window(*g.window, place, size, *pictures_, cache, Lighting::Day).isEmpty(), !c.drawn_again)
            << c.target;
        EXPECT_EQ(cache.gauges_drawn - before, c.drawn_again ? 1 : 0) << c.target;
        if (c.drawn_again) {
            EXPECT_EQ(window_picture(*g.window, cache).convertToFormat(QImage::Format_RGB32),
                      fresh_window(*g.window, place, size, *pictures_))
                << c.target;
        }
    }
    // Over all five cases exactly two drawings, for 31 and 30.5.
    EXPECT_EQ(cache.gauges_drawn - drawn, 2);
}

TEST_F(Display, SliderAndMovingImageMoveByTheirValues) {
    quiet_kinds();
    picture(0x206, filled(10, 10, Qt::red));  // slider: x = 3 px, y = -4 px
    // moving image: a 40-pixel strip seen through a 10x10 window, red, blue, green bands
    QImage strip = filled(40, 10, Qt::blue);
    // Each QPainter temporary ends with its statement, so every fill is finished before the next
    // painter opens on the strip; the bands are red at x 0..9, blue at 10..29 and green at 30..39.
    QPainter(&strip).fillRect(0, 0, 10, 10, Qt::red);
    QPainter(&strip).fillRect(30, 0, 10, 10, Qt::green);
    strip.setText(WINDOW_TEXT_KEY, "10,10");
    picture(0x207, strip);
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 100});
    host_->set_named("zz_move", 0);
    host_->run_frame();
    const ELEMENT_HEADER* slider = g.elements[6];
    // With zz_move 0 the slider shifts 3,-4 pixels, so its 10x10 picture spans x 3..12 and y
    // -4..5: 12,5 is red and 12,6 is not.
    EXPECT_EQ(slider->state.shift_x, 3.0);
    EXPECT_EQ(slider->state.shift_y, -4.0);
    QImage image = draw(g);
    EXPECT_TRUE(red(image.pixel(12, 5))) << "slider's right edge moved to x = 12";
    EXPECT_FALSE(red(image.pixel(12, 6))) << "and its bottom up to y = 5";

    struct Case {
        double value;  // range 0..10
        double fraction;
        QRgb at_5_5;
    } cases[] = {{0, 0.0, qRgb(255, 0, 0)}, {10, 1.0, qRgb(0, 255, 0)}, {5, 0.5, qRgb(0, 0, 255)},
                 {-3, 0.0, qRgb(255, 0, 0)}, {99, 1.0, qRgb(0, 255, 0)}};
    // The value's range 0..10 maps to a fraction of the strip's travel, clamped: -3 shows as 0
    // (red), 99 as 1 (green) and 5 as 0.5 (the blue middle).
    for (const Case& c : cases) {
        host_->set_named("zz_move", c.value);
        host_->run_frame();
        EXPECT_DOUBLE_EQ(g.elements[7]->state.shift_x, c.fraction) << c.value;
        image = draw(g);
        EXPECT_EQ(image.pixel(1, 8), c.at_5_5) << c.value;
        QRgb outside = image.pixel(14, 8);  // the string's white letters may be there, no band colour
        for (QRgb band : {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)}) {
            EXPECT_NE(outside, band) << "clipped to its window at " << c.value;
        }
    }
}

TEST_F(Display, HiddenElementAndItsChildrenAreNotDrawn) {
    quiet_kinds();
    picture(0x209, filled(30, 30, Qt::red));
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 100});
    host_->set_named("zz_show", 1);
    host_->run_frame();
    host_->run_frame();  // the gauge shows it in pre-update; it is drawn from then on
    // Picture 0x209 shows while zz_show is 1; after zz_show 0 and one frame the same pixel is the
    // black canvas.
    EXPECT_TRUE(red(draw(g).pixel(20, 25)));
    host_->set_named("zz_show", 0);
    host_->run_frame();
    EXPECT_EQ(draw(g).pixel(20, 25), qRgb(0, 0, 0));
}

TEST_F(Display, MissingBrokenAndHugePicturesArePlaceholdersReportedOnce) {
    // Only the face is written properly: 0x201 is missing, 0x204 is an empty file, 0x205 is text
    // and 0x206 is one pixel wider than MAX_PICTURE_SIDE.
    picture(0x200, filled(200, 200, Qt::black));
    std::ofstream(root_ + "gauges/" + picture_name("zz_testgauges", 0x204), std::ios::binary) << "";
    std::ofstream(root_ + "gauges/" + picture_name("zz_testgauges", 0x205), std::ios::binary) << "not a png";
    // A mono picture keeps the file small, so its side rather than its byte count is what refuses
    // it.
    picture(0x206, QImage(MAX_PICTURE_SIDE + 1, 2, QImage::Format_Mono));
    start();
    const QImage& missing = pictures_->picture("zz_testgauges", 0x201);
    EXPECT_FALSE(missing.isNull());
    // Asked for a second time, the missing picture is not reported again.
    pictures_->picture("zz_testgauges", 0x201);
    EXPECT_EQ(messages_with("0201.png: missing"), 1u);
    for (uint32_t id : {0x204u, 0x205u, 0x206u}) EXPECT_FALSE(pictures_->picture("zz_testgauges", id).isNull());
    EXPECT_EQ(messages_with("0204.png: empty"), 1u);
    EXPECT_EQ(messages_with("0205.png: not an image"), 1u);
    EXPECT_EQ(messages_with("0206.png: too large"), 1u);
    PIXPOINT size{};
    // size() is false for a picture that could not be read, even though picture() gave a
    // placeholder for it.
    EXPECT_FALSE(pictures_->size("zz_testgauges", 0x205, &size));
    // a gauge with pictures missing still draws (placeholders) and keeps its box
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 100});
    host_->run_frame();
    EXPECT_NO_FATAL_FAILURE(draw(g));
}

TEST_F(Display, ClickAtAWindowPointReachesTheAreaOfAScaledGauge) {
    picture(0x300, filled(120, 60, Qt::black));  // Mouse Areas: 120x60 gauge pixels
    start();
    // window 400x200 panel units shown at 800x400 screen pixels; the gauge's box is
    // 60 units wide (height 30 from its face), so one gauge pixel is one screen pixel
    vkhost::GaugeInstance& g = place("Mouse Areas", 1, {100, 50, 60, 0}, "4");
    ASSERT_EQ(g.box.h, 30);
    vkhost::Window& w = *host_->find_window(1);
    // Window 1 takes half of the 1600x800 screen: 800x400 pixels for 400x200 units, two pixels per
    // unit, so the gauge at 100,50 units starts at screen pixel 200,100.
    w.size_x = 0.5, w.size_y = 0.5;
    ScreenPlace place = place_on_screen(w, QSize(1600, 800), nullptr);
    ASSERT_EQ(place.rect.size(), QSize(800, 400));
    struct Case {
        QPointF pixel;
        uint32_t button;
        const char* expected;
    } cases[] = {
        {{205, 105}, MOUSE_LEFTSINGLE, "A:20000000:5,5:4 "},
        {{215, 115}, MOUSE_LEFTSINGLE, "D:20000000:15,15:4 "},
        {{225, 130}, MOUSE_RIGHTSINGLE, "B:80000000:25,30:4 "},
        {{199, 105}, MOUSE_LEFTSINGLE, ""},  // left of the gauge
    };
    for (const Case& c : cases) {
        // The trace is cleared before each click and filtered to its A: to D: lines, so only this
        // click's callbacks count.
        vkhost::testing::clear_trace(*host_);
        GaugeHit hit = hit_window(w, place, c.pixel);
        if (*c.expected == '\0') {
            EXPECT_EQ(hit.gauge, nullptr);
            continue;
        }
        ASSERT_EQ(hit.gauge, &g);
        host_->click(*hit.gauge, hit.point, c.button);
        EXPECT_EQ(vkhost::testing::filtered(vkhost::testing::trace(*host_), {"A:", "B:", "C:", "D:"}), c.expected);
    }
}

TEST_F(Display, WindowsFollowTheHostsWindowEvents) {
    picture(0x400, filled(40, 20, Qt::black));
    start();
    // Window 1's driver has parameter 2 and toggles window 2; window 2 gets a driver with
    // parameter 1.
    vkhost::GaugeInstance& driver = place("Window Driver", 1, {0, 0, 40, 0}, "2");
    vkhost::Module* m = host_->load_module(FIXTURE);
    vkhost::Window& second = host_->window(2, "Second");
    second.size_mm_x = 100, second.size_mm_y = 50;
    host_->place(second, *m, *m->gauge("Window Driver"), "1", {0, 0, 40, 0});
    PanelDisplay display(*host_, *pictures_, QSize(1024, 768), nullptr);
    // sync brings the display up to the host's windows: 1 was opened by place, 2 never was.
    display.sync();
    EXPECT_TRUE(display.shown(1));
    EXPECT_FALSE(display.shown(2));
    // the driver's click toggles window 2 through the host
    ScreenPlace p1 = display.place(1);
    // Panel point 5,5 in screen pixels lies on the driver's area.
    QPointF on_area(5 * p1.scale_x(), 5 * p1.scale_y());
    ASSERT_EQ(hit_window(*host_->find_window(1), p1, on_area).gauge, &driver);
    EXPECT_TRUE(display.mouse_press(1, on_area, Qt::LeftButton));
    display.mouse_release();
    EXPECT_TRUE(display.shown(2));
    // a key event closes it again
    host_->send_key_event(66508, 2);
    display.sync();
    EXPECT_FALSE(display.shown(2));
    // closing on the screen closes the host's window
    host_->send_key_event(66507, 2);
    display.sync();
    ASSERT_TRUE(display.shown(2));
    display.window_closed_on_screen(2);
    EXPECT_FALSE(host_->find_window(2)->open);
    EXPECT_FALSE(display.shown(2));
    // Shift+2 toggles the second window of the panel file order
    host_->find_window(1)->number = 0;
    host_->find_window(2)->number = 1;
    display.key(Qt::Key_At, Qt::ShiftModifier, 0, false, false);
    EXPECT_TRUE(display.shown(2));
}

TEST_F(Display, FlyingKeysSendTheHostsControlEvents) {
    start();
    PanelDisplay display(*host_, *pictures_, QSize(800, 600), nullptr);
    // The trim starts at 1000 so End's setting can be checked against where the trim was.
    host_->state().set_token(sim_tokens::ELEVATOR_TRIM, 1000);
    // Cases run in order and build on each other: two Up presses give 1024 then 2048, and two
    // Comma presses take the rudder from 1024 to 0 to -1024.
    struct Case {
        int key;
        uint32_t event;
        int32_t value;
    } cases[] = {
        {Qt::Key_Up, sim_events::ELEVATOR_SET, 1024},     // nose down
        {Qt::Key_Up, sim_events::ELEVATOR_SET, 2048},
        {Qt::Key_Left, sim_events::AILERON_SET, -1024},
        {Qt::Key_C, sim_events::AILERON_SET, 0},          // after the elevator's 0
        {Qt::Key_F4, sim_events::THROTTLE2_SET, 16384},
        {Qt::Key_F2, sim_events::THROTTLE2_SET, 16384 - 1638},  // engine 1 got it just before
        {Qt::Key_F1, sim_events::THROTTLE2_SET, 0},
        {Qt::Key_G, sim_events::GEAR_TOGGLE, 0},
        {Qt::Key_F7, sim_events::FLAPS_INCR, 0},
        {Qt::Key_End, sim_events::ELEVATOR_TRIM_SET, 1000 - 256},  // nose up from where it is
        {Qt::Key_Slash, sim_events::RUDDER_SET, 1024},             // yaw right
        {Qt::Key_Comma, sim_events::RUDDER_SET, 0},
        {Qt::Key_Comma, sim_events::RUDDER_SET, -1024},
    };
    // Each key must add at least one event, and the last one logged must be the expected event and
    // value.
    for (const Case& c : cases) {
        std::size_t before = host_->key_log().size();
        display.key(c.key, Qt::NoModifier, 0, false, false);
        ASSERT_GT(host_->key_log().size(), before) << c.key;
        EXPECT_EQ(host_->key_log().back().id, c.event) << c.key;
        EXPECT_EQ(static_cast<int32_t>(host_->key_log().back().value), c.value) << c.key;
    }
    // C must also have zeroed the rudder; the search from the end finds the last rudder event.
    display.key(Qt::Key_C, Qt::NoModifier, 0, false, false);
    auto last_rudder = std::find_if(host_->key_log().rbegin(), host_->key_log().rend(),
                                    [](const vkhost::KeyEventRecord& k) { return k.id == sim_events::RUDDER_SET; });
    ASSERT_NE(last_rudder, host_->key_log().rend());
    EXPECT_EQ(last_rudder->value, 0u) << "C centres the rudder with the stick";
    std::size_t before = host_->key_log().size();
    display.key(Qt::Key_Up, Qt::ControlModifier, 0, false, false);
    display.key(Qt::Key_Z, Qt::NoModifier, 0, false, false);
    EXPECT_EQ(host_->key_log().size(), before) << "Ctrl+Up and Z are no flying keys";
    // every key reaches the keyboard hooks as keyboard-message data
    std::vector<uint32_t> hooked;
    // A display built with a hook hands it each key's keyboard-message data, flying key or not.
    PanelDisplay hooks(*host_, *pictures_, QSize(800, 600), [&](uint32_t data) { hooked.push_back(data); });
    hooks.key(Qt::Key_Z, Qt::NoModifier, 0, false, false);
    hooks.key(Qt::Key_Z, Qt::AltModifier, 0, true, false);
    ASSERT_EQ(hooked.size(), 2u);
    EXPECT_EQ(hooked[0], 0x002C0001u) << "scan code 44, repeat 1, pressed";
    EXPECT_EQ(hooked[1], 0xE02C0001u) << "released, was down, Alt held";
}

// The brakes act for as long as their key is down: one event at the press and
// one every frame until the key comes up (or the windows lose the keyboard).
TEST_F(Display, BrakesKeyBrakesEveryFrameWhileHeldAndCtrlPeriodSetsTheParkingBrake) {
    start();
    PanelDisplay display(*host_, *pictures_, QSize(800, 600), nullptr);
    // Counts every BRAKES event logged so far.
    auto brakes = [&] {
        return std::count_if(host_->key_log().begin(), host_->key_log().end(),
                             [](const vkhost::KeyEventRecord& k) { return k.id == sim_events::BRAKES; });
    };
    display.key(Qt::Key_Period, Qt::NoModifier, 0, false, false);
    EXPECT_EQ(brakes(), 1) << "at once";
    // The fifth argument marks a keyboard auto-repeat; the fourth, used below, marks a release.
    display.key(Qt::Key_Period, Qt::NoModifier, 0, false, true);  // the keyboard's auto-repeat adds nothing
    for (int i = 0; i < 5; ++i) display.frame();
    // One event at the press plus one for each of the 5 frames: 6.
    EXPECT_EQ(brakes(), 6);
    display.key(Qt::Key_Period, Qt::NoModifier, 0, true, false);
    for (int i = 0; i < 5; ++i) display.frame();
    EXPECT_EQ(brakes(), 6) << "let go";
    display.key(Qt::Key_Period, Qt::NoModifier, 0, false, false);
    // The new press adds one event at once, 7; release_held_keys then stops the per-frame events
    // although no release came.
    display.release_held_keys();
    display.frame();
    EXPECT_EQ(brakes(), 7) << "the windows lost the keyboard";
    display.key(Qt::Key_Period, Qt::ControlModifier, 0, false, false);
    // Ctrl+Period sends the parking brake instead of the wheel brakes.
    EXPECT_EQ(host_->key_log().back().id, sim_events::PARKING_BRAKES);
    EXPECT_EQ(brakes(), 7) << "the parking brake is no wheel-brake press";
}

TEST_F(Display, PKeyPausesAndResumes) {
    start();
    PanelDisplay display(*host_, *pictures_, QSize(800, 600), nullptr);
    display.frame();
    const double running = host_->state().token(604);
    display.key(Qt::Key_P, Qt::NoModifier, 0, false, false);
    EXPECT_TRUE(host_->state().paused());
    for (int i = 0; i < 5; ++i) display.frame();
    EXPECT_EQ(host_->state().token(604), running) << "simulation time stands while paused";
    display.key(Qt::Key_P, Qt::NoModifier, 0, false, false);
    EXPECT_FALSE(host_->state().paused());
}

// Closing the last window on the screen, or by its Shift+digit key, ends the
// run; windows the panel closes itself do not.
TEST_F(Display, ClosingTheLastWindowOnTheScreenIsTold) {
    picture(0x400, filled(40, 20, Qt::black));
    start();
    place("Window Driver", 1, {0, 0, 40, 0}, "2");
    vkhost::Module* m = host_->load_module(FIXTURE);
    vkhost::Window& second = host_->window(2, "Second");
    second.size_mm_x = 100, second.size_mm_y = 50;
    host_->place(second, *m, *m->gauge("Window Driver"), "1", {0, 0, 40, 0});
    host_->find_window(1)->number = 0;
    host_->find_window(2)->number = 1;
    // Both windows open and both numbered, so Shift+1 and Shift+2 reach windows 1 and 2.
    host_->open_window(2);
    PanelDisplay display(*host_, *pictures_, QSize(1024, 768), nullptr);
    int told = 0;
    display.set_last_window_closed([&] { ++told; });
    display.sync();
    // Closing window 2 on the screen leaves window 1 open, so nothing is told.
    display.window_closed_on_screen(2);
    EXPECT_EQ(told, 0) << "window 1 is still there";
    // After these two events window 2 is the only one open, yet nothing is told for window 1
    // closing.
    host_->send_key_event(66507, 2);
    host_->send_key_event(66508, 1);
    display.sync();
    EXPECT_EQ(told, 0) << "the panel's own window events";
    display.key(Qt::Key_At, Qt::ShiftModifier, 0, false, false);  // Shift+2 closes the second
    EXPECT_FALSE(display.shown(2));
    // Shift+2 closed the only open window: the first tell.
    EXPECT_EQ(told, 1);
    display.key(Qt::Key_Exclam, Qt::ShiftModifier, 0, false, false);  // Shift+1 opens the first again
    EXPECT_TRUE(display.shown(1));
    EXPECT_EQ(told, 1);
    display.window_closed_on_screen(1);
    // Window 1, reopened and again the only one, closed on the screen: the second tell.
    EXPECT_EQ(told, 2);
}

TEST_F(Display, WindowsOffTheScreenOrWithoutSizeAreClamped) {
    start();
    vkhost::Window& w = host_->window(5, "W");
    std::vector<std::string> problems;
    // A zero size gets a 100x100 default and one problem.
    w.size_mm_x = 0, w.size_mm_y = 0;
    ScreenPlace p = place_on_screen(w, QSize(800, 600), &problems);
    EXPECT_EQ(p.rect.size(), QSize(100, 100));
    EXPECT_EQ(problems.size(), 1u);
    w.size_mm_x = 3000, w.size_mm_y = 1000;
    w.pos_x = 0.9, w.pos_y = 0.9;
    problems.clear();
    p = place_on_screen(w, QSize(800, 600), &problems);
    // 3000x1000 units shrink to the width 800 with height 800 / 3, rounded to 267; at 0.9 it would
    // leave the screen, so it sits at x 0 and y 600 - 267 = 333.
    EXPECT_EQ(p.rect, QRect(0, 333, 800, 267)) << "shrunk to the screen's width, moved onto it";
    EXPECT_EQ(problems.size(), 1u);
    // Position 8 anchors the bottom-right corner: x 800 - 200 = 600, y 600 - 100 = 500.
    w.position = 8, w.pos_x = -1, w.pos_y = -1, w.size_mm_x = 200, w.size_mm_y = 100;
    EXPECT_EQ(place_on_screen(w, QSize(800, 600), nullptr).rect, QRect(600, 500, 200, 100)) << "bottom-right anchor";
}

TEST_F(Display, ScreenshotsHaveOneFilePerOpenWindow) {
    quiet_kinds();
    start();
    vkhost::GaugeInstance& g = place("Element Kinds", 1, {0, 0, 100, 0});
    // Window number 1 names its file window01.png.
    host_->find_window(1)->number = 1;
    g.window->title = "Main";
    host_->run_frame();
    std::string out = root_ + "shots";
    std::string error;
    ASSERT_TRUE(write_screenshots(*host_, *pictures_, QSize(640, 480), out, &error)) << error;
    QImage window(QString::fromStdString(out + "/window01.png"));
    QImage screen(QString::fromStdString(out + "/screen.png"));
    // The window shot is 400x200, the window's size in panel units; the screen shot has the
    // requested 640x480.
    EXPECT_EQ(window.size(), QSize(400, 200));
    EXPECT_EQ(screen.size(), QSize(640, 480));
    // A folder that cannot be created makes write_screenshots return false.
    EXPECT_FALSE(write_screenshots(*host_, *pictures_, QSize(640, 480), "/proc/no/such", &error));
}

}  // namespace
}  // namespace vkdisplay
