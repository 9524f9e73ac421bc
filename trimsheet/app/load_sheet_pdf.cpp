/*
 * Paints the load sheet into an in-memory PDF and writes those bytes to a file. RenderLoadSheetPdf
 * draws from top to bottom with one running y cursor: heading, station table, totals beside the CG
 * values, envelope chart, then a signature line. Before each block it starts a new page when the
 * block would cross the bottom margin. SaveBytes is independent of rendering, so a caller can
 * render once and save or reuse the bytes.
 */
#include "trimsheet/app/load_sheet_pdf.h"

#include "trimsheet/app/envelope_chart.h"
#include "trimsheet/model/cfg_number.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cmath>

namespace trimsheet {

namespace {

// Same rule as in the trim sheet window: two decimals, or "---" when the value is not finite.
QString Percent(double v) { return std::isfinite(v) ? QString::number(v, 'f', 2) : QStringLiteral("---"); }
// A non-finite arm leaves its cell blank. With decimals 3, the value 12.3456 prints as "12.346".
QString Arm(double v, int decimals) {
    return std::isfinite(v) ? QString::number(v, 'f', decimals) : QStringLiteral("");
}

}  // namespace

QByteArray RenderLoadSheetPdf(const LoadSheet& s, const LanguageFile& lng, const QDateTime& when) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    // At 96 dpi the pixel numbers below stand for fixed lengths. The 180 mm between the A4 margins
    // is about 680 units, so the table's right edge at 590 fits.
    pdf.setResolution(96);
    pdf.setTitle(Caption(lng, 162, "Load sheet") + QStringLiteral(" - ") + s.definitionTitle);
    pdf.setCreator(QStringLiteral("trimsheet"));

    QPainter p(&pdf);
    // The paintable area of the page inside the margins, in device units. Every block is measured
    // against its top and bottom.
    const QRectF page(QPointF(0, 0), QSizeF(pdf.width(), pdf.height()));
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(11);
    p.setFont(base);
    // One row is the font height plus 2 units of spacing. All vertical steps below are multiples
    // of it.
    const double line = QFontMetricsF(base).height() + 2;
    double y = page.top();

    // The lambda captures y by reference, so each call draws at the cursor's current height.
    auto text = [&](double x, double w, const QString& t, Qt::Alignment align = Qt::AlignLeft) {
        p.drawText(QRectF(x, y, w, line), align | Qt::AlignVCenter, t);
    };

