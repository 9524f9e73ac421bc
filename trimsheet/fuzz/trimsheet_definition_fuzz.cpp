// Any bytes as a load definition ("cfg\<name>.cfg"), with the sample language and
// a sound aircraft.cfg: the definition loads or stops with a CfgError, and what
// was loaded is whole (every row has its seats, every hold a limit of 0 or more).
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>

#include "tools/fuzz/fuzz_scratch.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/definition.h"

namespace {

const char kAircraftCfg[] =
    "[WEIGHT_AND_BALANCE]\r\nmax_gross_weight = 46298\r\nempty_weight = 29322\r\n"
    "empty_weight_CG_position = 0.295, 0, 0\r\n[fuel]\r\nRightMain = 0.8, 9.5, 3.0, 420.0, 4.0\r\n"
    "RightAux = -1.6, 24.0, 3.4, 430.0, 2.0\r\nLeftAux = -1.6, -24.0, 3.4, 430.0, 2.0\r\n"
    "LeftMain = 0.8, -9.5, 3.0, 420.0, 4.0\r\n";
const char kLanguage[] = "[lng]\r\ntitle=Fuzz\r\n201=Raft\r\n207=Combi\r\n";

// Takes every part; a receiver that keeps nothing.
class Sink : public trimsheet::DefinitionSink {
public:
    void PlanPicture(const QString&) override {}
    void RowLoaded(int32_t, trimsheet::Row&) override {}
    void CargoLoaded(const trimsheet::Cargo&) override {}
    void FuelLoaded(const trimsheet::Fuel&) override {}
    void EquipmentLoaded(int32_t, trimsheet::EquipmentItem&, const QString&, const QString&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const vkfuzz::Scratch scratch("fuzz_definition");
    static const bool prepared = [] {
        vkfuzz::write_bytes(scratch.file("aircraft.cfg"), kAircraftCfg, sizeof kAircraftCfg - 1);
        vkfuzz::write_bytes(scratch.file("lng/Fuzz.lng"), kLanguage, sizeof kLanguage - 1);
        return true;
    }();
    (void)prepared;
    vkfuzz::write_bytes(scratch.file("cfg/fuzz.cfg"), data, size);

    const QString folder = QString::fromStdString(scratch.folder);
    const trimsheet::LanguageFile language(QString::fromStdString(scratch.file("lng/Fuzz.lng")));
    trimsheet::Compartment compartment;
    Sink sink;
    try {
        trimsheet::LoadDefinition(folder, QStringLiteral("\\cfg\\fuzz.cfg"), language,
                                  QString::fromStdString(scratch.file("aircraft.cfg")), compartment, sink);
    } catch (const trimsheet::CfgError&) {
    }
    for (const trimsheet::Row& row : compartment.rows)
        if (row.seatCount < 0 || static_cast<size_t>(row.seatCount) != row.seats.size()) std::abort();
    for (const trimsheet::CargoHold& hold : compartment.cargo.holds)
        if (hold.maxKg < 0) std::abort();
    try {
        (void)trimsheet::ListDefinitions(folder, language);
    } catch (const trimsheet::CfgError&) {
    }
    return 0;
}
