/*
 * Builds the trim sheet window and fills it from a LoadSheet. The constructor stacks the envelope
 * chart above two rich-text labels placed side by side. SetSheet hands the sheet to the chart,
 * then rebuilds both labels as small HTML tables of masses and CG values. It can be called again
 * for every new load: each call sets the window title and the label texts afresh.
 */
#include "trimsheet/app/frm_trim_sheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace trimsheet {

namespace {

// Finite values get two decimals, so 23.456 shows as "23.46". NaN or infinity shows as "---", so
// an undefined CG never prints as "nan".
QString Percent(double v) { return std::isfinite(v) ? QString::number(v, 'f', 2) : QStringLiteral("---"); }

}  // namespace

// Qt::Window makes this its own top-level window even though it has an owner widget.
TfrmTrimSheet::TfrmTrimSheet(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmTrimSheet"));
    setWindowTitle(QStringLiteral("Trim sheet"));
    auto* layout = new QVBoxLayout(this);
    chtEnvelope = new TEnvelopeChart(this);
    chtEnvelope->setObjectName(QStringLiteral("chtEnvelope"));
    // A stretch of 1 gives the chart all spare height when the window is resized, and the value
    // labels keep their natural height below it.
    layout->addWidget(chtEnvelope, 1);
    auto* values = new QHBoxLayout;
    lblMasses = new QLabel(this);
    lblMasses->setObjectName(QStringLiteral("lblMasses"));
    lblCg = new QLabel(this);
    lblCg->setObjectName(QStringLiteral("lblCg"));
    for (QLabel* l : {lblMasses, lblCg}) {
        l->setTextFormat(Qt::RichText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        values->addWidget(l, 1);
    }
    layout->addLayout(values);
    resize(680, 520);
}

void TfrmTrimSheet::SetSheet(const LoadSheet& s, const LanguageFile& lng) {
    setWindowTitle(Caption(lng, 160, "Trim sheet") + QStringLiteral(" - ") + s.definitionTitle);
    chtEnvelope->SetSheet(s, ChartTextsOf(lng));
    const Weights& w = s.totals.weights;
    // The name is HTML-escaped because captions come from the language file. A red row wraps only
    // the value in bold red.
    auto row = [](const QString& name, const QString& value, bool red = false) {
        return QStringLiteral("<tr><td>%1</td><td align=right>%2%3%4</td></tr>")
            .arg(name.toHtmlEscaped(), red ? QStringLiteral("<b><font color=#dc0000>") : QString(), value,
                 red ? QStringLiteral("</font></b>") : QString());
    };
    // Zero fuel turns red when the zero-fuel point lies outside the envelope, and Takeoff turns
    // red when it exceeds the maximum.
    lblMasses->setText(QStringLiteral("<table cellspacing=2>") +
                       row(Caption(lng, 119, "Empty weight"), QString::number(s.aircraft.emptyWeightKg)) +
                       row(Caption(lng, 132, "Equipment"), QString::number(w.equipmentKg)) +
                       row(Caption(lng, 131, "Payload"), QString::number(w.payloadKg)) +
                       row(Caption(lng, 166, "Zero fuel"), QString::number(s.zeroFuel.kg), !s.zeroFuel.inside) +
                       row(Caption(lng, 133, "Fuel"), QString::number(w.fuelKg)) +
                       row(Caption(lng, 136, "Takeoff"), QString::number(w.total), s.totals.takeoffOverLimit) +
                       row(Caption(lng, 134, "Max takeoff"), QString::number(s.aircraft.maxGrossWeightKg)) +
                       QStringLiteral("</table>"));
    // The closing paragraph gives the overall verdict from WithinLimits(): green with caption 173,
    // or red with caption 174.
    lblCg->setText(QStringLiteral("<table cellspacing=2>") +
                   row(Caption(lng, 120, "Empty CG"), Percent(s.aircraft.emptyCgPercentMac), !s.empty.inside) +
                   row(Caption(lng, 140, "No fuel"), Percent(s.totals.cg.withoutFuel), !s.zeroFuel.inside) +
                   row(Caption(lng, 141, "With fuel"), Percent(s.totals.cg.withFuel), s.totals.cgOutOfLimit) +
                   row(Caption(lng, 142, "Fwd limit"), Percent(s.aircraft.forwardLimitPercentMac)) +
                   row(Caption(lng, 143, "Aft limit"), Percent(s.aircraft.aftLimitPercentMac)) +
                   QStringLiteral("</table><p><b><font color=%1>%2</font></b></p>")
                       .arg(s.WithinLimits() ? QStringLiteral("#006e00") : QStringLiteral("#dc0000"),
                            s.WithinLimits() ? Caption(lng, 173, "Within limits").toHtmlEscaped()
                                             : Caption(lng, 174, "OUTSIDE LIMITS").toHtmlEscaped()));
}

}  // namespace trimsheet
