// The navigation settings file, read and written in a temporary simulator root
// that the in-process host names as the module's location.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gauge_core/profile.h"
#include "mainpanel/gauge_table.h"
#include "mainpanel/nav_core/navgau_state.h"
#include "mainpanel/nav_core/settings.h"
#include "host/inprocess_host.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary root holding empty panel and gauges folders, and a host whose
// module sits at root/gauges/mainpanel.so; the settings variables are globals shared by every
// test, so SetUp also overwrites them.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/navcore_settingsXXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal; a failure ends the test before anything is created.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "panel");
        fs::create_directories(root_ / "gauges");
        host_ = std::make_unique<vkhost::InProcessHost>(ImportTable);
        // The module path is set before set_sim_root(1), and the first test checks that the root
        // it yields is the grandparent of mainpanel.so plus a trailing slash.
        host_->set_module_path((root_ / "gauges" / "mainpanel.so").c_str());
        set_sim_root(1);
        // Without this, values left by an earlier test could make a later load look correct.
        scramble();
    }
    void TearDown() override {
        // The host goes before the folder is removed.
        host_.reset();
        fs::remove_all(root_);
    }

    // Values no file or default gives, so a test sees what the load wrote.
    static void scramble() {
        // -1 and -7 match no install default and no value the tests write.
        ap_el_ogr = -1;
        ruchn_upr_gau = system_m = -1;
        m_ogr = ap28_tang_skor = ap28_tang_skor_joy = -1;
        for (int8_t* v : {&kren_kanal, &tang_kanal, &kurs_kanal, &rud_kanal, &ap_razv_kanal, &ap_tang_kanal,
                          &kn1_vkl, &kn1_vys, &kn1_vykl, &kn1_tang_up, &kn1_tang_dn, &kn1_kurs, &kn1_sovm,
                          &kn2_vkl, &kn2_vys, &kn2_vykl, &kn2_tang_up, &kn2_tang_dn, &kn2_kurs, &kn2_sovm})
            *v = -7;
        // Entry 0 is overwritten too, so NoFileGivesTheInstallDefaults can see that the load
        // leaves it alone.
        for (double& f : kanal_fr) f = -1;
    }

    std::string file() const { return (root_ / "panel" / "qmx_navgau.cfg").string(); }
    // Binary mode keeps "\r\n" exactly as given, which the save test compares byte for byte; the
    // temporary stream closes at the end of the statement, before any load.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes a file whose only key is [system] ap_el_ogr, runs the full load and returns the value
    // it stored.
    double load_ap_el_ogr(const std::string& value) {
        write("[system]\nap_el_ogr=" + value + "\n");
        settings_load();
        return ap_el_ogr;
    }

    fs::path root_;
    std::unique_ptr<vkhost::InProcessHost> host_;
};

TEST_F(SettingsFile, RootIsTheGrandparentOfTheModuleAndNamesTheSettingsFile) {
    EXPECT_EQ(std::string(sim_root()), root_.string() + "/");
    // Both sides are normalised so that a doubled separator after the root's trailing slash does
    // not fail the comparison.
    EXPECT_EQ(fs::path(sim_file(NAVGAU_SETTINGS_FILE)).lexically_normal(), fs::path(file()).lexically_normal());
}

