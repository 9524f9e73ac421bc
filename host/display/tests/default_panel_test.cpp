// The default panel as a crew sees it: every window open, on the screen sizes
// people have. No window covers another, every window lies whole on the screen,
// no window stretches its faces, and no gauge covers another in its window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "host/display/tests/offscreen_application.h"
#include "host/display/display.h"
#include "host/display/fonts.h"
#include "host/display/panel_painter.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"

namespace vkdisplay {
namespace {

// The simulator tree the build points at, with the trailing slash that Pictures expects of a root.
const std::string ROOT = std::string(VK_SIM_DIR) + "/";

// The built simulator tree's default panel with every window open.
class DefaultPanel : public ::testing::Test {
protected:
    // Pictures is built before the host because the picture_size callback below dereferences
    // pictures_ whenever it is called. Messages from Pictures are dropped; only the host's
    // messages are collected.
    void SetUp() override {
        vkdisplay::offscreen_application();
        pictures_ = std::make_unique<Pictures>(ROOT, [](const std::string&) {});
        // Every host message goes to messages_, so LoadsWithoutAProblem can require that none
        // came.
        vkhost::HostOptions options{ROOT, &platform_, "default_panel_test", false,
                                    [this](const std::string& m) { messages_.push_back(m); }, {}};
        options.picture_size = [this](const std::string& m, uint32_t id, PIXPOINT* s) {
            return pictures_->size(m, id, s);
        };
        host_ = std::make_unique<vkhost::Host>(options);
        host_->load_panel(vkhost::read_panel_config(ROOT + "panel/panel.cfg"));
        for (int i = 0; i < 40; ++i) host_->run_frame();  // past the panel's start-up sequence
        // Each window is opened by its ident only after the start-up frames, and one more frame
        // runs so the tests see the panel with all of them open.
        for (const auto& w : host_->windows()) host_->open_window(w->ident);
        host_->run_frame();
    }
    // The windows a crew can see.
    std::vector<const vkhost::Window*> visible() const {
        // Only shown windows that carry gauges count; an open window without gauges has nothing to
        // place or measure.
        std::vector<const vkhost::Window*> out;
        for (const auto& w : host_->windows()) {
            if (w->shown && !w->gauges.empty()) out.push_back(w.get());
        }
        return out;
    }