    // Heading.
    QFont title = base;
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(page.left(), y, page.width(), 30), Qt::AlignLeft | Qt::AlignVCenter, Caption(lng, 162, "Load sheet"));
    // The 30-unit title box plus a 4-unit gap.
    y += 34;
    p.setFont(base);
    const double labelW = 130;
    text(page.left(), labelW, Caption(lng, 168, "Aircraft") + QLatin1Char(':'));
    text(page.left() + labelW, page.width() - labelW, s.aircraftTitle);
    y += line;
    text(page.left(), labelW, Caption(lng, 169, "Load definition") + QLatin1Char(':'));
    text(page.left() + labelW, page.width() - labelW, s.definitionTitle);
    y += line;
    text(page.left(), labelW, Caption(lng, 175, "Date and time") + QLatin1Char(':'));
    text(page.left() + labelW, page.width() - labelW, when.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    y += line * 1.5;

    // Station table.
    const double cols[4] = {page.left(), page.left() + 300, page.left() + 400, page.left() + 500};
    // The name column is 290 wide. Three 90-wide number columns follow at 100-unit steps, so every
    // rule and shading spans from cols[0] to cols[3] + 90.
    const double widths[4] = {290, 90, 90, 90};
    QFont bold = base;
    bold.setBold(true);
    p.setFont(bold);
    text(cols[0] + 4, widths[0], Caption(lng, 170, "Station"));
    text(cols[1], widths[1], Caption(lng, 163, "Mass, kg"), Qt::AlignRight);
    text(cols[2], widths[2], Caption(lng, 171, "Arm, m"), Qt::AlignRight);
    text(cols[3], widths[3], Caption(lng, 172, "Arm, ft"), Qt::AlignRight);
    y += line;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(cols[0], y), QPointF(cols[3] + widths[3], y));
    p.setFont(base);
    bool shade = false;
    for (const SheetStation& st : s.stations) {
        // Each row checks whether it still fits. On a new page the rows simply continue at the
        // top, without repeating the header.
        if (y + line > page.bottom()) {
            pdf.newPage();
            y = page.top();
        }
        // Rows alternate: the first row stays white, the second is grey, and so on.
        if (shade) p.fillRect(QRectF(cols[0], y, cols[3] + widths[3] - cols[0], line), QColor(238, 238, 238));
        shade = !shade;
        text(cols[0] + 4, widths[0], st.name);
        text(cols[1], widths[1], QString::number(st.kg), Qt::AlignRight);
        text(cols[2], widths[2], Arm(st.armM, 3), Qt::AlignRight);
        text(cols[3], widths[3], Arm(st.armFt, 3), Qt::AlignRight);
        y += line;
    }
    p.drawLine(QPointF(cols[0], y), QPointF(cols[3] + widths[3], y));
    y += line * 0.5;

    // Totals (left) and CG against the limits (right).
    const Weights& w = s.totals.weights;
    const std::pair<QString, QString> masses[] = {
        {Caption(lng, 119, "Empty weight"), QString::number(s.aircraft.emptyWeightKg)},
        {Caption(lng, 132, "Equipment"), QString::number(w.equipmentKg)},
        {Caption(lng, 131, "Payload"), QString::number(w.payloadKg)},
        {Caption(lng, 166, "Zero fuel"), QString::number(s.zeroFuel.kg)},
        {Caption(lng, 133, "Fuel"), QString::number(w.fuelKg)},
        {Caption(lng, 136, "Takeoff"), QString::number(w.total)},
        {Caption(lng, 134, "Max takeoff"), QString::number(s.aircraft.maxGrossWeightKg)}};
    const std::pair<QString, QString> cgs[] = {
        {Caption(lng, 120, "Empty CG"), Percent(s.aircraft.emptyCgPercentMac)},
        {Caption(lng, 140, "No fuel"), Percent(s.totals.cg.withoutFuel)},
        {Caption(lng, 141, "With fuel"), Percent(s.totals.cg.withFuel)},
        {Caption(lng, 142, "Fwd limit"), Percent(s.aircraft.forwardLimitPercentMac)},
        {Caption(lng, 143, "Aft limit"), Percent(s.aircraft.aftLimitPercentMac)}};
    // The tallest column takes 7 mass rows, so 8 lines keeps the mass and CG columns on one page
    // together.
    if (y + line * 8 > page.bottom()) {
        pdf.newPage();
        y = page.top();
    }
    // The CG column restarts at this height so it sits beside the masses.
    const double top = y;
    for (const auto& [name, value] : masses) {
        text(cols[0] + 4, 180, name);
        text(cols[0] + 180, 90, value + QLatin1Char(' ') + Caption(lng, 178, "kg"), Qt::AlignRight);
        y += line;
    }
    const double massesEnd = y;
    y = top;
    for (const auto& [name, value] : cgs) {
        text(cols[2] - 60, 150, name);
        text(cols[3], widths[3], value + QStringLiteral(" %"), Qt::AlignRight);
        y += line;
    }
    y += line * 0.3;
    p.setFont(bold);
    p.setPen(s.WithinLimits() ? QColor(0, 110, 0) : QColor(200, 0, 0));
    text(cols[2] - 60, 240 + 60,
         s.WithinLimits() ? Caption(lng, 173, "Within limits") : Caption(lng, 174, "OUTSIDE LIMITS"), Qt::AlignLeft);
    p.setPen(Qt::black);
    p.setFont(base);
    // The CG column ends at top + 6.3 lines including the verdict, and the masses end at top + 7.
    // The cursor continues below whichever column is lower, plus half a line.
    y = std::max(y + line, massesEnd) + line * 0.5;

    // Chart and signature.
    const double signatureH = line * 3;
    // The chart is at most 360 tall and leaves three lines for the signature. If less than 220
    // would remain, it moves to a new page at full height.
    double chartH = std::min(360.0, page.bottom() - y - signatureH);
    if (chartH < 220) {
        pdf.newPage();
        y = page.top();
        chartH = 360;
    }
    QFont chartFont = base;
    chartFont.setPixelSize(10);
    p.setFont(chartFont);
    PaintEnvelopeChart(p, QRectF(page.left(), y, page.width(), chartH), s, ChartTextsOf(lng));
    p.setFont(base);
    y += chartH + line * 1.5;
    text(page.left(), 120, Caption(lng, 176, "Signature") + QLatin1Char(':'));
    // The signature rule runs under the caption row, 2 units above its bottom edge, from 120 to
    // 420.
    p.drawLine(QPointF(page.left() + 120, y + line - 2), QPointF(page.left() + 420, y + line - 2));
    // Ending the painter completes the PDF document. The buffer holds a finished file only after
    // this call.
    p.end();
    return bytes;
}

// QSaveFile writes to a temporary file and replaces the target only on commit. An uncommitted file
// is discarded, and the original stays as it was.
QString SaveBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Short-circuiting means a failed open or a short write skips the commit. The message shows
    // the path with native separators and the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("\"%1\" could not be written: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

}  // namespace trimsheet
