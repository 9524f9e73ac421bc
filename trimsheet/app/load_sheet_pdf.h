// The printable load sheet: one A4 page (two when the station table is long)
// with the aircraft and definition, the station table, the totals, the CG
// values against the limits, the envelope chart, date and time and a line for
// the signature.
#pragma once

#include "trimsheet/model/language.h"
#include "trimsheet/model/load_sheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace trimsheet {

// The sheet as PDF bytes (Qt's own PDF writer).
QByteArray RenderLoadSheetPdf(const LoadSheet& sheet, const LanguageFile& language, const QDateTime& when);

// Writes `pdf` to `path` through a temporary file, so a failed write leaves no
// half-written sheet. Returns an error text, empty on success.
QString SaveBytes(const QString& path, const QByteArray& pdf);

}  // namespace trimsheet
