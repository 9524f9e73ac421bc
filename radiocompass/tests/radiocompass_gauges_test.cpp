// The module's gauges driven directly on the test bed's in-process host:
// services of the logic gauge, files in the gauges folder, key events, the
// published pointers, the panels' mouse areas, element values and lock images.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "gauge_core/module.h"
#include "gauge_core/sim_tokens.h"
#include "host/inprocess_host.h"
#include "radiocompass/ark11_channels.h"
#include "radiocompass/ark11_state.h"

namespace fs = std::filesystem;

// The module's own table, as radiocompass_module.cpp declares it; the tests put
// the in-process host into it.
extern "C" {
// The all-zero row ends the table, and both host entries stay null until SetUp builds an
// InProcessHost from it.
VK_EXPORT IMPORT_ENTRY ImportTable[] = {
    {HOST_TABLE_PANELS, nullptr},
    {HOST_TABLE_PLATFORM, nullptr},
    {0, nullptr},
};
}

namespace {

namespace T = sim_tokens;
namespace A = sim_aircraft_vars;

// The same value goes to set_module_path and to POST_INSTALL, so the handle the module receives
// matches the module path the host knows; the folder fallback tested below depends on that match.
constexpr uintptr_t MODULE_HANDLE = 0x5A5A;

// Every test gets a fresh temporary root with a gauges folder, a new host and reset module state.
// ark11_receivers and the gauge headers are globals shared by all tests in the process, so nothing
// carries over only because SetUp resets it.
class RadioCompass : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in this writable buffer in place and creates the directory;
        // root_ copies the result before the buffer goes out of scope.
        char name[] = "/tmp/ark11_sim_XXXXXX";
        root_ = ::mkdtemp(name);
        fs::create_directories(root_ + "/gauges");
        host_ = std::make_unique<vkhost::InProcessHost>(ImportTable);
        // The program sits directly in root_, so the host program's gauges folder is root_/gauges,
        // the folder dat() names.
        host_->set_program_path(root_ + "/panelhost");
        // The module path lies in the same gauges folder, so the module-folder fallback finds the
        // same files as the program-path lookup.
        host_->set_module_path(root_ + "/gauges/radiocompass.so", MODULE_HANDLE);
        // Clears the receivers a previous test may have changed; the install and update services
        // read this shared state.
        ark11_reset_module_state();
    }
    void TearDown() override {
        // The host goes first, then the folder; remove_all takes an error_code so a failed cleanup
        // cannot throw out of TearDown.
        host_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Calls the logic gauge's callback the way the host does, passing the gauge header itself as
    // the first argument.
    static void service(int32_t id, uintptr_t extra = 0) {
        gauge_two_adf_logic.gauge_callback(&gauge_two_adf_logic, id, extra);
    }
    // The host's install order for the logic gauge.
    static void install() {
        service(PANEL_SERVICE_PRE_INSTALL);
        service(PANEL_SERVICE_CONNECT_TO_WINDOW);
        service(PANEL_SERVICE_POST_INSTALL, MODULE_HANDLE);
    }
    // Each pass is one frame: PRE_UPDATE, then a clock tick, then SIM_TIME moves 1/18 s, so
    // update(18) advances simulated time by one second.
    void update(int times = 1) {
        for (int i = 0; i < times; ++i) {
            service(PANEL_SERVICE_PRE_UPDATE);
            host_->advance_clock();
            host_->set(T::SIM_TIME, host_->get(T::SIM_TIME) + 1.0 / 18);
        }
    }
    // Values of the host's recorded key events with this id, in the order the module sent them.
    std::vector<uint32_t> events_with_id(uint32_t id) const {
        std::vector<uint32_t> values;
        for (uint32_t i = 0; i < host_->event_count(); ++i)
            if (host_->event(i).id == id) values.push_back(host_->event(i).value);
        return values;
    }
    std::string dat() const { return root_ + "/gauges/ark11.dat"; }

    std::string root_;
    std::unique_ptr<vkhost::InProcessHost> host_;
};

// ---------------------------------------------------------------- declarations

