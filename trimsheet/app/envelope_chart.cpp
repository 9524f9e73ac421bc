/*
 * Paints the CG envelope chart with one function that any QPainter target can use.
 * PaintEnvelopeChart takes axis ranges from the aircraft limits and the three sheet points, rounds
 * them out to NiceStep ticks, and lays out the plot rectangle from the font's line height. It then
 * builds a ChartMapping, which every later drawing step uses to turn a mass and a CG into a pixel,
 * and returns it to the caller. TEnvelopeChart keeps the last sheet and texts, repaints when
 * SetSheet is called, and stores the mapping from each paint.
 */
#include "trimsheet/app/envelope_chart.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace trimsheet {

namespace {

// A tick step of 1, 2 or 5 times a power of ten giving about `ticks` ticks.
double NiceStep(double span, int ticks) {
    // A span that is zero, negative or NaN gives a step of 1.
    if (!(span > 0.0)) return 1.0;
    const double raw = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Example: a span of 37 over 8 ticks gives raw 4.625 and power 1, and 5 is the first multiple
    // not below it, so the step is 5. A span of 2300 gives raw 287.5, power 100 and step 500.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10.0 * power;
}

}  // namespace

// Each text is looked up by its number in the language file, with the English text passed to
// Caption as the default.
ChartTexts ChartTextsOf(const LanguageFile& language) {
    ChartTexts t;
    t.massAxis = Caption(language, 163, "Mass, kg");
    t.cgAxis = Caption(language, 164, "CG, % of wing root chord");
    t.empty = Caption(language, 165, "Empty");
    t.zeroFuel = Caption(language, 166, "Zero fuel");
    t.takeoff = Caption(language, 167, "Take-off");
    t.forwardLimit = Caption(language, 142, "Fwd limit");
    t.aftLimit = Caption(language, 143, "Aft limit");
    t.maxTakeoff = Caption(language, 134, "Max takeoff");
    t.kg = Caption(language, 178, "kg");
    return t;
}

ChartMapping::ChartMapping(const QRectF& plot, double cgMin, double cgMax, double kgMin, double kgMax)
    : plot_(plot), cgMin_(cgMin), cgMax_(cgMax), kgMin_(kgMin), kgMax_(kgMax) {}

QPointF ChartMapping::ToPixel(double kg, double cgPercent) const {
    const double x = plot_.left() + (cgPercent - cgMin_) / (cgMax_ - cgMin_) * plot_.width();
    // Both axes are linear. y is measured up from the plot's bottom because screen y grows
    // downwards. The ranges PaintEnvelopeChart builds have nonzero spans, so neither division is
    // by zero there.
    const double y = plot_.bottom() - (kg - kgMin_) / (kgMax_ - kgMin_) * plot_.height();
    return {x, y};
}

