// The CG envelope chart: mass (kg) upwards against CG in percent of the wing
// root chord to the right. The envelope is bounded by the forward and aft
// limits and the maximum take-off mass; the loading line runs from the empty
// aircraft through the zero-fuel point (payload) to the take-off point (fuel).
// One painter for the trim sheet window and the printed load sheet.
#pragma once

#include "trimsheet/model/load_sheet.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace trimsheet {

struct ChartTexts {
    QString massAxis = QStringLiteral("Mass, kg");
    QString cgAxis = QStringLiteral("CG, % of wing root chord");
    QString empty = QStringLiteral("Empty");
    QString zeroFuel = QStringLiteral("Zero fuel");
    QString takeoff = QStringLiteral("Take-off");
    QString forwardLimit = QStringLiteral("Fwd limit");
    QString aftLimit = QStringLiteral("Aft limit");
    QString maxTakeoff = QStringLiteral("Max take-off");
    QString kg = QStringLiteral("kg");
};

ChartTexts ChartTextsOf(const LanguageFile& language);

// Marker colours: a point inside the envelope and one outside it.
inline const QColor kInsideColour(0, 70, 200);
inline const QColor kOutsideColour(220, 0, 0);

// Where the axes put a mass and a CG inside the plot area.
class ChartMapping {
public:
    ChartMapping() = default;
    ChartMapping(const QRectF& plot, double cgMin, double cgMax, double kgMin, double kgMax);
    QPointF ToPixel(double kg, double cgPercent) const;
    const QRectF& Plot() const { return plot_; }
    double CgMin() const { return cgMin_; }
    double CgMax() const { return cgMax_; }
    double KgMin() const { return kgMin_; }
    double KgMax() const { return kgMax_; }

private:
    QRectF plot_;
    double cgMin_ = 0.0, cgMax_ = 1.0, kgMin_ = 0.0, kgMax_ = 1.0;
};

// Chooses round axis ranges that hold the envelope and the three points,
// paints the chart into `area` and returns the mapping it used.
ChartMapping PaintEnvelopeChart(QPainter& painter, const QRectF& area, const LoadSheet& sheet, const ChartTexts& texts);

// The chart as a widget; the owner hands it every new sheet.
class TEnvelopeChart : public QWidget {
    Q_OBJECT
public:
    explicit TEnvelopeChart(QWidget* parent = nullptr);
    void SetSheet(const LoadSheet& sheet, const ChartTexts& texts);
    const ChartMapping& Mapping() const { return mapping_; }
    const LoadSheet& Sheet() const { return sheet_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LoadSheet sheet_;
    ChartTexts texts_;
    ChartMapping mapping_;
};

}  // namespace trimsheet