TEST(Declarations, FourGaugesWithTheirNamesAndSizes) {
    // size is the declared x size in millimetres; mouse tells whether the gauge must carry a mouse
    // area list.
    struct Expected {
        GAUGEHDR* gauge;
        const char* name;
        uint32_t size;
        bool mouse;
    };
    for (const Expected& e : {Expected{&gauge_two_adf_logic, "Two_ADF_Logic", 20, false},
                              Expected{&gauge_two_adf_ind, "Two_ADF_IND", 100, false},
                              Expected{&gauge_ark11_1_pult, "ARK11_1_Pult", 200, true},
                              Expected{&gauge_ark11_2_pult, "ARK11_2_Pult", 200, true}}) {
        EXPECT_STREQ(e.gauge->gauge_name, e.name);
        EXPECT_EQ(e.gauge->size_x_mm, e.size) << e.name;
        EXPECT_EQ(e.gauge->size_y_mm, 0u) << e.name;
        EXPECT_EQ(e.gauge->gauge_header_version, 800u);
        // Only the two panels are expected to have mouse areas; the logic and indicator gauges
        // take no clicks.
        EXPECT_EQ(e.gauge->mouse_rect != nullptr, e.mouse) << e.name;
        EXPECT_NE(e.gauge->gauge_callback, nullptr) << e.name;
        // ASSERT rather than EXPECT, so a null list stops the case before the dereference on the
        // next line.
        ASSERT_NE(e.gauge->elements_list, nullptr);
        ASSERT_NE(*e.gauge->elements_list, nullptr);
    }
}

// The element kinds of a tree in drawing order (pre-order).
void kinds(ELEMENT_HEADER* e, std::vector<uint32_t>& out) {
    // Pre-order: the node comes first, then each child subtree in list order up to the null
    // terminator; a null next_element means a leaf.
    out.push_back(e->element_type);
    if (e->next_element)
        for (ELEMENT_HEADER** c = e->next_element; *c; ++c) kinds(*c, out);
}

TEST(Declarations, ElementTreesInDrawingOrder) {
    std::vector<uint32_t> logic, ind, pult1, pult2;
    kinds(*gauge_two_adf_logic.elements_list, logic);
    kinds(*gauge_two_adf_ind.elements_list, ind);
    kinds(*gauge_ark11_1_pult.elements_list, pult1);
    kinds(*gauge_ark11_2_pult.elements_list, pult2);
    // The logic gauge draws nothing but a single static image with no children.
    EXPECT_EQ(logic, std::vector<uint32_t>{ELEMENT_TYPE_STATIC_IMAGE});
    EXPECT_EQ(ind, (std::vector<uint32_t>{ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_NEEDLE,
                                          ELEMENT_TYPE_NEEDLE}));
    // Expected panel order: face, frequency strip, two needles for the band knob, two for the fine
    // knob, then the power and channel icons.
    const std::vector<uint32_t> panel = {ELEMENT_TYPE_STATIC_IMAGE, ELEMENT_TYPE_MOVING_IMAGE, ELEMENT_TYPE_NEEDLE,
                                         ELEMENT_TYPE_NEEDLE,       ELEMENT_TYPE_NEEDLE,       ELEMENT_TYPE_NEEDLE,
                                         ELEMENT_TYPE_ICON,         ELEMENT_TYPE_ICON};
    EXPECT_EQ(pult1, panel);
    EXPECT_EQ(pult2, panel);

    // c holds the root's children, so each index is one less than in the pre-order list: c[0] is
    // the strip, c[1]..c[4] the knob needles, c[5] and c[6] the icons.
    ELEMENT_HEADER** c = (*gauge_ark11_1_pult.elements_list)->next_element;
    auto* strip = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(c[0]);
    EXPECT_EQ(strip->min_x, 0.0);
    // The strip's x range is 0..160000, the same span the fine frequency covers in hertz
    // (PanelElementsShowTheirReceiver reads 160000 back from it).
    EXPECT_EQ(strip->max_x, 160000.0);
    // The band knob needles may turn at most 12 degrees per tick and the fine knob needles 20.
    EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE*>(c[1])->max_degrees_per_tick, 12.0);
    EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE*>(c[3])->max_degrees_per_tick, 20.0);
    EXPECT_EQ(c[1]->position.x, c[2]->position.x);  // each knob pair shares its pivot
    EXPECT_EQ(c[3]->position.y, c[4]->position.y);
    // The power icon has two pictures, off and on; the channel icon has ten, one per channel.
    EXPECT_EQ(reinterpret_cast<ELEMENT_ICON*>(c[5])->picture_count, 2u);
    EXPECT_EQ(reinterpret_cast<ELEMENT_ICON*>(c[6])->picture_count, 10u);
    // The indicator's children: n[0] is an image, and n[1] and n[2] are the two pointer needles,
    // which share one pivot.
    ELEMENT_HEADER** n = (*gauge_two_adf_ind.elements_list)->next_element;
    EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE*>(n[1])->max_degrees_per_tick, 12.0);
    EXPECT_EQ(n[1]->position.x, n[2]->position.x);
    EXPECT_EQ(n[1]->position.y, n[2]->position.y);
}