TEST_F(SettingsFile, NoFileGivesTheInstallDefaults) {
    settings_load();
    EXPECT_EQ(ap_el_ogr, 60.0);
    EXPECT_EQ(ruchn_upr_gau, 0);
    EXPECT_EQ(system_m, 1);
    EXPECT_EQ(m_ogr, 0.65);
    EXPECT_EQ(ap28_tang_skor, 0.05);
    EXPECT_EQ(ap28_tang_skor_joy, 0.05);
    EXPECT_EQ(kren_kanal, 1);
    EXPECT_EQ(tang_kanal, 2);
    EXPECT_EQ(kurs_kanal + rud_kanal + ap_razv_kanal + ap_tang_kanal, 0);
    EXPECT_EQ(kn1_vykl, 2);
    EXPECT_EQ(kn1_sovm, 1);
    EXPECT_EQ(kn1_vkl + kn1_vys + kn1_tang_up + kn1_tang_dn + kn1_kurs, 0);
    EXPECT_EQ(kn2_vkl + kn2_vys + kn2_vykl + kn2_tang_up + kn2_tang_dn + kn2_kurs + kn2_sovm, 0);
    // The frequency default steps 0.05 per channel from 116.0 at kanal_1; for example, n = 6 gives
    // 116.0 + 0.05 * 5 = 116.25. The check uses a tolerance because the sum is inexact.
    for (int n = 1; n <= KANAL_FR_LAST; ++n) EXPECT_NEAR(kanal_fr[n], 116.0 + 0.05 * (n - 1), 1e-9) << n;
    EXPECT_EQ(kanal_fr[0], -1);  // entry 0 is not loaded
    EXPECT_FALSE(fs::exists(file()));  // reading never creates the file
}

// The per-section reloads have their own defaults for a missing key: kn1_vykl becomes 1 and
// kn1_sovm 0, where the install load gave 2 and 1, while the two axes keep 1 and 2.
TEST_F(SettingsFile, ReloadWithoutFileUsesTheReReadDefaults) {
    settings_load();
    settings_reload_joy_key();
    EXPECT_EQ(kn1_vykl, 1);
    EXPECT_EQ(kn1_sovm, 0);
    settings_reload_joy_kanal();
    EXPECT_EQ(kren_kanal, 1);
    EXPECT_EQ(tang_kanal, 2);
}

