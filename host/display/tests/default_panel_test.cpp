// The default panel as a crew sees it: every window open, on the screen sizes
// people have. No window covers another, every window lies whole on the screen,
// no window stretches its faces, and no gauge covers another in its window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRect>
#include <memory>
#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/display/fonts.h"
#include "host/display/panel_painter.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"

namespace vkdisplay {
namespace {

const std::string ROOT = std::string(VK_SIM_DIR) + "/";

void application() {
    static int argc = 1;
    static char name[] = "default_panel_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        load_fonts();
        return a;
    }();
    (void)app;
}

// The built simulator tree's default panel with every window open.
class DefaultPanel : public ::testing::Test {
protected:
    void SetUp() override {
        application();
        pictures_ = std::make_unique<Pictures>(ROOT, [](const std::string&) {});
        vkhost::HostOptions options{ROOT, &platform_, "default_panel_test", false,
                                    [this](const std::string& m) { messages_.push_back(m); }, {}};
        options.picture_size = [this](const std::string& m, uint32_t id, PIXPOINT* s) {
            return pictures_->size(m, id, s);
        };
        host_ = std::make_unique<vkhost::Host>(options);
        host_->load_panel(vkhost::read_panel_config(ROOT + "panel/panel.cfg"));
        host_->run_frame();
        for (const auto& w : host_->windows()) host_->open_window(w->ident);
        host_->run_frame();
    }
    // The windows a crew can see.
    std::vector<const vkhost::Window*> visible() const {
        std::vector<const vkhost::Window*> out;
        for (const auto& w : host_->windows()) {
            if (w->shown && !w->gauges.empty()) out.push_back(w.get());
        }
        return out;
    }

    vkhost::FakePlatform platform_;
    std::unique_ptr<Pictures> pictures_;
    std::unique_ptr<vkhost::Host> host_;
    std::vector<std::string> messages_;
};

TEST_F(DefaultPanel, LoadsWithoutAProblem) {
    EXPECT_TRUE(messages_.empty()) << messages_.front();
    EXPECT_GE(visible().size(), 13u);
}

class DefaultPanelOnScreen : public DefaultPanel, public ::testing::WithParamInterface<QSize> {};

TEST_P(DefaultPanelOnScreen, WindowsLieOnTheScreenCoverNoOtherAndKeepTheirShape) {
    const QSize screen = GetParam();
    const QRect whole(QPoint(0, 0), screen);
    std::vector<std::pair<const vkhost::Window*, QRect>> placed;
    for (const vkhost::Window* w : visible()) {
        std::vector<std::string> problems;
        ScreenPlace place = place_on_screen(*w, screen, &problems);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_TRUE(whole.contains(place.rect)) << w->title;
        // a face drawn wider or taller than the panel file says is a distorted face
        double drawn = static_cast<double>(place.rect.width()) / place.rect.height();
        double meant = place.panel_w / place.panel_h;
        EXPECT_NEAR(drawn / meant, 1.0, 0.03) << w->title << " at " << screen.width() << "x" << screen.height();
        for (const auto& [other, rect] : placed) {
            EXPECT_FALSE(rect.intersects(place.rect))
                << w->title << " covers " << other->title << " at " << screen.width() << "x" << screen.height();
        }
        placed.emplace_back(w, place.rect);
    }
    // the captain's panel takes the largest share of the screen
    auto area = [](const QRect& r) { return r.width() * r.height(); };
    const QRect main_panel = place_on_screen(*host_->find_window(1), screen, nullptr).rect;
    for (const auto& [w, rect] : placed) EXPECT_LE(area(rect), area(main_panel)) << w->title;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, DefaultPanelOnScreen,
                         ::testing::Values(QSize(1920, 1080), QSize(1366, 768), QSize(2560, 1440)),
                         [](const auto& p) {
                             return std::to_string(p.param.width()) + "x" + std::to_string(p.param.height());
                         });

TEST_F(DefaultPanel, GaugesLieInsideTheirWindowAndCoverNoOther) {
    for (const vkhost::Window* w : visible()) {
        const QRect panel(0, 0, w->size_mm_x, w->size_mm_y);
        for (std::size_t i = 0; i < w->gauges.size(); ++i) {
            const vkhost::GaugeInstance& a = *w->gauges[i];
            const QRect ra(a.box.x, a.box.y, a.box.w, a.box.h);
            EXPECT_TRUE(panel.contains(ra)) << w->title << ": " << a.gauge_name;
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
    auto box = [&](const char* name) {
        for (const vkhost::GaugeInstance* g : main_panel->gauges) {
            if (g->gauge_name == name) return QRect(g->box.x, g->box.y, g->box.w, g->box.h);
        }
        ADD_FAILURE() << name << " is not on the main panel";
        return QRect();
    };
    const QRect att = box("ATT_AGD_1"), speed = box("KUS_Ind"), altitude = box("VD_10");
    const QRect course = box("IKU_1"), climb = box("VAR_30"), compass = box("KI_13"), clock = box("ACHS_1");
    auto beside = [](QRect a, QRect b) { return a.top() < b.bottom() && b.top() < a.bottom(); };
    auto above = [](QRect a, QRect b) { return a.left() < b.right() && b.left() < a.right(); };
    EXPECT_TRUE(beside(speed, att) && speed.right() < att.left());
    EXPECT_TRUE(beside(altitude, att) && altitude.left() > att.right());
    EXPECT_TRUE(above(course, att) && course.top() > att.bottom());
    EXPECT_TRUE(above(climb, altitude) && climb.top() > altitude.bottom());
    EXPECT_TRUE(above(compass, att) && compass.bottom() < att.top());
    EXPECT_TRUE(beside(clock, speed) && clock.right() < speed.left());
}

}  // namespace
}  // namespace vkdisplay