TEST(Declarations, PanelMouseListNestsTheKnobGroupsWithTheirTooltips) {
    for (MOUSERECT* m : {gauge_ark11_1_pult.mouse_rect, gauge_ark11_2_pult.mouse_rect}) {
        std::vector<uint32_t> shape;
        // Flattens the list's flags up to the EOL row, so both nesting and order are compared at
        // once.
        for (MOUSERECT* r = m; r->rect_flags != MOUSE_RECT_EOL; ++r) shape.push_back(r->rect_flags);
        // One outer parent; two groups (band, then fine), each a parent, a tooltip row and three
        // children (up, lock, down); then power, ten channels and reload as plain children.
        const std::vector<uint32_t> expected = {
            MOUSE_RECT_PARENT,
            MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_END_PARENT,
            MOUSE_RECT_PARENT, MOUSE_RECT_USER, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_END_PARENT,
            MOUSE_RECT_CHILD,  // power
            MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD,
            MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD, MOUSE_RECT_CHILD,  // channels
            MOUSE_RECT_CHILD,  // reload
            MOUSE_RECT_END_PARENT};
        EXPECT_EQ(shape, expected);
        EXPECT_EQ(m[0].cursor, CURSOR_NONE);
        // m[1] opens the band group and m[7] opens the fine group.
        EXPECT_EQ(m[1].relative_box.x, 72);
        EXPECT_EQ(m[1].relative_box.w, 100);
        EXPECT_EQ(m[7].relative_box.x, 175);
        EXPECT_EQ(m[7].relative_box.y, 134);
        // Rows 2 and 8 are the USER tooltip rows of the two groups; each formats one numeric
        // argument, with scale 1.0 leaving the callback's kilohertz unchanged.
        for (int tooltip : {2, 8}) {
            EXPECT_STREQ(m[tooltip].tooltip_text, "%1!4.1f!");
            EXPECT_EQ(m[tooltip].event_id, MOUSE_TOOLTIP_EVENT);
            ASSERT_EQ(m[tooltip].tooltip_arg_count, 1u);
            EXPECT_EQ(m[tooltip].tooltip_args[0].scale, 1.0);
        }
        EXPECT_EQ(m[9].event_type, MOUSE_LEFT_RIGHT_REPEAT);   // fine up repeats
        EXPECT_EQ(m[11].event_type, MOUSE_LEFT_RIGHT_REPEAT);  // fine down repeats
        EXPECT_EQ(m[3].event_type, MOUSE_LEFT_RIGHT);          // band knob does not
        EXPECT_EQ(m[10].event_type, MOUSE_LEFT_RIGHT);
    }
}

// ---------------------------------------------------------------- mouse areas

// First child area holding the point whose mask has the button (gauge-relative boxes).
MouseCallback hit(MOUSERECT* list, int x, int y, uint32_t button) {
    // Walks the list flat and skips parent, user and end rows, so a point inside a group but
    // outside its three children finds nothing. Boxes are half-open: a box at x 72 with width 100
    // holds x 72 through 171.
    for (MOUSERECT* r = list; r->rect_flags != MOUSE_RECT_EOL; ++r) {
        const PIXBOX& b = r->relative_box;
        if (r->rect_flags == MOUSE_RECT_CHILD && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h &&
            (r->event_type & button) != 0)
            return r->mouse_function;
    }
    // Null when no child holds the point or when no such child accepts the button, for example a
    // right click on power.
    return nullptr;
}

// Returns whether an area was hit; the callback's own result is checked separately with
// EXPECT_TRUE, so a refused click shows as a failure rather than as false.
bool click(GAUGEHDR& gauge, int x, int y, uint32_t button = MOUSE_LEFTSINGLE) {
    MouseCallback cb = hit(gauge.mouse_rect, x, y, button);
    if (cb == nullptr) return false;
    MOUSE_POINT point{{x, y}, &gauge};
    EXPECT_TRUE(cb(&point.point, button));
    return true;
}

// channel and band_unlocked are set on both receivers before the click; the rest are the clicked
// receiver's values afterwards. For example, band_up_left turns band 3 into 4 and leaves fine at
// 50000.
struct ClickCase {
    const char* name;
    int x, y;
    uint32_t button;
    int channel;        // before the click
    int band_unlocked;  // before the click
    // after
    int band, fine_hz, channel_after, band_unlocked_after, fine_unlocked_after, power, reload;
};

