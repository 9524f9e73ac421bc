#include "trimsheet/app/batch.h"

#include "trimsheet/app/load_sheet_pdf.h"
#include "trimsheet/model/batch_plan.h"
#include "trimsheet/model/cfg_number.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace trimsheet {

namespace {

constexpr int kWithin = 0, kOutside = 1, kBadInput = 2;

int Fail(std::FILE* err, const QString& text) {
    std::fprintf(err, "trimsheet: %s\n", text.toLocal8Bit().constData());
    return kBadInput;
}

}  // namespace

int RunBatch(const QStringList& arguments, const QString& defaultFolder, std::FILE* out, std::FILE* err) {
    try {
        BatchArguments args = ParseBatchArguments(arguments);
        if (args.help) {
            std::fputs(kBatchUsage, out);
            return kWithin;
        }
        if (args.folder.isEmpty()) args.folder = defaultFolder;
        const PlannedLoad plan = PlanLoad(args);
        const LoadSheet sheet = plan.Sheet();

        // Everything that can be checked is checked before the first write.
        QByteArray pdf;
        if (!args.pdf.isEmpty()) {
            const QFileInfo target(args.pdf);
            if (target.isDir()) return Fail(err, QStringLiteral("--pdf: \"%1\" is a folder").arg(args.pdf));
            if (!target.absoluteDir().exists())
                return Fail(err, QStringLiteral("--pdf: the folder of \"%1\" does not exist").arg(args.pdf));
            pdf = RenderLoadSheetPdf(sheet, plan.language, QDateTime::currentDateTime());
        }
        if (args.write) {
            try {
                plan.compartment.WriteStationLoads(plan.aircraftCfgPath, plan.aircraft.wingRootChordFt, true,
                                                   plan.LoadIniPath());
            } catch (const WriteError& e) {
                return Fail(err, QStringLiteral("--write: %1").arg(QString::fromStdString(e.what())));
            }
        }
        if (!args.pdf.isEmpty()) {
            const QString error = SaveBytes(args.pdf, pdf);
            if (!error.isEmpty())
                return Fail(err, QStringLiteral("--pdf: %1%2").arg(error, args.write ? QStringLiteral(
                                                                                            " (aircraft.cfg and load.ini were written)")
                                                                                      : QString()));
        }
        const QString text = args.json ? FormatSheetJson(sheet) : FormatSheetText(sheet);
        std::fputs(text.toUtf8().constData(), out);
        return sheet.WithinLimits() ? kWithin : kOutside;
    } catch (const BatchInputError& e) {
        return Fail(err, QString::fromStdString(e.what()));
    } catch (const CfgError& e) {
        return Fail(err, QString::fromStdString(e.what()));
    }
}

}  // namespace trimsheet