TEST_F(SettingsFile, AileronAuthorityIsClampedTo50To100) {
    struct Case {
        const char* text;
        double expected;
    };
    // Text that parses to 0 ("abc", "") clamps up to 50; "1e999" overflows and clamps down to 100.
    for (Case c : {Case{"120", 100.0}, Case{"10", 50.0}, Case{"abc", 50.0}, Case{"75.5", 75.5}, Case{"100", 100.0},
                   Case{"50", 50.0}, Case{"", 50.0} /* present but empty */, Case{"-300", 50.0}, Case{"1e999", 100.0}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(load_ap_el_ogr(c.text), c.expected);
    }
}

TEST_F(SettingsFile, NumberParseTakesTheLeadingDecimalNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // An optional sign and leading spaces are accepted, then digits with an optional fraction and
    // exponent. Parsing stops at the first other character ("3,5" gives 3, and "7e" gives 7
    // because the exponent has no digits). Hex, "inf" and "nan" give 0, and "1e-999" underflows to
    // 0.
    const Case cases[] = {
        {"116.3 MHz", 116.3}, {"  2.", 2.0},   {"12.", 12.0},  {"-3", -3.0},      {"+4.5", 4.5},
        {"abc", 0.0},         {"", 0.0},       {".5", 0.5},    {"1e2", 100.0},    {"7e", 7.0},
        {"0x1A", 0.0},        {"inf", 0.0},    {"nan", 0.0},   {"1e-999", 0.0},   {"- 5", 0.0},
        {"3,5", 3.0},         {".", 0.0},      {"1.5e+1x", 15.0},
    };
    for (const Case& c : cases) EXPECT_EQ(settings_parse_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(SettingsFile, ChannelValuesWithUnitsAndOverlongValues) {
    // Key names match regardless of case ("Kanal_2"), spaces around '=' are allowed, and a
    // trailing unit is ignored.
    write("[KANAL_FR]\n"
          "kanal_1=116.3 MHz\n"
          "Kanal_2 = 117.125\n"
          "kanal_3=0.000000000000000012345\n"  // cut to 19 characters: 0.00000000000000001
          "kanal_4=1234567890123456789999\n"   // cut: 1234567890123456789
          "kanal_5=junk\n");
    settings_load();
    EXPECT_EQ(kanal_fr[1], 116.3);
    EXPECT_EQ(kanal_fr[2], 117.125);
    EXPECT_EQ(kanal_fr[3], 1e-17);
    EXPECT_EQ(kanal_fr[4], 1234567890123456789.0);
    EXPECT_EQ(kanal_fr[5], 0.0);
    EXPECT_NEAR(kanal_fr[6], 116.25, 1e-9);  // missing key keeps its default
}

TEST_F(SettingsFile, AssignmentsAreBytesAndIntegersTruncate) {
    // Each value is parsed as a number, truncated toward zero and stored in a signed byte: 1.9
    // gives 1 and -2.7 gives -2, while 300 wraps to 300 - 256 = 44.
    write("[system]\nruchn_upr_gau=1.9\nsystem_m=-2.7\n"
          "[joy_kanal]\nkren_kanal=300\ntang_kanal=-1\nkurs_kanal=3.\nrud_kanal=4.9\n"
          "[joy_key]\nkn2_sovm=12.\nkn1_vykl=256\n");
    settings_load();
    EXPECT_EQ(ruchn_upr_gau, 1);
    EXPECT_EQ(system_m, -2);
    EXPECT_EQ(kren_kanal, 44);  // low 8 bits of 300
    EXPECT_EQ(tang_kanal, -1);
    EXPECT_EQ(kurs_kanal, 3);
    EXPECT_EQ(rud_kanal, 4);
    EXPECT_EQ(kn2_sovm, 12);
    EXPECT_EQ(kn1_vykl, 0);     // 256 keeps no low bits
    EXPECT_EQ(kn1_sovm, 1);     // missing: install default
}

// settings_reload_joy_kanal and settings_reload_joy_key each read only their own section, even
// though the file changed after the full load.
TEST_F(SettingsFile, ReloadReadsOnlyItsOwnSection) {
    settings_load();
    write("[system]\nap_el_ogr=90\n[joy_kanal]\nkren_kanal=5\n[joy_key]\nkn1_vkl=7\n");
    settings_reload_joy_kanal();
    EXPECT_EQ(kren_kanal, 5);
    EXPECT_EQ(kn1_vkl, 0);       // other section untouched
    EXPECT_EQ(ap_el_ogr, 60.0);  // [system] is read at install only
    settings_reload_joy_key();
    EXPECT_EQ(kn1_vkl, 7);
}

TEST_F(SettingsFile, SavingTheAxesWritesAllSixKeysAndKeepsTheRestOfTheFile) {
    // The file has CRLF line endings, comments and blank lines, and only one of the six axis keys.
    const std::string before =
        "; my settings\r\n[system]\r\nap_el_ogr=80 ; wide\r\n\r\n[joy_kanal]\r\ntang_kanal=2\r\n"
        "; axis notes\r\n\r\n[kanal_fr]\r\nkanal_1=116.3\r\n";
    write(before);
    settings_load();
    kren_kanal = 3;
    ASSERT_TRUE(settings_save_joy_kanal());
    const std::string after = read();
    // every key of the section, in the set-up gauges' number form
    EXPECT_EQ(profile::read(file(), "joy_kanal", "kren_kanal"), "3.");
    EXPECT_EQ(profile::read(file(), "joy_kanal", "tang_kanal"), "2.");
    for (const char* key : {"kurs_kanal", "rud_kanal", "ap_razv_kanal", "ap_tang_kanal"})
        EXPECT_EQ(profile::read(file(), "joy_kanal", key), "0.") << key;
    // the other lines stay byte for byte
    EXPECT_NE(after.find("; my settings\r\n[system]\r\nap_el_ogr=80 ; wide\r\n\r\n[joy_kanal]\r\n"), std::string::npos);
    EXPECT_NE(after.find("\r\n[kanal_fr]\r\nkanal_1=116.3\r\n"), std::string::npos);
    EXPECT_NE(after.find("; axis notes"), std::string::npos);
    // After the save, the section holds exactly the six axis keys, and nothing of [joy_key] has
    // been added.
    EXPECT_EQ(profile::section_keys(file(), "joy_kanal").size(), 6u);
    EXPECT_FALSE(profile::exists(file(), "joy_key", "kn1_vkl"));
    // what was saved reads back the same
    kren_kanal = tang_kanal = -7;
    settings_reload_joy_kanal();
    EXPECT_EQ(kren_kanal, 3);
    EXPECT_EQ(tang_kanal, 2);
}

// The save starts with no file, so it writes one holding only [joy_key] with all 14 button keys,
// including the untouched kn1_vykl default.
TEST_F(SettingsFile, SavingTheButtonsCreatesTheFileAndRoundTrips) {
    settings_load();
    kn1_vkl = 16;
    kn2_tang_dn = 9;
    kn2_kurs = -3;  // out of the buttons' range: written whole, not rounded
    ASSERT_TRUE(settings_save_joy_key());
    EXPECT_EQ(profile::read(file(), "joy_key", "kn1_vkl"), "16.");
    EXPECT_EQ(profile::read(file(), "joy_key", "kn1_vykl"), "2.");
    EXPECT_EQ(profile::section_keys(file(), "joy_key").size(), 14u);
    EXPECT_EQ(profile::section_names(file()).size(), 1u);
    kn1_vkl = kn2_tang_dn = kn2_kurs = kn1_vykl = 0;
    settings_reload_joy_key();
    EXPECT_EQ(kn1_vkl, 16);
    EXPECT_EQ(kn2_tang_dn, 9);
    EXPECT_EQ(kn2_kurs, -3);
    EXPECT_EQ(kn1_vykl, 2);
}

TEST_F(SettingsFile, SaveFailureIsReportedAndChangesNothing) {
    // a folder where the file should be: nothing can be written there
    fs::create_directories(file());
    fs::create_directories(fs::path(file()) / "keep");
    settings_load();  // reads the defaults
    EXPECT_EQ(kn1_vykl, 2);
    kren_kanal = 4;
    EXPECT_FALSE(settings_save_joy_kanal());
    EXPECT_FALSE(settings_save_joy_key());
    // Each failed save returns false and leaves the directory and its contents in place.
    EXPECT_TRUE(fs::is_directory(fs::path(file()) / "keep"));
}

TEST_F(SettingsFile, InstallServiceFindsTheRootAndLoadsTheFile) {
    write("[system]\nsystem_m=0\n[kanal_fr]\nkanal_40=108.1\n");
    host_->set_module_path("");
    // The module path is cleared first so that the root cannot be found again until the path is
    // restored.
    set_sim_root(0);  // forget the root: the install must find it from the module handle
    ASSERT_STREQ(sim_root(), "");
    host_->set_module_path((root_ / "gauges" / "mainpanel.so").c_str());
    // The post-install service finds the root and loads the whole file; keys the file lacks, such
    // as kn1_vykl, still take the install defaults.
    gauge_NAVGAU_System.gauge_callback(&gauge_NAVGAU_System, PANEL_SERVICE_POST_INSTALL, 42);
    EXPECT_EQ(std::string(sim_root()), root_.string() + "/");
    EXPECT_EQ(system_m, 0);
    EXPECT_EQ(kanal_fr[40], 108.1);
    EXPECT_EQ(kn1_vykl, 2);
}

TEST_F(SettingsFile, UnknownRootNamesAFileInTheCurrentFolder) {
    host_->set_module_path("");
    set_sim_root(0);
    EXPECT_STREQ(sim_root(), "");
    // With no root, the settings file name stays relative to the current folder.
    EXPECT_STREQ(sim_file(NAVGAU_SETTINGS_FILE), "panel/qmx_navgau.cfg");
}

}  // namespace
