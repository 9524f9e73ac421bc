/*
 * Tests TSpinEditGauge, an edit control whose gauge lives on the control's parent. The
 * parameterised table sets the text and checks the shown text, the gauge progress, the number of
 * OnValueChanged calls and the last reported value. The other tests check that the gauge geometry
 * follows the control's bounds, parent and gauge height, and that the arrow keys step within the
 * maximum.
 */
#include "qt_support.h"
#include "trimsheet/app/spin_edit_gauge.h"

#include <QTest>

#include <gtest/gtest.h>

namespace trimsheet {
namespace {

struct TypedCase {
    const char* name;
    int capacity;
    const char* typed;
    const char* shown;
    int progress;  // gauge progress afterwards (it starts at 50)
    int reports;   // OnValueChanged calls
    int reported;  // value seen by the last call
};

class SpinEditGaugeTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(SpinEditGaugeTest, ClampsShowsAndReports) {
    const TypedCase& c = GetParam();
    QWidget parent;
    TSpinEditGauge input(&parent);
    input.SetMaxValue(c.capacity);
    // Starting at 50 separates the cases that leave the gauge alone from those that set it.
    input.Gauge()->SetProgress(50);
    // -100 matches no expected value, so a missing report cannot pass by accident.
    int reports = 0, reported = -100;
    input.OnValueChanged = [&](TSpinEditGauge* sender) {
        EXPECT_EQ(sender, &input);
        ++reports;
        reported = sender->Value();
    };
    input.SetText(QString::fromUtf8(c.typed));
    EXPECT_EQ(input.Text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(input.Gauge()->Progress(), c.progress);
    EXPECT_EQ(reports, c.reports);
    if (c.reports > 0) {
        EXPECT_EQ(reported, c.reported);
    }
}

// Examples: IntegerPercent shows 1 of 3 as 33, truncated. "-2" and, with no capacity, "25" are
// rewritten to "0" and reported twice. "-1", letters, an empty text and a value too large to parse
// keep their text and report nothing.
INSTANTIATE_TEST_SUITE_P(
    Typed, SpinEditGaugeTest,
    ::testing::Values(
        // Clamped values change the text, which runs the handler again: two reports.
        TypedCase{"AboveCapacity", 3000, "5000", "3000", 100, 2, 3000},
        TypedCase{"Accepted", 3000, "1500", "1500", 50, 1, 1500},
        TypedCase{"IntegerPercent", 3, "1", "1", 33, 1, 1},
        TypedCase{"Cleared", 3000, "", "", 50, 0, 0},
        TypedCase{"Letters", 3000, "12a", "12a", 50, 0, 0},
        TypedCase{"MinusOneIsIgnored", 3000, "-1", "-1", 50, 0, 0},
        TypedCase{"MinusTwoBecomesZero", 3000, "-2", "0", 0, 2, 0},
        TypedCase{"NoCapacity", 0, "25", "0", 50, 2, 0},
        TypedCase{"Overflow", 3000, "99999999999", "99999999999", 50, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SpinEditGauge, GaugeStandsAboveTheControlOnItsParent) {
    QWidget first, second;
    // The control is made on the heap so the test can delete it and check that the gauge goes too.
    auto* input = new TSpinEditGauge(&first);
    input->SetGaugeHeight(30);
    input->SetBounds(8, 66, 58, 21);
    EXPECT_EQ(input->Gauge()->parentWidget(), &first);
    // The gauge sits right above the control: y = 66 − 30 = 36, with the same x and width.
    EXPECT_EQ(input->Gauge()->geometry(), QRect(8, 36, 58, 30));
    input->setParent(&second);
    EXPECT_EQ(input->Gauge()->parentWidget(), &second);
    input->SetBounds(100, 200, 58, 21);
    // After the move the top is 200 − 30 = 170.
    EXPECT_EQ(input->Gauge()->geometry(), QRect(100, 170, 58, 30));
    input->SetGaugeHeight(20);
    // A smaller height moves the top down: 200 − 20 = 180.
    EXPECT_EQ(input->Gauge()->geometry(), QRect(100, 180, 58, 20));
    input->SetGaugeKind(TGaugeKind::gkVerticalBar);
    input->SetGaugeForeColor(Qt::blue);
    EXPECT_EQ(input->GaugeKind(), TGaugeKind::gkVerticalBar);
    EXPECT_EQ(input->Gauge()->ForeColor(), QColor(Qt::blue));
    delete input;
    EXPECT_TRUE(second.findChildren<TCGauge*>().isEmpty());  // the gauge goes with its control
}

TEST(SpinEditGauge, SpinButtonsStepWithinTheCapacity) {
    QWidget parent;
    TSpinEditGauge input(&parent);
    input.SetMaxValue(2);
    int last = -1;
    input.OnValueChanged = [&](TSpinEditGauge* s) { last = s->Value(); };
    input.Editor()->setFocus();
    // The first Up on the empty text gives 1.
    QTest::keyClick(&input, Qt::Key_Up);
    EXPECT_EQ(input.Text(), QStringLiteral("1"));
    EXPECT_EQ(last, 1);
    QTest::keyClick(&input, Qt::Key_Up);
    // The third press would reach 3, but the value stays at the maximum of 2.
    QTest::keyClick(&input, Qt::Key_Up);
    EXPECT_EQ(input.Text(), QStringLiteral("2"));
    EXPECT_EQ(input.Gauge()->Progress(), 100);
    QTest::keyClick(&input, Qt::Key_Down);
    EXPECT_EQ(input.Text(), QStringLiteral("1"));
    // 1 of a maximum of 2 is 50 percent.
    EXPECT_EQ(input.Gauge()->PercentDone(), 50);
}

}  // namespace
}  // namespace trimsheet
