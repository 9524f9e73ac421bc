// The joystick assignment panels with the module as the host loads it, in a
// simulator root of their own: an assignment stepped on a panel and saved is back
// after the module has been unloaded and loaded again, the panel's Load restores
// what was saved, and the save keeps every line of the settings file that is not
// one of the panel's own keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "gauge_core/gauge_decl.h"
#include "gauge_core/profile.h"
#include "host/testbed.h"

namespace {

using vkhost::TempSimRoot;

constexpr const char* SETTINGS = "panel/qmx_navgau.cfg";

// A crew's file: comments, a key with a trailing remark, blank lines, keys of the
// other panel and sections the panels never write.
constexpr const char* BEFORE =
    "; crew settings\r\n"
    "[system]\r\n"
    "ap_el_ogr=80 ; wide\r\n"
    "\r\n"
    "[joy_kanal]\r\n"
    "; the left stick\r\n"
    "kren_kanal=1\r\n"
    "tang_kanal=2\r\n"
    "\r\n"
    "[joy_key]\r\n"
    "; buttons\r\n"
    "kn1_vkl=3\r\n"
    "kn2_sovm=4\r\n"
    "\r\n"
    "[kanal_fr]\r\n"
    "kanal_1=116.3\r\n";

struct Spot {
    int x, y;
};

struct PanelCase {
    const char* gauge;
    const char* section;
    const char* key;
    int text;  // pre-order index of the key's text field
    Spot up, load, save;
    int loaded;  // the value the file gives
    std::vector<std::string> own_keys;
    friend void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.gauge << " " << c.key; }
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The navigation core (which loads the settings at install) and the panel in
// window 1 of the root's module.
class Panel {
public:
    Panel(const TempSimRoot& root, const PanelCase& c) : bed_(vkhost::TestBedOptions{root.path(), 0}), c_(c) {
        bed_.place("mainpanel", "NAVGAU_System");
        panel_ = &bed_.place("mainpanel", c.gauge);
        bed_.run_frames(2);
    }
    int shown() {
        const auto* s = reinterpret_cast<const ELEMENT_STRING*>(bed_.element(*panel_, c_.text));
        return std::atoi(s->string);
    }
    void click(Spot s) {
        ASSERT_TRUE(bed_.click(*panel_, s.x, s.y));
        bed_.run_frames(1);
    }

private:
    vkhost::TestBed bed_;
    PanelCase c_;
    vkhost::GaugeInstance* panel_ = nullptr;
};

class AssignmentFile : public ::testing::TestWithParam<PanelCase> {};

TEST_P(AssignmentFile, SavedAssignmentIsBackAfterTheModuleIsLoadedAgain) {
    const PanelCase& c = GetParam();
    TempSimRoot root;
    root.write_file(SETTINGS, BEFORE);
    {
        Panel p(root, c);
        ASSERT_EQ(p.shown(), c.loaded);
        p.click(c.up);
        p.click(c.up);
        ASSERT_EQ(p.shown(), c.loaded + 2);
        p.click(c.save);
        p.click(c.up);  // a step after the save is not in the file
        ASSERT_EQ(p.shown(), c.loaded + 3);
        p.click(c.load);
        EXPECT_EQ(p.shown(), c.loaded + 2) << "Load restores what was saved";
        p.click(c.up);
    }  // the module is unloaded with the unsaved step

    EXPECT_EQ(profile::read(root.file(SETTINGS), c.section, c.key), std::to_string(c.loaded + 2) + ".");
    // Every line that is not one of the panel's keys is still there, in order.
    const std::vector<std::string> after = lines(root.read_file(SETTINGS));
    std::size_t at = 0;
    for (const std::string& line : lines(BEFORE)) {
        bool own = false;
        for (const std::string& k : c.own_keys) own = own || line.rfind(k + "=", 0) == 0;
        if (own) continue;
        while (at < after.size() && after[at] != line) ++at;
        EXPECT_LT(at, after.size()) << "line lost or moved: " << line;
    }
    for (const std::string& k : c.own_keys) EXPECT_TRUE(profile::exists(root.file(SETTINGS), c.section, k)) << k;

    Panel again(root, c);
    EXPECT_EQ(again.shown(), c.loaded + 2);
}

const std::vector<std::string> AXES = {"kren_kanal", "tang_kanal", "kurs_kanal", "rud_kanal", "ap_razv_kanal",
                                       "ap_tang_kanal"};
const std::vector<std::string> BUTTONS = {"kn1_vkl",  "kn1_vys",     "kn1_vykl",    "kn1_tang_up", "kn1_tang_dn",
                                          "kn1_kurs", "kn1_sovm",    "kn2_vkl",     "kn2_vys",     "kn2_vykl",
                                          "kn2_tang_up", "kn2_tang_dn", "kn2_kurs", "kn2_sovm"};

INSTANTIATE_TEST_SUITE_P(
    Panels, AssignmentFile,
    ::testing::Values(PanelCase{"AP_YoySet", "joy_kanal", "kren_kanal", 12, {228, 24}, {200, 168}, {250, 168}, 1, AXES},
                      PanelCase{"AP_YoyKeySet", "joy_key", "kn2_sovm", 53, {229, 170}, {170, 198}, {220, 198}, 4,
                                BUTTONS}));

}  // namespace