// Inherits RadioCompass so every case runs with SetUp's host and temporary folder.
class PanelClicks : public RadioCompass, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PanelClicks, EachAreaDoesItsOperationOnItsOwnReceiver) {
    const ClickCase& c = GetParam();
    // Each case runs twice: panel 1 must change only receiver 0, and panel 2 only receiver 1.
    for (int r = 0; r < 2; ++r) {
        // Resets again because the first pass's click changed a receiver.
        ark11_reset_module_state();
        for (Ark11Receiver& rx : ark11_receivers) {
            ark11_write_band_table(rx);
            rx.power_switch = 1;
            // Runs after power_switch is set and before the knob values are written; without a
            // live receiver the knobs do not move (see BusVoltage).
            ark11_latch_live(rx);
            rx.band = 3;
            rx.fine_hz = 50000;
            rx.channel = c.channel;
            rx.band_unlocked = c.band_unlocked;
        }
        GAUGEHDR& panel = r == 0 ? gauge_ark11_1_pult : gauge_ark11_2_pult;
        // ASSERT, so a point outside every area stops the case before comparing values.
        ASSERT_TRUE(click(panel, c.x, c.y, c.button)) << c.name;
        const Ark11Receiver& rx = ark11_receivers[r];
        EXPECT_EQ(rx.band, c.band) << c.name;
        EXPECT_EQ(rx.fine_hz, c.fine_hz) << c.name;
        EXPECT_EQ(rx.channel, c.channel_after) << c.name;
        EXPECT_EQ(rx.band_unlocked, c.band_unlocked_after) << c.name;
        EXPECT_EQ(rx.fine_unlocked, c.fine_unlocked_after) << c.name;
        EXPECT_EQ(rx.power_switch, c.power) << c.name;
        EXPECT_EQ(rx.reload_requested, c.reload) << c.name;
        // The receiver that was not clicked must still hold every value set before the click.
        const Ark11Receiver& other = ark11_receivers[1 - r];
        EXPECT_EQ(other.band, 3);
        EXPECT_EQ(other.fine_hz, 50000);
        EXPECT_EQ(other.power_switch, 1);
        EXPECT_EQ(other.channel, c.channel);
    }
}

constexpr uint32_t L = MOUSE_LEFTSINGLE;
constexpr uint32_t R = MOUSE_RIGHTSINGLE;

// Worked cases: fine up adds 500 Hz on the left button (50000 to 50500) and 10000 on the right (to
// 60000). A band step on preset channel 4 only happens when band_unlocked is 1. band_lock with the
// right button opens the lock (0 to 1). power turns the switch 1 to 0. reload sets
// reload_requested. The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, PanelClicks, ::testing::Values(
    ClickCase{"band_up_left", 80, 300, L, 0, 0, 4, 50000, 0, 0, 0, 1, 0},
    ClickCase{"band_up_right", 104, 255, R, 0, 0, 4, 50000, 0, 0, 0, 1, 0},
    ClickCase{"band_down", 150, 340, L, 0, 0, 2, 50000, 0, 0, 0, 1, 0},
    ClickCase{"band_lock", 120, 300, R, 0, 0, 3, 50000, 0, 1, 0, 1, 0},
    ClickCase{"band_up_on_locked_preset", 80, 300, L, 4, 0, 3, 50000, 4, 0, 0, 1, 0},
    ClickCase{"band_up_on_open_preset", 80, 300, L, 4, 1, 4, 50000, 4, 1, 0, 1, 0},
    ClickCase{"fine_up_left_500", 180, 140, L, 0, 0, 3, 50500, 0, 0, 0, 1, 0},
    ClickCase{"fine_up_right_10000", 207, 224, R, 0, 0, 3, 60000, 0, 0, 0, 1, 0},
    ClickCase{"fine_down_left_500", 250, 180, L, 0, 0, 3, 49500, 0, 0, 0, 1, 0},
    ClickCase{"fine_down_right_10000", 274, 180, R, 0, 0, 3, 40000, 0, 0, 0, 1, 0},
    ClickCase{"fine_lock", 220, 180, L, 0, 0, 3, 50000, 0, 0, 1, 1, 0},
    ClickCase{"power", 50, 50, L, 0, 0, 3, 50000, 0, 0, 0, 0, 0},
    ClickCase{"channel_0", 40, 140, L, 5, 0, 3, 50000, 0, 0, 0, 1, 0},
    ClickCase{"channel_1", 10, 160, L, 0, 0, 3, 50000, 1, 0, 0, 1, 0},
    ClickCase{"channel_2", 10, 200, L, 0, 0, 3, 50000, 2, 0, 0, 1, 0},
    ClickCase{"channel_3", 10, 250, L, 0, 0, 3, 50000, 3, 0, 0, 1, 0},
    ClickCase{"channel_4", 29, 304, L, 0, 0, 3, 50000, 4, 0, 0, 1, 0},
    ClickCase{"channel_5", 6, 322, L, 0, 0, 3, 50000, 5, 0, 0, 1, 0},
    ClickCase{"channel_6", 40, 310, L, 0, 0, 3, 50000, 6, 0, 0, 1, 0},
    ClickCase{"channel_7", 40, 270, L, 0, 0, 3, 50000, 7, 0, 0, 1, 0},
    ClickCase{"channel_8", 40, 230, L, 0, 0, 3, 50000, 8, 0, 0, 1, 0},
    ClickCase{"channel_9", 56, 200, L, 0, 0, 3, 50000, 9, 0, 0, 1, 0},
    ClickCase{"reload", 300, 20, L, 0, 0, 3, 50000, 0, 0, 0, 1, 1}),
    [](const auto& test) { return std::string(test.param.name); });

