/*
 * Runs one load with no window: the arguments become a PlannedLoad, the plan gives the LoadSheet,
 * and the requested outputs are produced in an order that lets a failure be undone. The PDF is
 * rendered into an uncommitted QSaveFile, aircraft.cfg and load.ini are snapshotted and then
 * written, and only after that is the PDF committed; a failed commit restores the snapshots. The
 * sheet is printed last, as text or JSON, and its limits decide between status 0 and 1.
 */
#include "trimsheet/app/batch.h"

#include "trimsheet/app/load_sheet_pdf.h"
#include "trimsheet/model/batch_plan.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/program_files.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace trimsheet {

namespace {

// Fail returns kBadInput, so every error path below ends in status 2.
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
        // An empty --folder falls back to the folder the caller passes in.
        if (args.folder.isEmpty()) args.folder = defaultFolder;
        const PlannedLoad plan = PlanLoad(args);
        const LoadSheet sheet = plan.Sheet();

        // Every output is made ready before the first one is written: the PDF
        // waits complete in a temporary file beside its target, aircraft.cfg
        // and load.ini are checked. Should a later write still fail, those
        // written before it are put back, so status 2 means nothing written.
        std::unique_ptr<QSaveFile> pdf;
        if (!args.pdf.isEmpty()) {
            const QString shown = QDir::toNativeSeparators(args.pdf);
            // Both checks run before rendering, so a folder or a missing parent folder is reported
            // before any work is done.
            if (QFileInfo(args.pdf).isDir()) return Fail(err, QStringLiteral("--pdf: \"%1\" is a folder").arg(shown));
            if (!QFileInfo(args.pdf).absoluteDir().exists())
                return Fail(err, QStringLiteral("--pdf: the folder of \"%1\" does not exist").arg(shown));
            const QByteArray bytes = RenderLoadSheetPdf(sheet, plan.language, QDateTime::currentDateTime());
            pdf = std::make_unique<QSaveFile>(args.pdf);
            // A short write also counts as a failure. Returning drops the QSaveFile uncommitted,
            // so the target file is left as it was.
            if (!pdf->open(QIODevice::WriteOnly) || pdf->write(bytes) != bytes.size())
                return Fail(err, QStringLiteral("--pdf: \"%1\" cannot be written: %2; nothing was written")
                                     .arg(shown, pdf->errorString()));
        }
        std::vector<FileSnapshot> written;
        if (args.write) {
            const QString loadIni = plan.LoadIniPath();
            try {
                // The snapshots are moved into written only after WriteStationLoads returns, so
                // written stays empty when the write throws.
                std::vector<FileSnapshot> before{FileSnapshot(plan.aircraftCfgPath), FileSnapshot(loadIni)};
                plan.compartment.WriteStationLoads(plan.aircraftCfgPath, plan.aircraft.wingRootChordFt, true, loadIni);
                written = std::move(before);
            } catch (const WriteError& e) {
                return Fail(err, QStringLiteral("--write: %1").arg(QString::fromStdString(e.what())));
            }
        }
        // Commit is the first step that touches the PDF's target. If it fails, aircraft.cfg and
        // load.ini may already hold the new loads, and they are restored from their snapshots.
        if (pdf && !pdf->commit()) {
            QStringList notBack;
            for (const FileSnapshot& f : written) {
                const QString error = f.Restore();
                if (!error.isEmpty()) notBack << error;
            }
            // The message says what happened to the two files: never written, all put back, or the
            // restore errors joined together.
            const QString what = written.empty()   ? QStringLiteral("nothing was written")
                                 : notBack.isEmpty() ? QStringLiteral("aircraft.cfg and load.ini were put back as they were")
                                                     : notBack.join(QStringLiteral("; "));
            return Fail(err, QStringLiteral("--pdf: \"%1\" could not be written: %2; %3")
                                 .arg(QDir::toNativeSeparators(args.pdf), pdf->errorString(), what));
        }
        const QString text = args.json ? FormatSheetJson(sheet) : FormatSheetText(sheet);
        std::fputs(text.toUtf8().constData(), out);
        // Printing happens only once every requested file has been produced, so status 0 or 1
        // depends on the sheet's limits alone.
        return sheet.WithinLimits() ? kWithin : kOutside;
    } catch (const BatchInputError& e) {
        // Argument and aircraft.cfg errors from any step above, PlanLoad included, end in status 2
        // as well.
        return Fail(err, QString::fromStdString(e.what()));
    } catch (const CfgError& e) {
        return Fail(err, QString::fromStdString(e.what()));
    }
}

}  // namespace trimsheet
