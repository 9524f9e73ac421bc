// The panel configuration and scenario readers: good lines, malformed lines
// (one message naming file and line, the rest still read), hostile input.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "host/panel_config.h"
#include "host/scenario.h"
#include "host/sim_state.h"

namespace vkhost {
namespace {

// Reports whether any collected warning contains the text anywhere in it, so a test can require a
// message without depending on the order or exact number of warnings.
bool mentions(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines) {
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
}

// ---------------------------------------------------------------- panel.cfg

TEST(PanelConfig, ReadsWindowsTitlesAndGaugesWithBlanksInNames) {
    // The input mixes CRLF and LF line ends, a leading // comment, blank lines, a trailing //
    // comment after a gauge, a [Window Titles] section that gives titles by window number, and a
    // [Views] section, all expected to read without a single warning.
    const char* text =
        "// cockpit\n"
        "[Window Titles]\r\n"
        "Window00=Main panel\r\n"
        "Window01=Navigator\n"
        "\n"
        "[Window00]\n"
        "ident=MAIN_PANEL\n"
        "size_mm=1024,768\n"
        "position=7\n"
        "visible=1\n"
        "background_color=0,0,0\n"
        "gauge00=mainpanel!Upper Panel Toggle, 10, 20\n"
        "gauge01=mainpanel.gau!COM_Radio, 100,0,200,100, 2   // second radio\n"
        "gauge02=lampbox!LSL_AZS, 5, 6, 16, , 7, with, commas\n"
        "\n"
        "[Window01]\n"
        "ident=0x22\n"
        "visible=0\n"
        "shown=0\n"
        "file=nav.png\n"
        "window_pos=0.5,0.25\n"
        "window_size=0.5,0.75\n"
        "gauge00=rsbnstation!rsbn-logic,0,0\n"
        "[Views]\n"
        "VIEW_FORWARD_DIR=0,0,0\n";
    PanelConfig cfg = parse_panel_config(text, "panel.cfg");
    // The streamed front() is only built when the expectation fails, that is when warnings is not
    // empty.
    EXPECT_TRUE(cfg.warnings.empty()) << cfg.warnings.front();
    ASSERT_EQ(cfg.windows.size(), 2u);
    const PanelWindow& main = cfg.windows[0];
    EXPECT_EQ(main.title, "Main panel");
    // The symbolic ident MAIN_PANEL is expected to resolve to 1, while Window01 below gives its
    // ident in hex.
    EXPECT_EQ(main.ident, 1u);
    EXPECT_EQ(main.size_mm_x, 1024);
    EXPECT_EQ(main.size_mm_y, 768);
    EXPECT_EQ(main.position, 7);
    EXPECT_TRUE(main.visible);
    ASSERT_EQ(main.gauges.size(), 3u);
    EXPECT_EQ(main.gauges[0].module, "mainpanel");
    EXPECT_EQ(main.gauges[0].gauge, "Upper Panel Toggle");
    EXPECT_EQ(main.gauges[0].x, 10);
    EXPECT_EQ(main.gauges[0].y, 20);
    // A gauge given only x and y gets a width and height of 0.
    EXPECT_EQ(main.gauges[0].w, 0);
    // The module is read as "mainpanel" although the line names "mainpanel.gau", so a trailing
    // .gau is dropped.
    EXPECT_EQ(main.gauges[1].module, "mainpanel");
    EXPECT_EQ(main.gauges[1].w, 200);
    EXPECT_EQ(main.gauges[1].h, 100);
    // The trailing "// second radio" is cut off and blanks are trimmed, leaving "2" as the
    // parameter text.
    EXPECT_EQ(main.gauges[1].parameters, "2");
    // Lines count from 1, and each CRLF or LF ends one line: the comment is 1, [Window Titles] is
    // 2, and gauge01 is 13.
    EXPECT_EQ(main.gauges[1].line, 13);
    // The empty fourth field gives h 0, and everything after the fourth comma is kept as one
    // parameter string with its commas.
    EXPECT_EQ(main.gauges[2].h, 0);
    EXPECT_EQ(main.gauges[2].parameters, "7, with, commas");
    EXPECT_EQ(cfg.windows[1].title, "Navigator");
    EXPECT_EQ(cfg.windows[1].ident, 0x22u);
    EXPECT_FALSE(cfg.windows[1].visible);
    // A window without shown, file or window_pos keeps the defaults: shown true, no background,
    // and pos_x -1.
    EXPECT_TRUE(main.shown);
    EXPECT_TRUE(main.background.empty());
    EXPECT_EQ(main.pos_x, -1.0);
    EXPECT_FALSE(cfg.windows[1].shown);
    EXPECT_EQ(cfg.windows[1].background, "nav.png");
    EXPECT_EQ(cfg.windows[1].pos_x, 0.5);
    EXPECT_EQ(cfg.windows[1].pos_y, 0.25);
    EXPECT_EQ(cfg.windows[1].size_x, 0.5);
    EXPECT_EQ(cfg.windows[1].size_y, 0.75);
    EXPECT_EQ(cfg.windows[1].gauges[0].gauge, "rsbn-logic");
}

TEST(PanelConfig, EachMalformedLineGivesOneMessageWithFileAndLineAndTheRestIsRead) {
    struct Case {
        const char* line;
        const char* message_part;
    } cases[] = {
        {"gauge00=mainpanel A_Pilot, 1, 2", "expected module!Gauge Name"},
        {"gauge00=mainpanel!A_Pilot", "expected module!Gauge Name"},
        {"gauge00=mainpanel!A_Pilot, x, 2", "expected module!Gauge Name"},
        {"gauge00=mainpanel!A_Pilot, 1, 2, wide", "expected module!Gauge Name"},
        {"gauge00=!A_Pilot, 1, 2", "expected module!Gauge Name"},
        {"gauge00=mainpanel!, 1, 2", "expected module!Gauge Name"},
        {"gauge00=../evil!A_Pilot, 1, 2", "plain name"},
        {"gauge00=..!A_Pilot, 1, 2", "plain name"},
        {"just some words", "expected key=value"},
        {"visible=maybe", "visible needs 0 or 1"},
        {"size_mm=10", "size_mm needs two whole numbers"},
        {"position=left", "position needs a whole number"},
        {"ident=NO_SUCH_PANEL", "unknown window ident"},
        {"file=../../etc/passwd", "plain name"},
        {"shown=perhaps", "shown needs 0 or 1"},
        {"window_pos=1.5,0", "two fractions"},
        {"window_pos=0.5", "two fractions"},
        {"window_size=0,0.5", "two fractions"},
        {"window_size=-1,0.5", "two fractions"},
        {"gauge00=mainpanel!A_Pilot, 1, 2, -5", "cannot be negative"},
        {"gauge00=mainpanel!A_Pilot, 1, 2, 5, -1", "cannot be negative"},
    };
    for (const Case& c : cases) {
        // ident=5 gives the window a valid ident, so no "has no ident" warning adds to the count
        // of one.
        std::string text = std::string("[Window00]\nident=5\n") + c.line + "\ngauge01=m!Good Gauge, 1, 2\n";
        PanelConfig cfg = parse_panel_config(text, "my.cfg");
        ASSERT_EQ(cfg.warnings.size(), 1u) << c.line;
        // rfind(prefix, 0) == 0 tests that the warning starts with the file and line prefix.
        EXPECT_EQ(cfg.warnings[0].rfind("my.cfg:3: ", 0), 0u) << cfg.warnings[0];
        EXPECT_NE(cfg.warnings[0].find(c.message_part), std::string::npos) << cfg.warnings[0];
        ASSERT_EQ(cfg.windows.size(), 1u);
        ASSERT_FALSE(cfg.windows[0].gauges.empty()) << c.line;
        EXPECT_EQ(cfg.windows[0].gauges.back().gauge, "Good Gauge");
    }
}

TEST(PanelConfig, WindowsWithoutOrWithRepeatedIdentsAreNamedAndLeftOut) {
    PanelConfig cfg = parse_panel_config(
        "[Window00]\nident=3\n[Window01]\ngauge00=m!G,0,0\n[Window02]\nident=3\n[Window00]\nident=4\n", "p.cfg");
    ASSERT_EQ(cfg.windows.size(), 3u);
    EXPECT_TRUE(cfg.windows[0].has_ident);
    EXPECT_FALSE(cfg.windows[1].has_ident);
    EXPECT_FALSE(cfg.windows[2].has_ident);
    EXPECT_TRUE(mentions(cfg.warnings, "p.cfg:3: [Window01] has no ident"));
    EXPECT_TRUE(mentions(cfg.warnings, "p.cfg:5: [Window02] repeats ident 3"));
    EXPECT_TRUE(mentions(cfg.warnings, "p.cfg:7: [Window00] appears twice"));
    // The ident=4 in the repeated [Window00] is ignored, so the first section's 3 stands.
    EXPECT_EQ(cfg.windows[0].ident, 3u);  // the repeated section changed nothing
}

TEST(PanelConfig, SurvivesArbitraryBytes) {
    // A fixed seed makes each of the 300 rounds reproducible; every input is 0 to 399 bytes drawn
    // from section, key and punctuation characters.
    std::mt19937 random(42);
    const std::string alphabet = "[]=!,;/ \t\r\n0123456789xWindowgauge_identvisible\xff\x00";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        PanelConfig cfg = parse_panel_config(text, "fuzz.cfg");
        // The only checks are that parsing returns and that every warning starts with the file
        // name.
        for (const std::string& w : cfg.warnings) EXPECT_EQ(w.rfind("fuzz.cfg:", 0), 0u);
    }
}

TEST(PanelConfig, ByteOrderMarkAndCrlfAreAccepted) {
    // The UTF-8 byte order mark before the first header and the CRLF endings must not produce a
    // warning, and the blank inside "G G" is kept.
    PanelConfig cfg = parse_panel_config("\xEF\xBB\xBF[Window00]\r\nident=2\r\ngauge00=m!G G, 1, 2\r\n", "bom.cfg");
    EXPECT_TRUE(cfg.warnings.empty());
    ASSERT_EQ(cfg.windows.size(), 1u);
    EXPECT_EQ(cfg.windows[0].gauges.at(0).gauge, "G G");
}

TEST(PanelConfig, UnreadableFileIsOneMessage) {
    // A path that cannot be opened gives status Unreadable, no windows and a single "cannot be
    // read" message.
    PanelConfig cfg = read_panel_config("/nonexistent/panel.cfg");
    EXPECT_EQ(cfg.status, ReadStatus::Unreadable);
    EXPECT_TRUE(cfg.windows.empty());
    ASSERT_EQ(cfg.warnings.size(), 1u);
    EXPECT_NE(cfg.warnings[0].find("cannot be read"), std::string::npos);
}

// A folder opens like a file on Linux and reads as nothing at all.
TEST(PanelConfig, FolderIsUnreadable) {
    // /tmp is a folder that exists, so opening it succeeds yet it is still reported as unreadable
    // with an "is a folder" message, while text that parses gets status Ok.
    PanelConfig cfg = read_panel_config("/tmp");
    EXPECT_EQ(cfg.status, ReadStatus::Unreadable);
    ASSERT_EQ(cfg.warnings.size(), 1u);
    EXPECT_NE(cfg.warnings[0].find("is a folder"), std::string::npos) << cfg.warnings[0];
    EXPECT_EQ(parse_panel_config("[Window00]\nident=1\n", "ok.cfg").status, ReadStatus::Ok);
}

TEST(PanelConfig, PanelsThatPlaceNothingOrMisnameAWindowSaySo) {
    // Empty text, a comment alone, or titles without any window section each give one warning that
    // names only the file, with no line number.
    for (const char* text : {"", "; only a comment\n", "[Window Titles]\nWindow00=Main\n"}) {
        PanelConfig cfg = parse_panel_config(text, "empty.cfg");
        ASSERT_EQ(cfg.warnings.size(), 1u) << text;
        EXPECT_EQ(cfg.warnings[0], "empty.cfg: no [WindowNN] section; nothing is placed");
    }
    for (const char* header : {"[Window99999999999]", "[Window-1]", "[WindowX]", "[Window]"}) {
        PanelConfig cfg = parse_panel_config(std::string("[Window00]\nident=1\n") + header + "\nident=2\n", "p.cfg");
        ASSERT_EQ(cfg.warnings.size(), 1u) << header;
        EXPECT_EQ(cfg.warnings[0].rfind("p.cfg:3: ", 0), 0u) << cfg.warnings[0];
        EXPECT_NE(cfg.warnings[0].find("is no window"), std::string::npos) << cfg.warnings[0];
    }
}

// ---------------------------------------------------------------- scenario

TEST(Scenario, ReadsEveryCommandAndSortsByTimeKeepingFileOrder) {
    const char* text =
        "# demo\n"
        "30 token 364 0      # battery off\n"
        "0 token 364 1\n"
        "10 ramp 61 194.4 30\n"
        "0 named \"RSBN power\" 1\n"
        "0 named bus27 0x10\n"
        "1.5 aircraft 486 1 0.25\n"
        "2 key 65708 0x1050\n"
        "2 key 65820 -819\n"
        "3 window toggle 33\n"
        "3 window open MAIN_PANEL\n"
        "4 click 1 \"Upper Panel Toggle\" 5 5\n"
        "4 click 1 mainpanel!\"Nav Panel Open\" 5 5 right\n"
        "5 pause on\n"
        "6 failure 20 1\n"
        "7 view 3\n"
        "8 status 0\n"
        "9 joystick 0 axis 1 65535\n"
        "9 joystick 1 button 3 1\n"
        "9.5 press 32 AP_Pult_X 170 80\n"
        "9.6 release\n"
        "9.7 keyboard 0x2C down\n"
        "9.8 keyboard 44 up\n"
        "9.9 lighting panel\n";
    Scenario s = parse_scenario(text, "demo.scenario");
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
    using K = ScenarioCommand::Kind;
    // 23 command lines in, 23 commands out, once they are sorted by time.
    ASSERT_EQ(s.commands.size(), 23u);
    EXPECT_EQ(s.commands[0].kind, K::Token);
    EXPECT_EQ(s.commands[0].value, 1);
    EXPECT_EQ(s.commands[1].name, "RSBN power");
    // "0x10" is read as hex, giving 16.
    EXPECT_EQ(s.commands[2].value, 16);
    EXPECT_EQ(s.commands[3].kind, K::Aircraft);
    EXPECT_EQ(s.commands[3].id, 486u);
    EXPECT_EQ(s.commands[3].index, 1);
    EXPECT_EQ(s.commands[4].value, 0x1050);
    // A negative key value is compared as its 32-bit pattern.
    EXPECT_EQ(static_cast<uint32_t>(s.commands[5].value), static_cast<uint32_t>(-819));
    EXPECT_EQ(s.commands[6].window_op, ScenarioCommand::WindowOp::Toggle);
    // "window open MAIN_PANEL" resolves the panel name to id 1, the same mapping the panel reader
    // uses.
    EXPECT_EQ(s.commands[7].id, 1u);
    EXPECT_EQ(s.commands[8].name, "Upper Panel Toggle");
    EXPECT_FALSE(s.commands[8].right_button);
    // A module written before a quoted gauge name is joined to it as "module!Gauge Name" without
    // the quotes.
    EXPECT_EQ(s.commands[9].name, "mainpanel!Nav Panel Open");
    EXPECT_TRUE(s.commands[9].right_button);
    EXPECT_EQ(s.commands[10].kind, K::Pause);
    EXPECT_EQ(s.commands[11].id, 20u);
    EXPECT_EQ(s.commands[12].value, 3);
    EXPECT_EQ(s.commands[13].kind, K::Status);
    EXPECT_EQ(s.commands[14].kind, K::JoyAxis);
    EXPECT_EQ(s.commands[14].index, 1);
    EXPECT_EQ(s.commands[15].kind, K::JoyButton);
    EXPECT_EQ(s.commands[16].kind, K::Press);
    EXPECT_EQ(s.commands[16].id, 32u);
    EXPECT_EQ(s.commands[16].x, 170);
    EXPECT_EQ(s.commands[17].kind, K::Release);
    EXPECT_EQ(s.commands[18].kind, K::Keyboard);
    EXPECT_EQ(s.commands[18].id, 0x2Cu);
    EXPECT_FALSE(s.commands[18].key_released);
    EXPECT_EQ(s.commands[19].id, 44u);
    EXPECT_TRUE(s.commands[19].key_released);
    EXPECT_EQ(s.commands[20].kind, K::Lighting);
    EXPECT_EQ(s.commands[20].value, static_cast<int>(SimState::Lighting::PanelLights));
    EXPECT_EQ(s.commands[21].kind, K::Ramp);
    EXPECT_EQ(s.commands[21].seconds, 30);
    EXPECT_EQ(s.commands[22].time, 30);
    EXPECT_EQ(s.commands[22].line, 2);
}

TEST(Scenario, EachMalformedLineGivesOneMessageWithFileAndLine) {
    const char* bad[] = {
        "soon token 1 2",          "-1 token 1 2",          "5",
        "5 teleport 1 2",          "5 token 1",              "5 token x 2",
        "5 token 1 2 3",           "5 token 99999 1",        "5 ramp 61 10",
        "5 ramp 61 10 -1",         "5 named \"open quote 1", "5 aircraft 1 2",
        "5 key 65708",             "5 key 1.5 2",            "5 window shut 1",
        "5 window open NOWHERE",   "5 click 1 G 5",          "5 click 1 G 5 5 middle",
        "5 pause maybe",           "5 failure 20 2",         "5 view",
        "5 joystick 2 axis 0 1",   "5 joystick 0 axis 6 1",  "5 joystick 0 axis 0 70000",
        "5 joystick 0 button 0 1", "5 joystick 0 hat 0 1",   "5 token 1 nan",
        "5 press 1 G 5",           "5 release now",          "5 keyboard 256 down",
        "5 keyboard 44 pressed",   "5 keyboard 44",         "5 lighting dusk",
        "5 lighting",
    };
    for (const char* line : bad) {
        Scenario s = parse_scenario(std::string("0 token 5 1\n") + line + "\n9 token 6 1\n", "s.txt");
        ASSERT_EQ(s.warnings.size(), 1u) << line;
        EXPECT_EQ(s.warnings[0].rfind("s.txt:2: ", 0), 0u) << s.warnings[0];
        EXPECT_EQ(s.commands.size(), 2u) << line;
    }
}

// A short line after a long one: its missing words are not the long line's
// leftovers (the long words live on the heap, so a read of them after the line
// is done shows under AddressSanitizer).
TEST(Scenario, ShortLinesAfterLongOnesAreRefusedByTheirOwnWords) {
    // Every word here is long enough to live on the heap. The line is itself malformed, giving the
    // first of the two expected warnings.
    const std::string long_line =
        "1 click window_ident_far_too_long gauge_name_far_too_long_for_a_small_string "
        "x_coordinate_that_is_not_a_number y_coordinate_that_is_not_a_number left_or_right_not_either\n";
    const char* short_lines[] = {"5 click", "5 click 1", "5 press 1", "5 window", "5 window open",
                                 "5 named",  "5 key",     "5 token",   "5 ramp 1", "5 joystick 0"};
    for (const char* line : short_lines) {
        Scenario s = parse_scenario(long_line + line + "\n", "s.txt");
        ASSERT_EQ(s.warnings.size(), 2u) << line;
        EXPECT_EQ(s.warnings[1].rfind("s.txt:2: ", 0), 0u) << s.warnings[1];
        EXPECT_TRUE(s.commands.empty()) << line;
    }
}

// Numbers the host would have to squeeze into a smaller type are refused where
// they stand, with the range that is allowed.
TEST(Scenario, NumbersOutOfTheirRangeAreNamedWithFileAndLine) {
    // Each case checks the message text as well, which states the allowed range next to the number
    // that was refused.
    struct Case {
        const char* line;
        const char* message_part;
    } cases[] = {
        {"0 view 4294967295", "view takes a whole number from -2147483648 to 2147483647"},
        {"0 view -2147483649", "view takes a whole number"},
        {"0 status 4294967296", "status takes a whole number from -2147483648 to 4294967295"},
        {"0 token 1 1e300", "token 1 is a frame counter: 0 to 9007199254740992, not 1e300"},
        {"0 token 557 1e300", "token 557 is a frame counter"},
        {"0 token 557 -1", "token 557 is a frame counter"},
        {"0 ramp 1 1e17 5", "token 1 is a frame counter"},
    };
    for (const Case& c : cases) {
        Scenario s = parse_scenario(std::string("0 token 5 1\n") + c.line + "\n", "s.txt");
        ASSERT_EQ(s.warnings.size(), 1u) << c.line;
        EXPECT_EQ(s.warnings[0].rfind("s.txt:2: ", 0), 0u) << s.warnings[0];
        EXPECT_NE(s.warnings[0].find(c.message_part), std::string::npos) << s.warnings[0];
        EXPECT_EQ(s.commands.size(), 1u) << c.line;
    }
    // the edges themselves are fine
    Scenario s = parse_scenario("0 view -2147483648\n0 view 2147483647\n0 status 4294967295\n"
                                "0 token 1 9007199254740992\n0 token 557 0\n0 token 604 1e300\n",
                                "s.txt");
    EXPECT_TRUE(s.warnings.empty()) << s.warnings.front();
    EXPECT_EQ(s.commands.size(), 6u);
}

TEST(Scenario, FolderIsUnreadable) {
    // A folder reads as unreadable with an "is a folder" message, and a path that does not exist
    // is unreadable as well.
    Scenario s = read_scenario("/tmp");
    EXPECT_EQ(s.status, ReadStatus::Unreadable);
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_NE(s.warnings[0].find("is a folder"), std::string::npos) << s.warnings[0];
    EXPECT_EQ(read_scenario("/nonexistent/demo.scenario").status, ReadStatus::Unreadable);
}

TEST(Scenario, SurvivesArbitraryBytes) {
    // The same property as the panel fuzz test, with seed 7, inputs of 0 to 299 bytes, and an
    // alphabet of scenario words, quotes and comment marks.
    std::mt19937 random(7);
    const std::string alphabet = "0123456789 .-x\"#\ntokenrampnamedkeywindowclick\t\xff";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        int length = static_cast<int>(random() % 300);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        Scenario s = parse_scenario(text, "fuzz");
        for (const std::string& w : s.warnings) EXPECT_EQ(w.rfind("fuzz:", 0), 0u);
    }
}

}  // namespace
}  // namespace vkhost