// The mask test in hit means an area that only accepts the left button ignores the right one.
TEST(PanelMouse, RightButtonOnlyWhereTheAreaTakesIt) {
    EXPECT_EQ(hit(gauge_ark11_1_pult.mouse_rect, 50, 50, MOUSE_RIGHTSINGLE), nullptr);    // power
    EXPECT_EQ(hit(gauge_ark11_1_pult.mouse_rect, 300, 20, MOUSE_RIGHTSINGLE), nullptr);   // reload
    // The gap between the band knob's up and lock areas belongs to no child.
    EXPECT_EQ(hit(gauge_ark11_1_pult.mouse_rect, 106, 300, MOUSE_LEFTSINGLE), nullptr);   // gap between knob areas
    EXPECT_EQ(hit(gauge_ark11_1_pult.mouse_rect, 150, 100, MOUSE_LEFTSINGLE), nullptr);
}

// ---------------------------------------------------------------- logic gauge

TEST_F(RadioCompass, PublishesBothPointersAndWithdrawsThemAtKill) {
    install();
    ASSERT_NE(host_->published("ARK11_STR1_POS"), nullptr);
    // The published addresses are the receivers' own needle_deg fields, so readers see each update
    // without copying.
    EXPECT_EQ(host_->published("ARK11_STR1_POS"), &ark11_receivers[0].needle_deg);
    EXPECT_EQ(host_->published("ARK11_STR2_POS"), &ark11_receivers[1].needle_deg);
    EXPECT_EQ(host_->published_type("ARK11_STR1_POS"), TYPE_FLOAT64);
    EXPECT_EQ(host_->published_type("ARK11_STR2_POS"), TYPE_FLOAT64);
    // PRE_KILL must withdraw both names; the log below also checks the order of publishing and
    // withdrawing.
    service(PANEL_SERVICE_PRE_KILL);
    EXPECT_EQ(host_->published("ARK11_STR1_POS"), nullptr);
    EXPECT_EQ(host_->published("ARK11_STR2_POS"), nullptr);
    std::vector<std::string> log;
    for (uint32_t i = 0; i < host_->publication_count(); ++i)
        log.push_back((host_->publication(i).added ? "+" : "-") + std::string(host_->publication(i).name));
    EXPECT_EQ(log, (std::vector<std::string>{"+ARK11_STR1_POS", "+ARK11_STR2_POS", "-ARK11_STR1_POS",
                                                        "-ARK11_STR2_POS"}));
}

TEST_F(RadioCompass, FirstUpdateTunesBothHostRadiosOnceTo120kHz) {
    install();
    // Five updates but only one word per radio, so the start frequency is sent once, not every
    // frame.
    update(5);
    EXPECT_EQ(events_with_id(ARK11_KEY_ADF1_SET), std::vector<uint32_t>{0x01200000u});
    EXPECT_EQ(events_with_id(ARK11_KEY_ADF2_SET), std::vector<uint32_t>{0x01200000u});
    // Two events in all: nothing else reaches the host during the start.
    EXPECT_EQ(host_->event_count(), 2u);
}

