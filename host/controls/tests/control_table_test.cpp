// The controls table: rows, ranges, the row a mouse area falls to, and every bad
// row refused with its line, the rest of the table kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/control_table.h"

namespace vkcontrols {
namespace {

TEST(ControlTable, RowsNameAreasAndTheStarTakesTheRest) {
    std::vector<std::string> problems;
    // Row order matters here: the "*" row for Two Knobs sits between its ranged rows, and area 3
    // still reaches "Lamp test" because row() keeps scanning after it remembers the star.
    const ControlTable t = ControlTable::parse(
        "# comment\n"
        "m!Two Knobs | 0-1 | Frequency\n"
        "m!Two Knobs | * | Panel\n"
        "m!Two Knobs | 3 | Lamp test\n"
        "m!Breaker | caption | АКК\n"
        "m!Breaker | * | AZS AKK, battery | icon 1: 0=off, 2=on\n"
        "m!Readout | 0 | Setting | text 4\n",
        "controls.txt", &problems);
    // The message after << is built only when the expectation fails, so front() runs only on a
    // non-empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Six rows: the comment line is skipped, and the caption row is kept as a row of its own.
    ASSERT_EQ(t.rows().size(), 6u);
    struct Case {
        const char* gauge;
        int area;
        const char* name;  // null: no row
    } cases[] = {
        {"Two Knobs", 0, "Frequency"}, {"Two Knobs", 1, "Frequency"}, {"Two Knobs", 2, "Panel"},
        {"Two Knobs", 3, "Lamp test"}, {"Breaker", 0, "AZS AKK, battery"}, {"Readout", 1, nullptr},
        {"Nobody", 0, nullptr},
    };
    // Breaker area 0 reaches its "*" row because the caption row never matches; Readout area 1 has
    // no row, since its only row covers area 0 and it has no star.
    for (const Case& c : cases) {
        const Row* r = t.row("m", c.gauge, c.area);
        if (c.name == nullptr) {
            EXPECT_EQ(r, nullptr) << c.gauge << " " << c.area;
        } else {
            ASSERT_NE(r, nullptr) << c.gauge << " " << c.area;
            EXPECT_EQ(r->name, c.name);
        }
    }
    EXPECT_EQ(t.caption("m", "Breaker"), "АКК");
    EXPECT_EQ(t.caption("m", "Two Knobs"), "");
    const Row* breaker = t.row("m", "Breaker", 0);
    ASSERT_NE(breaker, nullptr);
    EXPECT_EQ(breaker->state, Row::State::Icon);
    EXPECT_EQ(breaker->element, 1);
    ASSERT_EQ(breaker->labels.size(), 2u);
    // Labels keep file order, so the second entry is the pair from "2=on".
    EXPECT_EQ(breaker->labels[1], (std::pair<int, std::string>{2, "on"}));
    EXPECT_EQ(t.row("m", "Readout", 0)->state, Row::State::Text);
}

TEST(ControlTable, BadRowsAreRefusedWithTheirLineAndTheRestIsKept) {
    // Each bad line is refused for exactly one reason, e.g. "icon -3" for a negative element,
    // "text 2: 1=a" because a text state takes no labels, and "icon 1 | more" for a fifth field.
    const char* bad[] = {
        "no gauge here | 0 | Name",         "m! | 0 | Name",
        "!G | 0 | Name",                    "m!G | 0",
        "m!G | 0 |",                        "m!G | x | Name",
        "m!G | 5-2 | Name",                 "m!G | -1 | Name",
        "m!G | 99999 | Name",               "m!G | 0 | Name | lamp 1",
        "m!G | 0 | Name | icon",            "m!G | 0 | Name | icon 1: on",
        "m!G | 0 | Name | icon 1: x=on",    "m!G | 0 | Name | text 2: 1=a",
        "m!G | caption | Text | icon 1",    "m!G | 0 | Name | icon 1 | more",
        "m!G | 0 | Name | icon -3",
    };
    for (const char* line : bad) {
        std::vector<std::string> problems;
        const ControlTable t = ControlTable::parse(std::string("m!Good | 0 | Kept\n") + line + "\n", "c.txt", &problems);
        ASSERT_EQ(problems.size(), 1u) << line;
        EXPECT_EQ(problems[0].rfind("c.txt:2: ", 0), 0u) << problems[0];
        ASSERT_EQ(t.rows().size(), 1u) << line;
        EXPECT_EQ(t.rows()[0].name, "Kept");
    }
}

TEST(ControlTable, AMissingFileIsAnEmptyTableAndAFolderIsReported) {
    std::vector<std::string> problems;
    EXPECT_TRUE(ControlTable::read("/no/such/controls.txt", &problems).rows().empty());
    EXPECT_TRUE(problems.empty());
    // "/" exists, so it is read rather than treated as missing, and the failed read of a folder
    // adds one message.
    EXPECT_TRUE(ControlTable::read("/", &problems).rows().empty());
    EXPECT_EQ(problems.size(), 1u);
}

TEST(ControlTable, AreasAreCountedInDeclarationOrderInsideTheirParents) {
    // Three child records give areas 0, 1 and 2 whatever parents enclose them; the parent and end
    // records take no number.
    static MOUSERECT list[] = {
        {MOUSE_RECT_PARENT, {0, 0, 0, 0}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_CHILD, {0, 0, 10, 10}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_PARENT, {20, 0, 20, 20}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_CHILD, {20, 0, 10, 10}, CURSOR_HAND, 0, MOUSE_RIGHTSINGLE, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_CHILD, {20, 0, 30, 30}, CURSOR_HAND, 0, MOUSE_LEFTSINGLE, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_END_PARENT, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr, nullptr, 0},
        {MOUSE_RECT_EOL, {}, CURSOR_NONE, 0, 0, 0, nullptr, nullptr, nullptr, 0},
    };
    EXPECT_EQ(area_count(list), 3);
    EXPECT_EQ(area_at(list, {5, 5}), 0);
    EXPECT_EQ(area_at(list, {25, 5}), 1);  // any button
    EXPECT_EQ(area_at(list, {45, 25}), 2);
    // Expects -1 because no child record takes (15,15).
    EXPECT_EQ(area_at(list, {15, 15}), -1);
    EXPECT_EQ(area_at(nullptr, {5, 5}), -1);
}

}  // namespace
}  // namespace vkcontrols
