// The trim sheet window: the CG envelope chart of the main window's current
// load with its masses and CG values, following every change at once.
#pragma once

#include "trimsheet/app/envelope_chart.h"
#include "trimsheet/model/load_sheet.h"

#include <QLabel>
#include <QWidget>

namespace trimsheet {

class TfrmTrimSheet : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTrimSheet(QWidget* owner);
    void SetSheet(const LoadSheet& sheet, const LanguageFile& language);

    TEnvelopeChart* chtEnvelope;
    QLabel* lblMasses;
    QLabel* lblCg;
};

}  // namespace trimsheet