TEST_F(RadioCompass, MemoryFileIsLoadedFromTheHostProgramsGaugesFolderAndSavedAtKill) {
    // stored is written to the file before install, so install's load must bring these values into
    // ark11_receivers.
    Ark11Receiver stored[2];
    stored[0].channel_band[3] = 7;
    stored[1].channel_fine_hz[9] = 123500;
    ASSERT_TRUE(ark11_save_memory(dat().c_str(), stored));
    install();
    EXPECT_EQ(ark11_receivers[0].channel_band[3], 7);
    EXPECT_EQ(ark11_receivers[1].channel_fine_hz[9], 123500);
    // Band base frequencies are not part of the file (its 160 bytes hold only channel bands and
    // fines), so these values show install also builds the band table.
    EXPECT_EQ(ark11_receivers[0].band_base_hz[7], 1180000);
    EXPECT_EQ(ark11_receivers[1].band_base_hz[1], 280000);

    // program channel 0 of receiver 2 by its knobs, then close the window
    host_->set(T::BUS_VOLTAGE, 27.0);
    ark11_toggle_power(ark11_receivers[1]);
    update(2);
    // Receiver 2 is on channel 0, so the band step (0 to 1) and the 10 kHz fine step land in
    // channel 0's memory.
    ark11_band_up(ark11_receivers[1]);
    ark11_fine_step(ark11_receivers[1], 10000);
    service(PANEL_SERVICE_PRE_KILL);

    // The reloaded file keeps the untouched entries from the first save and adds the channel 0
    // change written at PRE_KILL.
    Ark11Receiver saved[2];
    ASSERT_TRUE(ark11_load_memory(dat().c_str(), saved));
    EXPECT_EQ(saved[0].channel_band[3], 7);
    EXPECT_EQ(saved[1].channel_fine_hz[9], 123500);
    EXPECT_EQ(saved[1].channel_band[0], 1);
    EXPECT_EQ(saved[1].channel_fine_hz[0], 10000);
}

TEST_F(RadioCompass, WithoutTheHostProgramPathTheModulesOwnFolderIsUsedOncePostInstallNamesIt) {
    // With no program path, the only location is the module's folder, which the module learns from
    // the handle passed at POST_INSTALL.
    host_->set_program_path("");
    Ark11Receiver stored[2];
    stored[0].channel_band[1] = 5;
    ASSERT_TRUE(ark11_save_memory(dat().c_str(), stored));
    service(PANEL_SERVICE_PRE_INSTALL);
    service(PANEL_SERVICE_CONNECT_TO_WINDOW);
    EXPECT_EQ(ark11_receivers[0].channel_band[1], 0);  // handle not known yet
    service(PANEL_SERVICE_POST_INSTALL, MODULE_HANDLE);
    EXPECT_EQ(ark11_receivers[0].channel_band[1], 5);
}

TEST_F(RadioCompass, NoFileLocationMeansNoFileIsWritten) {
    host_->set_program_path("");
    // With both paths empty, PRE_KILL must write nothing, whether to the gauges folder or to a
    // bare relative name in the working directory.
    host_->set_module_path("");
    install();
    service(PANEL_SERVICE_PRE_KILL);
    EXPECT_FALSE(fs::exists(dat()));
    EXPECT_FALSE(fs::exists("ark11.dat"));
}

struct BusCase {
    double volts;
    bool live;
};

class BusVoltage : public RadioCompass, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusVoltage, ExactlyTwentyVoltsIsOff) {
    install();
    host_->set(T::BUS_VOLTAGE, GetParam().volts);
    ark11_toggle_power(ark11_receivers[0]);
    update(2);  // the first update sees the start value of the bus flag
    // Live only above 20 V: 20.0 gives 0, 20.001 gives 1.
    EXPECT_EQ(ark11_receivers[0].live, GetParam().live ? 1 : 0) << GetParam().volts;
    // From band 0 after reset, band up reaches 1 only on a live receiver.
    ark11_band_up(ark11_receivers[0]);
    EXPECT_EQ(ark11_receivers[0].band, GetParam().live ? 1 : 0);
}

// The cases straddle the 20 V threshold, including the exact value.
INSTANTIATE_TEST_SUITE_P(Cases, BusVoltage, ::testing::Values(
    BusCase{0.0, false}, BusCase{19.9, false}, BusCase{20.0, false}, BusCase{20.001, true}, BusCase{27.0, true}));

TEST_F(RadioCompass, PointerStandsOnTheStationAndFreezesWithoutPower) {
    install();
    host_->set(T::BUS_VOLTAGE, 27.0);
    ark11_toggle_power(ark11_receivers[0]);
    // the bearing is only given in radians, the signal only as a number
    host_->set_aircraft_var(A::ADF_BEARING, 1, "radian", -0.5);  // 331.35 degrees
    host_->set_aircraft_var(A::ADF_SIGNAL, 1, "number", 50.0);
    update(3);
    // Radians are converted at 57.29578 degrees each, and the negative bearing is brought into
    // 0..360 by adding 360.
    const double expected = 360.0 - 0.5 * 57.29578;
    double str1 = 0, str2 = -1;
    // Reads the published variables by name through the panels table, the way another gauge would.
    ASSERT_TRUE(panels()->read_var_by_name("ARK11_STR1_POS", &str1));
    ASSERT_TRUE(panels()->read_var_by_name("ARK11_STR2_POS", &str2));
    EXPECT_NEAR(str1, expected, 1.0);
    EXPECT_NE(str1, expected);  // it trembles
    EXPECT_EQ(str2, 0.0);       // receiver 2 is switched off

    host_->set(T::BUS_VOLTAGE, 20.0);
    // One update to notice the dead bus; the needle is recorded afterwards, so later updates must
    // leave it as it is.
    update(1);
    const double frozen = ark11_receivers[0].needle_deg;
    update(10);
    EXPECT_EQ(ark11_receivers[0].needle_deg, frozen);
}