ChartMapping PaintEnvelopeChart(QPainter& p, const QRectF& area, const LoadSheet& s, const ChartTexts& texts) {
    const AircraftData& a = s.aircraft;
    const EnvelopePoint* points[3] = {&s.empty, &s.zeroFuel, &s.takeoff};

    // Ranges: the envelope and every point that has a CG, with a margin.
    double cgLo = a.forwardLimitPercentMac, cgHi = a.aftLimitPercentMac;
    double kgLo = a.emptyWeightKg, kgHi = a.maxGrossWeightKg;
    for (const EnvelopePoint* pt : points) {
        // Masses count even for a point without a finite CG, so the mass axis still covers them.
        kgLo = std::min<double>(kgLo, pt->kg);
        kgHi = std::max<double>(kgHi, pt->kg);
        if (std::isfinite(pt->cgPercent)) {
            cgLo = std::min(cgLo, pt->cgPercent);
            cgHi = std::max(cgHi, pt->cgPercent);
        }
    }
    // A NaN limit survives std::min and std::max when it is their first argument, so a missing
    // limit leaves cgKnown false and the CG axis falls back to 0..50.
    const bool cgKnown = std::isfinite(cgLo) && std::isfinite(cgHi);
    if (!cgKnown) {
        cgLo = 0.0;
        cgHi = 50.0;
    }
    // Widening stops a near-single value from giving a tiny span: CG 25..25.4 becomes 24..26.4.
    if (cgHi - cgLo < 1.0) {
        cgLo -= 1.0;
        cgHi += 1.0;
    }
    if (kgHi - kgLo < 100.0) {
        kgLo -= 100.0;
        kgHi += 100.0;
    }
    const double cgStep = NiceStep(cgHi - cgLo, 8);
    const double kgStep = NiceStep(kgHi - kgLo, 8);
    // A margin of 10% on CG and 8% on mass is added, then each end is rounded outwards to a whole
    // step. CG 20..35 with step 2 gives a low end of floor(18.5 / 2) * 2 = 18. The mass axis never
    // starts below 0.
    cgLo = std::floor((cgLo - 0.1 * (cgHi - cgLo)) / cgStep) * cgStep;
    cgHi = std::ceil((cgHi + 0.1 * (cgHi - cgLo)) / cgStep) * cgStep;
    kgLo = std::max(0.0, std::floor((kgLo - 0.08 * (kgHi - kgLo)) / kgStep) * kgStep);
    kgHi = std::ceil((kgHi + 0.08 * (kgHi - kgLo)) / kgStep) * kgStep;

    const QFontMetricsF fm(p.font());
    const double lineH = fm.height();
    // The left margin holds a six-digit mass label plus room for the rotated axis title; the
    // bottom margin holds the tick labels and the CG axis title.
    const double left = area.left() + fm.horizontalAdvance(QStringLiteral("000000")) + lineH * 1.6;
    const double bottom = area.bottom() - lineH * 2.6;
    const QRectF plot(QPointF(left, area.top() + lineH * 0.8), QPointF(area.right() - lineH * 0.8, bottom));
    const ChartMapping m(plot, cgLo, cgHi, kgLo, kgHi);

    // The painter state is saved here and restored on both return paths, so the caller's pen,
    // brush and render hints come back unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, Qt::white);

    // Envelope: forward to aft limit, from the bottom of the chart up to the
    // maximum take-off mass.
    if (cgKnown) {
        const QPointF bl = m.ToPixel(kgLo, a.forwardLimitPercentMac);
        const QPointF tr = m.ToPixel(a.maxGrossWeightKg, a.aftLimitPercentMac);
        // normalized keeps the fill correct even if the aft limit lies left of the forward one,
        // which would otherwise give a negative width.
        const QRectF env = QRectF(bl, tr).normalized();
        p.fillRect(env, QColor(222, 240, 222));
    }

    // Grid and ticks.
    p.setPen(QPen(QColor(215, 215, 215), 0));
    QPen axisPen(Qt::black, 0);
    // The 1% tolerance lets the last tick at cgHi be drawn even though repeated additions
    // introduce rounding error.
    for (double cg = cgLo; cg <= cgHi + cgStep * 0.01; cg += cgStep) {
        const double x = m.ToPixel(kgLo, cg).x();
        p.setPen(QPen(QColor(215, 215, 215), 0));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        p.setPen(axisPen);
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + lineH * 0.3));
        // Labels get one decimal only when the step is below 1, for example with 0.5 steps.
        const QString label = QString::number(cg, 'f', cgStep < 1.0 ? 1 : 0);
        p.drawText(QRectF(x - 40, plot.bottom() + lineH * 0.3, 80, lineH), Qt::AlignHCenter | Qt::AlignTop, label);
    }
    for (double kg = kgLo; kg <= kgHi + kgStep * 0.01; kg += kgStep) {
        const double y = m.ToPixel(kg, cgLo).y();
        p.setPen(QPen(QColor(215, 215, 215), 0));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(axisPen);
        p.drawLine(QPointF(plot.left() - lineH * 0.3, y), QPointF(plot.left(), y));
        p.drawText(QRectF(area.left(), y - lineH / 2, plot.left() - area.left() - lineH * 0.4, lineH),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(kg, 'f', 0));
    }
    p.setPen(axisPen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.drawText(QRectF(plot.left(), plot.bottom() + lineH * 1.3, plot.width(), lineH * 1.2), Qt::AlignHCenter,
               texts.cgAxis);
    p.save();
    // The mass title is drawn in coordinates turned a quarter turn anticlockwise and centred on
    // the plot's height; the inner save and restore undo that turn.
    p.translate(area.left() + lineH * 0.1, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), lineH * 1.2), Qt::AlignHCenter | Qt::AlignTop,
               texts.massAxis);
    p.restore();

    // Without known limits, only the frame, grid and titles are drawn, with --- in the plot.
    if (!cgKnown) {
        p.drawText(plot, Qt::AlignCenter, QStringLiteral("---"));
        p.restore();
        return m;
    }

    // Envelope edges with their names.
    QPen edge(QColor(0, 120, 0), std::max(1.5, lineH * 0.12));
    p.setPen(edge);
    const QPointF fwdTop = m.ToPixel(a.maxGrossWeightKg, a.forwardLimitPercentMac);
    const QPointF aftTop = m.ToPixel(a.maxGrossWeightKg, a.aftLimitPercentMac);
    p.drawLine(m.ToPixel(kgLo, a.forwardLimitPercentMac), fwdTop);
    p.drawLine(m.ToPixel(kgLo, a.aftLimitPercentMac), aftTop);
    p.drawLine(fwdTop, aftTop);
    p.setPen(QColor(0, 100, 0));
    p.drawText(QRectF(fwdTop.x() + lineH * 0.2, plot.bottom() - lineH * 1.2, plot.width(), lineH),
               Qt::AlignLeft | Qt::AlignVCenter, texts.forwardLimit);
    // The aft label is right-aligned in a box that ends just left of the aft edge, so it sits
    // inside the envelope as the forward label does.
    p.drawText(QRectF(aftTop.x() - plot.width() - lineH * 0.2, plot.bottom() - lineH * 1.2, plot.width(), lineH),
               Qt::AlignRight | Qt::AlignVCenter, texts.aftLimit);
    p.drawText(QRectF(fwdTop.x(), fwdTop.y() - lineH * 1.1, aftTop.x() - fwdTop.x(), lineH), Qt::AlignCenter,
               texts.maxTakeoff + QStringLiteral(" ") + QString::number(a.maxGrossWeightKg));

    // Loading line: payload (solid), then fuel (dashed).
    const double r = std::max(4.0, lineH * 0.38);
    const bool havePoints = std::isfinite(s.empty.cgPercent) && std::isfinite(s.zeroFuel.cgPercent) &&
                            std::isfinite(s.takeoff.cgPercent);
    // The loading line needs all three points. The markers below are drawn for each finite point
    // on its own.
    if (havePoints) {
        const QPointF e = m.ToPixel(s.empty.kg, s.empty.cgPercent);
        const QPointF z = m.ToPixel(s.zeroFuel.kg, s.zeroFuel.cgPercent);
        const QPointF t = m.ToPixel(s.takeoff.kg, s.takeoff.cgPercent);
        p.setPen(QPen(QColor(60, 60, 60), std::max(1.5, lineH * 0.12)));
        p.drawLine(e, z);
        QPen dashed(QColor(60, 60, 60), std::max(1.5, lineH * 0.12), Qt::DashLine);
        p.setPen(dashed);
        p.drawLine(z, t);
    }

    // Points: empty a square, zero fuel a diamond, take-off a disc; red when
    // outside the envelope. Names beside them.
    const QString names[3] = {texts.empty, texts.zeroFuel, texts.takeoff};
    std::vector<QRectF> placed;
    for (int i = 0; i < 3; ++i) {
        const EnvelopePoint& pt = *points[i];
        if (!std::isfinite(pt.cgPercent)) continue;
        const QPointF c = m.ToPixel(pt.kg, pt.cgPercent);
        const QColor colour = pt.inside ? kInsideColour : kOutsideColour;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        if (i == 0) p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        else if (i == 1) {
            QPainterPath diamond;
            diamond.moveTo(c.x(), c.y() - r * 1.25);
            diamond.lineTo(c.x() + r * 1.25, c.y());
            diamond.lineTo(c.x(), c.y() + r * 1.25);
            diamond.lineTo(c.x() - r * 1.25, c.y());
            diamond.closeSubpath();
            p.drawPath(diamond);
        } else p.drawEllipse(c, r * 1.1, r * 1.1);
        p.setPen(colour);
        p.setBrush(Qt::NoBrush);
        const QString label = QStringLiteral("%1  %2 %3, %4 %").arg(names[i]).arg(pt.kg).arg(texts.kg).arg(pt.cgPercent, 0, 'f', 2);
        // Labels go to the side with more room.
        const bool toLeft = c.x() > plot.center().x();
        const double w = fm.horizontalAdvance(label) + 4;
        QRectF box = toLeft ? QRectF(c.x() - r * 1.6 - w, c.y() - lineH / 2, w, lineH)
                            : QRectF(c.x() + r * 1.6, c.y() - lineH / 2, w, lineH);
        // Points close together (no fuel: zero fuel and take-off coincide)
        // get their labels one below the other.
        for (int tries = 0; tries < 6; ++tries) {
            const bool clash = std::any_of(placed.begin(), placed.end(),
                                           [&box](const QRectF& other) { return other.intersects(box); });
            if (!clash) break;
            // Each clash moves the box one line down, or up when going down would pass the plot's
            // bottom. After six moves the box stays where it is, even if it still overlaps.
            box.translate(0, box.bottom() + lineH > plot.bottom() ? -lineH : lineH);
        }
        placed.push_back(box);
        p.drawText(box, (toLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, label);
    }
    p.restore();
    return m;
}

TEnvelopeChart::TEnvelopeChart(QWidget* parent) : QWidget(parent) {
    setMinimumSize(360, 260);
    // The painter fills the whole widget white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEnvelopeChart::SetSheet(const LoadSheet& sheet, const ChartTexts& texts) {
    sheet_ = sheet;
    texts_ = texts;
    // update only schedules a repaint; the stored mapping changes when paintEvent runs.
    update();
}

void TEnvelopeChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Mapping() returns the mapping from the latest paint, which matches the current sheet only
    // once that paint has run.
    mapping_ = PaintEnvelopeChart(p, QRectF(rect()), sheet_, texts_);
}

}  // namespace trimsheet
