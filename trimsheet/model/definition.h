// Load definitions: one file per cabin layout in the folder "cfg" of the
// program folder, read into the load model together with the four fuel tanks
// of the aircraft configuration.
#pragma once

#include "trimsheet/model/language.h"
#include "trimsheet/model/load_model.h"

#include <QString>

#include <vector>

namespace trimsheet {

// Program-folder relative paths are written the Windows way ("\img\plan.bmp").
QString ProgramPath(const QString& programFolder, const QString& relativePath);

struct DefinitionEntry {
    QString title;         // translated
    QString relativePath;  // "\cfg\<file name>"
};

// Every "*.cfg" of the folder cfg (any letter case), by file name. Throws
// CfgError naming the file when a title is empty.
std::vector<DefinitionEntry> ListDefinitions(const QString& programFolder, const LanguageFile& language);

// Receives the parts of a definition as they are read, so that the window can
// build its pictures. A part is handed over complete and before it joins the
// model; when the receiver throws, the part is left out.
class DefinitionSink {
public:
    virtual ~DefinitionSink() = default;
    virtual void PlanPicture(const QString& path) = 0;
    virtual void RowLoaded(int32_t rowIndex, Row& row) = 0;
    virtual void CargoLoaded(const Cargo& cargo) = 0;
    virtual void FuelLoaded(const Fuel& fuel) = 0;
    // Picture items: `offPath` and `onPath` are the two picture files.
    virtual void EquipmentLoaded(int32_t itemIndex, EquipmentItem& item, const QString& offPath,
                                 const QString& onPath) = 0;
};

// Fills `compartment` (cleared first) from the definition at `relativePath`.
// A CfgError stops the load where it occurs: what was read before stays, the
// rest is missing, and nothing is ever half-built.
void LoadDefinition(const QString& programFolder, const QString& relativePath, const LanguageFile& language,
                    const QString& aircraftCfgPath, Compartment& compartment, DefinitionSink& sink);

}  // namespace trimsheet