TEST_F(RadioCompass, ReloadImportsOnlyTheReceiversOwnSectionAtTheNextUpdate) {
    // Each receiver has its own section; kanal_2 fills channel index 2.
    std::ofstream(root_ + "/gauges/ark11.cfg") << "[ARK11_1]\nkanal_2=345500\n[ARK11_2]\nkanal_2=1000000\n";
    install();
    ark11_request_reload(ark11_receivers[1]);
    // The request alone imports nothing; the import happens during the next PRE_UPDATE.
    EXPECT_EQ(ark11_receivers[1].channel_band[2], 0);
    update(1);
    EXPECT_EQ(ark11_receivers[1].reload_requested, 0);
    // 1000000 Hz splits into band 5 and the 120000 Hz above that band's base.
    EXPECT_EQ(ark11_receivers[1].channel_band[2], 5);
    EXPECT_EQ(ark11_receivers[1].channel_fine_hz[2], 120000);
    // Receiver 1's section is not read, although the file holds a kanal_2 for it.
    EXPECT_EQ(ark11_receivers[0].channel_band[2], 0);
}

// ---------------------------------------------------------------- panel elements

ELEMENT_HEADER* panel_child(GAUGEHDR& g, int i) { return (*g.elements_list)->next_element[i]; }

// Moving images report through update_x_cb and the other elements through update_cb; if constexpr
// discards the other branch, so each type needs only its own member.
template <typename E>
double value_of(GAUGEHDR& g, int i) {
    E* e = reinterpret_cast<E*>(panel_child(g, i));
    if constexpr (std::is_same_v<E, ELEMENT_MOVING_IMAGE>) return e->update_x_cb(e);
    else return e->update_cb(e);
}

TEST_F(RadioCompass, PanelElementsShowTheirReceiver) {
    Ark11Receiver& rx = ark11_receivers[1];
    ark11_write_band_table(rx);
    rx.band = 3;
    rx.fine_hz = 160000;
    rx.power_switch = 1;
    rx.channel = 6;
    rx.live = 0;
    GAUGEHDR& g = gauge_ark11_2_pult;
    // The strip's x value is fine_hz unchanged.
    EXPECT_EQ(value_of<ELEMENT_MOVING_IMAGE>(g, 0), 160000.0);
    EXPECT_EQ(value_of<ELEMENT_NEEDLE>(g, 1), -135.0);
    EXPECT_EQ(value_of<ELEMENT_NEEDLE>(g, 2), -135.0);
    EXPECT_DOUBLE_EQ(value_of<ELEMENT_NEEDLE>(g, 3), -1100.0);
    EXPECT_DOUBLE_EQ(value_of<ELEMENT_NEEDLE>(g, 4), -1100.0);
    EXPECT_EQ(value_of<ELEMENT_ICON>(g, 5), 1.0);
    EXPECT_EQ(value_of<ELEMENT_ICON>(g, 6), -1.0);  // dark while not live
    rx.live = 1;
    // While live, the channel icon shows the picture numbered by the channel, here 6.
    EXPECT_EQ(value_of<ELEMENT_ICON>(g, 6), 6.0);
    // Receiver 0 is switched off after reset, so panel 1's power icon shows picture 0.
    EXPECT_EQ(value_of<ELEMENT_ICON>(gauge_ark11_1_pult, 5), 0.0);

    ark11_receivers[0].needle_deg = 30.0;
    ark11_receivers[1].needle_deg = 0.0;
    ELEMENT_HEADER** n = (*gauge_two_adf_ind.elements_list)->next_element;
    // The indicator needles read the pointer less 90 degrees: 30 gives -60 and 0 gives -90.
    EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE*>(n[1])->update_cb(reinterpret_cast<ELEMENT_NEEDLE*>(n[1])), -60.0);
    EXPECT_EQ(reinterpret_cast<ELEMENT_NEEDLE*>(n[2])->update_cb(reinterpret_cast<ELEMENT_NEEDLE*>(n[2])), -90.0);
}