    // Members are destroyed in reverse order, so host_ goes before pictures_, whose size() its
    // callback calls, and before platform_, which it was given by address.
    vkhost::FakePlatform platform_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<vkhost::Host> host_;
    std::vector<std::string> messages_;
};

TEST_F(DefaultPanel, LoadsWithoutAProblem) {
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    // A floor of 13 visible windows, so a panel that lost windows fails here.
    EXPECT_GE(visible().size(), 13u);
}

// Each screen size runs the full SetUp of DefaultPanel on a fresh host.
class DefaultPanelOnScreen : public DefaultPanel, public ::testing::WithParamInterface<QSize> {};

TEST_P(DefaultPanelOnScreen, WindowsLieOnTheScreenCoverNoOtherAndKeepTheirShape) {
    const QSize screen = GetParam();
    const QRect whole(QPoint(0, 0), screen);
    // Windows placed so far; each new window is checked against all of them, so every pair is
    // compared once.
    std::vector<std::pair<const vkhost::Window*, QRect>> placed;
    for (const vkhost::Window* w : visible()) {
        std::vector<std::string> problems;
        ScreenPlace place = place_on_screen(*w, screen, &problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(whole.contains(place.rect)) << w->title;
        // a face drawn wider or taller than the panel file says is a distorted face
        double drawn = static_cast<double>(place.rect.width()) / place.rect.height();
        double meant = place.panel_w / place.panel_h;
        // Example: a 1200x600 rect showing a 400x200 panel gives 2.0 / 2.0 = 1.0; the check allows
        // 3% either way.
        EXPECT_NEAR(drawn / meant, 1.0, 0.03) << w->title << " at " << screen.width() << "x" << screen.height();
        for (const auto& [other, rect] : placed) {
            EXPECT_FALSE(rect.intersects(place.rect))
                << w->title << " covers " << other->title << " at " << screen.width() << "x" << screen.height();
        }
        placed.emplace_back(w, place.rect);
    }
    // the captain's panel takes the largest share of the screen
    auto area = [](const QRect& r) { return r.width() * r.height(); };
    // Window 1 is the main panel; its own rect is also in placed, and an area equal to itself
    // passes EXPECT_LE.
    const QRect main_panel = place_on_screen(*host_->find_window(1), screen, nullptr).rect;
    for (const auto& [w, rect] : placed) EXPECT_LE(area(rect), area(main_panel)) << w->title;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DefaultPanelOnScreen,
                         ::testing::Values(QSize(1920, 1080), QSize(1366, 768), QSize(2560, 1440)),
                         [](const auto& p) {
                             // Instances are named like 1920x1080, so a failure names its screen
                             // size.
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

TEST_F(DefaultPanel, GaugesLieInsideTheirWindowAndCoverNoOther) {
    for (const vkhost::Window* w : visible()) {
        // Gauge boxes are in the window's panel units, so the window spans 0,0 to size_mm_x by
        // size_mm_y. QRect's right and bottom are x+w-1 and y+h-1, so boxes that only touch at an
        // edge do not intersect.
        const QRect panel(0, 0, w->size_mm_x, w->size_mm_y);
        for (std::size_t i = 0; i < w->gauges.size(); ++i) {
            const vkhost::GaugeInstance& a = *w->gauges[i];
            const QRect ra(a.box.x, a.box.y, a.box.w, a.box.h);
            EXPECT_TRUE(panel.contains(ra)) << w->title << ": " << a.gauge_name;
            // Only earlier gauges, so each pair is tested once.
            for (std::size_t j = 0; j < i; ++j) {
                const vkhost::GaugeInstance& b = *w->gauges[j];
                EXPECT_FALSE(ra.intersects(QRect(b.box.x, b.box.y, b.box.w, b.box.h)))
                    << w->title << ": " << a.gauge_name << " covers " << b.gauge_name;
            }
        }
    }
}

// The basic T: airspeed left of the attitude indicator, the altimeter right of it,
// the course indicator under it, the variometer under the altimeter, the compass above.
TEST_F(DefaultPanel, FlightInstrumentsStandInTheBasicT) {
    const vkhost::Window* main_panel = host_->find_window(1);
    ASSERT_NE(main_panel, nullptr);
    // A missing gauge adds a failure and yields an empty QRect, so the remaining comparisons still
    // run and report.
    auto box = [&](const char* name) {
        for (const vkhost::GaugeInstance* g : main_panel->gauges) {
            if (g->gauge_name == name) return QRect(g->box.x, g->box.y, g->box.w, g->box.h);
        }
        ADD_FAILURE() << name << " is not on the main panel";
        return QRect();
    };
    const QRect att = box("ATT_AGD_1"), speed = box("KUS_Ind"), altitude = box("VD_10");
    const QRect course = box("IKU_1"), climb = box("VAR_30"), compass = box("KI_13"), clock = box("ACHS_1");
    // beside means the vertical ranges overlap (same row), above means the horizontal ranges
    // overlap (same column). Example: speed rows 100..199 and attitude rows 120..219 give 100 <
    // 219 and 120 < 199, so beside holds; each expectation then adds which side.
    auto beside = [](QRect a, QRect b) { return a.top() < b.bottom() && b.top() < a.bottom(); };
    auto above = [](QRect a, QRect b) { return a.left() < b.right() && b.left() < a.right(); };
    EXPECT_TRUE(beside(speed, att) && speed.right() < att.left());
    EXPECT_TRUE(beside(altitude, att) && altitude.left() > att.right());
    EXPECT_TRUE(above(course, att) && course.top() > att.bottom());
    EXPECT_TRUE(above(climb, altitude) && climb.top() > altitude.bottom());
    EXPECT_TRUE(above(compass, att) && compass.bottom() < att.top());
    // The clock must share the airspeed indicator's row and lie left of it.
    EXPECT_TRUE(beside(clock, speed) && clock.right() < speed.left());
}

// Every place a crew can click says what it is: the gauge's own tooltip, or the
// crew's name of the control from the controls table.
TEST_F(DefaultPanel, EveryClickableAreaHasATooltip) {
    const vkcontrols::ControlTable& table = pictures_->controls();
    // controls() reads panel/controls.txt on first use and keeps the table.
    ASSERT_FALSE(table.rows().empty()) << "panel/controls.txt is missing from the simulator tree";
    std::vector<std::string> missing;
    int areas = 0;
    for (const vkhost::Window* w : visible()) {
        for (vkhost::GaugeInstance* g : w->gauges) {
            const MOUSERECT* list = g->header.mouse_rect;
            int index = 0;
            // The list ends at MOUSE_RECT_EOL and a null list has no areas. Only MOUSE_RECT_CHILD
            // entries are clickable areas, and index counts only those, so the reported number is
            // the area's place among them.
            for (std::size_t i = 0; list != nullptr && list[i].rect_flags != MOUSE_RECT_EOL; ++i) {
                if (list[i].rect_flags != MOUSE_RECT_CHILD) continue;
                ++areas;
                const PIXBOX& b = list[i].relative_box;
                // Each area is probed at its centre in integer gauge pixels: a box at x 10 with
                // width 21 gives x 20.
                const PIXPOINT centre{b.x + b.w / 2, b.y + b.h / 2};
                // The gauge's own tooltip wins; the table is asked only when that is empty, with
                // the area found at the same centre.
                std::string tip = host_->tooltip(*g, centre);
                if (tip.empty()) tip = table.tooltip(*g, vkcontrols::area_at(list, centre));
                if (tip.empty()) missing.push_back(g->module_name + "!" + g->gauge_name + " area " + std::to_string(index));
                ++index;
            }
        }
    }
    // A floor on the areas found, so a walk that reached almost none cannot pass for having no
    // missing tooltips.
    EXPECT_GT(areas, 300);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << missing.size() << " areas without a tooltip:" << list;
}

// No row of the table names a gauge or an area the default panel does not have, so
// a renamed gauge or a removed area shows here instead of losing its tooltip.
TEST_F(DefaultPanel, EveryRowOfTheControlsTableNamesAGaugeAndAreaThatExist) {
    // Each row must match a placed gauge by module and gauge name; a gauge placed twice matches
    // its last instance.
    for (const vkcontrols::Row& r : pictures_->controls().rows()) {
        const vkhost::GaugeInstance* found = nullptr;
        for (const vkhost::Window* w : visible()) {
            for (const vkhost::GaugeInstance* g : w->gauges) {
                if (g->module_name == r.module && g->gauge_name == r.gauge) found = g;
            }
        }
        ASSERT_NE(found, nullptr) << "line " << r.line << ": " << r.module << "!" << r.gauge << " is not placed";
        // Caption rows are checked only for their gauge, not for areas or elements.
        if (r.caption) continue;
        const int count = vkcontrols::area_count(found->header.mouse_rect);
        // Areas count from 0: a row for every area needs at least one, and a row up to last_area
        // needs last_area < count, so last_area 3 needs 4 areas.
        EXPECT_LT(r.every ? 0 : r.last_area, count) << "line " << r.line << ": " << r.gauge << " has " << count << " areas";
        // A row with a state points at an element whose kind must match: Icon rows need an icon
        // element, the others a string element.
        if (r.state != vkcontrols::Row::State::None) {
            ASSERT_LT(static_cast<std::size_t>(r.element), found->elements.size()) << "line " << r.line;
            const uint32_t kind = found->elements[static_cast<std::size_t>(r.element)]->element_type;
            EXPECT_EQ(kind, r.state == vkcontrols::Row::State::Icon ? ELEMENT_TYPE_ICON : ELEMENT_TYPE_STRING)
                << "line " << r.line << ": element " << r.element << " of " << r.gauge;
        }
    }
}

// The overhead's switches and breakers are about 20 pixels wide: each has a caption.
TEST_F(DefaultPanel, EverySwitchOfTheOverheadHasACaptionPaintedUnderIt) {
    const vkhost::Window* overhead = host_->find_window(33);
    ASSERT_NE(overhead, nullptr);
    const QSize screen(1920, 1080);
    // Rendered at 1920x1080 so the caption check looks at real screen pixels.
    const ScreenPlace place = place_on_screen(*overhead, screen, nullptr);
    const QImage image = render_window(*overhead, place, *pictures_);
    for (const vkhost::GaugeInstance* g : overhead->gauges) {
        // Gauges without clickable areas need no caption.
        if (vkcontrols::area_count(g->header.mouse_rect) == 0) continue;
        EXPECT_FALSE(pictures_->controls().caption(g->module_name, g->gauge_name).empty()) << g->gauge_name;
        // light letters on the panel under the switch
        const int x0 = static_cast<int>((g->box.x - 6) * place.scale_x()), x1 = static_cast<int>((g->box.x + g->box.w + 6) * place.scale_x());
        const int y0 = static_cast<int>((g->box.y + g->box.h + 1) * place.scale_y()), y1 = static_cast<int>((g->box.y + g->box.h + 9) * place.scale_y());
        int light = 0;
        for (int y = y0; y < y1 && y < image.height(); ++y) {
            for (int x = std::max(0, x0); x < x1 && x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // A light pixel has red and green above 170 and blue above 150; more than 6 such
                // pixels in the band count as painted letters.
                light += qRed(c) > 170 && qGreen(c) > 170 && qBlue(c) > 150 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 6) << "no caption under " << g->gauge_name;
    }
}

// A breaker's tooltip names it and tells its position as the breaker shows it.
TEST_F(DefaultPanel, ABreakersTooltipTellsItsPosition) {
    // A display over the same host and pictures; {} gives it no keyboard hook.
    PanelDisplay display(*host_, *pictures_, QSize(1920, 1080), {});
    const vkhost::Window* overhead = host_->find_window(33);
    vkhost::GaugeInstance* breaker = nullptr;
    for (vkhost::GaugeInstance* g : overhead->gauges) {
        if (g->gauge_name == "AZS_PT1000") breaker = g;
    }
    ASSERT_NE(breaker, nullptr);
    ASSERT_TRUE(breaker->installed) << "overhead open: " << overhead->open;
    const ScreenPlace& place = display.place(33);
    // The probe is at the middle of the breaker's width, 2 panel units below its top, in screen
    // pixels.
    const QPointF pixel((breaker->box.x + breaker->box.w / 2.0) * place.scale_x(), (breaker->box.y + 2) * place.scale_y());
    const std::string before = display.tooltip(33, pixel);
    // rfind at position 0 tests only that the tooltip begins with the breaker's name and caption.
    ASSERT_EQ(before.rfind("AZS PT-1000, AC inverter \xE2\x80\x94 ", 0), 0u) << before;
    // The press must be taken by the display; the frame after the release lets the host act on the
    // click before the tooltip is read again.
    ASSERT_TRUE(display.mouse_press(33, pixel, Qt::LeftButton));
    display.mouse_release();
    host_->run_frame();
    const std::string after = display.tooltip(33, pixel);
    EXPECT_NE(before, after);
    // The position is the tooltip's last word: one ending in on must change to one ending in off,
    // and otherwise to one ending in on; off never ends in on, so the two cannot be confused.
    const bool was_on = before.size() >= 2 && before.substr(before.size() - 2) == "on";
    EXPECT_EQ(after.substr(after.size() - (was_on ? 3 : 2)), was_on ? "off" : "on") << before << " then " << after;
}

}  // namespace
}  // namespace vkdisplay