TEST_F(RadioCompass, TooltipsGiveKilohertz) {
    Ark11Receiver& rx = ark11_receivers[0];
    ark11_write_band_table(rx);
    rx.band = 6;
    rx.tuned_hz = 345500;
    MOUSERECT* m = gauge_ark11_1_pult.mouse_rect;
    const MOUSE_ARG& band_arg = m[2].tooltip_args[0];
    const MOUSE_ARG& fine_arg = m[8].tooltip_args[0];
    // The band tooltip shows the band's base, band 6 at 1020.0 kHz; the fine tooltip shows
    // tuned_hz divided by 1000, not fine_hz.
    EXPECT_DOUBLE_EQ(band_arg.numeric_callback(0, nullptr, &gauge_ark11_1_pult), 1020.0);
    EXPECT_DOUBLE_EQ(fine_arg.numeric_callback(0, nullptr, &gauge_ark11_1_pult), 345.5);
}

struct LockImageCase {
    int band_unlocked;
    int fine_unlocked;
};

class LockImages : public RadioCompass, public ::testing::WithParamInterface<LockImageCase> {};

TEST_P(LockImages, PreUpdateShowsOneImageOfEachKnob) {
    const LockImageCase& c = GetParam();
    ark11_receivers[0].band_unlocked = c.band_unlocked;
    ark11_receivers[0].fine_unlocked = c.fine_unlocked;
    // Receiver 1 gets the opposite band lock, so the case fails if panel 1 reads the wrong
    // receiver.
    ark11_receivers[1].band_unlocked = 1 - c.band_unlocked;
    GAUGEHDR& g = gauge_ark11_1_pult;
    auto hidden = [&](int i) { return (panel_child(g, i)->image_flags & IMAGE_HIDDEN) != 0; };
    // The strip is not a lock image, so PRE_UPDATE must leave its flags as they were.
    const uint32_t strip_flags = panel_child(g, 0)->image_flags;
    g.gauge_callback(&g, PANEL_SERVICE_POST_UPDATE, 0);  // other services change nothing
    g.gauge_callback(&g, PANEL_SERVICE_PRE_UPDATE, 0);
    // Of each pair, the first image shows while locked and the second while unlocked; exactly one
    // is ever visible.
    EXPECT_EQ(hidden(1), c.band_unlocked == 1);
    EXPECT_EQ(hidden(2), c.band_unlocked == 0);
    EXPECT_EQ(hidden(3), c.fine_unlocked == 1);
    EXPECT_EQ(hidden(4), c.fine_unlocked == 0);
    EXPECT_FALSE(hidden(5));
    EXPECT_FALSE(hidden(6));
    EXPECT_EQ(panel_child(g, 0)->image_flags, strip_flags);
    // back to the declared state for other tests
    ark11_reset_module_state();
    g.gauge_callback(&g, PANEL_SERVICE_PRE_UPDATE, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LockImages, ::testing::Values(
    LockImageCase{0, 0}, LockImageCase{1, 0}, LockImageCase{0, 1}, LockImageCase{1, 1}));

// Before any PRE_UPDATE, the declared flags show both knobs locked; this holds only because
// LockImages restores them at its end.
TEST(LockImages, DeclaredStateShowsTheLockedImages) {
    ELEMENT_HEADER** c = (*gauge_ark11_2_pult.elements_list)->next_element;
    EXPECT_EQ(c[1]->image_flags & IMAGE_HIDDEN, 0u);
    EXPECT_NE(c[2]->image_flags & IMAGE_HIDDEN, 0u);
    EXPECT_EQ(c[3]->image_flags & IMAGE_HIDDEN, 0u);
    EXPECT_NE(c[4]->image_flags & IMAGE_HIDDEN, 0u);
}

TEST(LockImages, GaugeWithoutElementsIsLeftAlone) {
    // A copy of panel 1's header with no element list: PRE_UPDATE must return without touching
    // anything.
    GAUGEHDR bare = gauge_ark11_1_pult;
    bare.elements_list = nullptr;
    bare.gauge_callback(&bare, PANEL_SERVICE_PRE_UPDATE, 0);
    // The logic gauge's lone image has no children (see ElementTreesInDrawingOrder), so a root
    // without children must keep its flags.
    ELEMENT_HEADER* lonely = *gauge_two_adf_logic.elements_list;
    const uint32_t flags = lonely->image_flags;
    ELEMENT_HEADER* list[] = {lonely};
    bare.elements_list = list;  // a root without children
    bare.gauge_callback(&bare, PANEL_SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(lonely->image_flags, flags);
}

}  // namespace
