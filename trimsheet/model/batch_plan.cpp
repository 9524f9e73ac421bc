/*
 * Runs one load plan from the command line. ParseBatchArguments turns the arguments into
 * BatchArguments, refusing anything malformed with BatchInputError; PlanLoad then reads
 * config.cfg, aircraft.cfg, the language and the chosen definition, seats passengers, and applies
 * cargo, fuel and equipment, refusing values out of range in the same way. The resulting
 * PlannedLoad builds a LoadSheet, which FormatSheetText or FormatSheetJson turns into output;
 * DistributeFuel splits a fuel mass over the main tanks first and then the auxiliaries.
 */
#include "trimsheet/model/batch_plan.h"

#include "gauge_core/profile.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"
#include "trimsheet/model/definition.h"
#include "trimsheet/model/program_files.h"
#include "trimsheet/model/seating.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cmath>
#include <limits>

namespace trimsheet {

const char* const kBatchUsage =
    "Usage: trimsheet                                              the window (needs a display)\n"
    "       trimsheet --screenshot FILE | --screenshot-trim-sheet FILE\n"
    "                                                              a picture of the main or trim sheet window\n"
    "       trimsheet --definition NAME --passengers N [options]  one load, no window\n"
    "\n"
    "  --definition NAME        load definition: its title as the window lists it, or its file name in cfg\n"
    "  --passengers N           passengers to seat (0 .. the definition's seats)\n"
    "  --seating random|order   random: as the window's \"Random\" button right after start-up (default);\n"
    "                           order: the first N seats, as \"In order\"\n"
    "  --cargo I=kg,IA=kg,II=kg,III=kg\n"
    "                           cargo per hold (holds not named stay empty)\n"
    "  --fuel kg|percent%       fuel in kg, or in percent of the four tanks; mains first, then auxiliaries\n"
    "  --equipment NAME=on|off  carry or leave an equipment item (repeatable); NAME as the window shows it\n"
    "                           (every item of that name) or Equip_<n> as in load.ini\n"
    "  --write                  write aircraft.cfg and load.ini as the window's button does\n"
    "  --pdf FILE               write the load sheet as PDF\n"
    "  --json                   print the numbers as JSON instead of text\n"
    "  --folder DIR             program folder (default: the folder of the program)\n"
    "  --aircraft FILE          aircraft.cfg to use instead of the one in config.cfg\n"
    "  --help                   this text\n"
    "\n"
    "Exit status: 0 within limits, 1 outside limits, 2 bad input (nothing written).\n";

namespace {

// Every input error leaves through here as a BatchInputError carrying the message.
[[noreturn]] void Bad(const QString& text) { throw BatchInputError(text.toStdString()); }

// A number as people write one on a command line: a decimal point, an
// optional sign and exponent ("2400", "60.5", "1e9"); nothing else.
double NumberArgument(const QString& text, const QString& what) {
    // The C locale keeps the decimal point a dot whatever the system language, and
    // RejectGroupSeparator refuses "2,400"; NaN is refused here, anything else that parses is left
    // to the callers' range checks.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(text.trimmed(), &ok);
    if (!ok || std::isnan(v)) Bad(QStringLiteral("%1: \"%2\" is not a number").arg(what, text));
    return v;
}

// A count of passengers or kilograms: whole, not negative, and small enough
// for the program's 32-bit arithmetic.
int32_t CountArgument(const QString& text, const QString& what, const QString& unit = QString()) {
    // Checked in order negative, too large, fractional: "-1" is negative, "3e9" out of range,
    // "12.5" not whole, while "1e3" is accepted as 1000.
    const double v = NumberArgument(text, what);
    const QString shown = text.trimmed() + unit;
    if (v < 0.0) Bad(QStringLiteral("%1: %2 is negative").arg(what, shown));
    if (v > std::numeric_limits<int32_t>::max()) Bad(QStringLiteral("%1: %2 is out of range").arg(what, shown));
    if (v != std::floor(v)) Bad(QStringLiteral("%1: \"%2\" is not a whole number").arg(what, text));
    return static_cast<int32_t>(v);
}

// Hold names in hold order: position i here is cargo.holds[i] and cargoKg[i].
constexpr const char* kHoldNames[4] = {"I", "IA", "II", "III"};

void ParseCargo(const QString& value, BatchArguments& a) {
    // Empty parts from doubled or trailing commas are skipped and hold names compare without case,
    // so "ia=50" is hold IA.
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) Bad(QStringLiteral("--cargo: \"%1\" is not HOLD=kg").arg(part));
        const QString hold = part.left(eq).trimmed();
        int index = -1;
        for (int i = 0; i < 4; ++i)
            if (hold.compare(QLatin1String(kHoldNames[i]), Qt::CaseInsensitive) == 0) index = i;
        if (index < 0) Bad(QStringLiteral("--cargo: unknown hold \"%1\" (holds are I, IA, II, III)").arg(hold));
        // cargoKg entries are optional, so a hold given twice is caught even when its first value
        // was 0.
        if (a.cargoKg[static_cast<size_t>(index)])
            Bad(QStringLiteral("--cargo: hold %1 is given twice").arg(QLatin1String(kHoldNames[index])));
        a.cargoKg[static_cast<size_t>(index)] =
            CountArgument(part.mid(eq + 1), QStringLiteral("--cargo %1").arg(QLatin1String(kHoldNames[index])));
    }
}

void ParseFuel(QString value, BatchArguments& a) {
    value = value.trimmed();
    // A trailing % asks for a share of the tanks' capacity, kept as a double from 0 to 100;
    // otherwise the value is whole kilograms, bounded against the tanks later in DistributeFuel.
    a.fuel.percent = value.endsWith(QLatin1Char('%'));
    if (a.fuel.percent) {
        value.chop(1);
        const double v = NumberArgument(value, QStringLiteral("--fuel"));
        if (v < 0.0) Bad(QStringLiteral("--fuel: %1% is negative").arg(value));
        if (v > 100.0) Bad(QStringLiteral("--fuel: %1% is out of range (0 to 100 % of the tanks)").arg(value));
        a.fuel.value = v;
    } else {
        a.fuel.value = CountArgument(value, QStringLiteral("--fuel"), QStringLiteral(" kg"));
    }
}

void ParseEquipment(const QString& value, BatchArguments& a) {
    // The last '=' splits, so a name may itself contain '='; no '=' at all or nothing before it is
    // refused. The state ignores case, so "Galley=ON" carries the item.
    const qsizetype eq = value.lastIndexOf(QLatin1Char('='));
    if (eq <= 0) Bad(QStringLiteral("--equipment: \"%1\" is not NAME=on|off").arg(value));
    const QString state = value.mid(eq + 1).trimmed().toLower();
    if (state != QLatin1String("on") && state != QLatin1String("off"))
        Bad(QStringLiteral("--equipment: \"%1\" must end in =on or =off").arg(value));
    a.equipment.emplace_back(value.left(eq).trimmed(), state == QLatin1String("on"));
}

}  // namespace

// Any argument that starts with "--", apart from the two screenshot options, selects batch mode;
// "-h" alone does not.
bool IsBatchCommandLine(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a != QLatin1String("--screenshot") && a != QLatin1String("--screenshot-trim-sheet") &&
            a.startsWith(QLatin1String("--")))
            return true;
    return false;
}

BatchArguments ParseBatchArguments(const QStringList& arguments) {
    BatchArguments a;
    QStringList seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Takes the following argument as this option's value and moves i past it, so a value that
        // starts with "--" is still taken as a value.
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) Bad(QStringLiteral("%1 needs a value").arg(arg));
            return arguments[++i];
        };
        // Every option but --equipment names one thing; given twice, one of
        // the two would be dropped without a word.
        const QString option = arg == QLatin1String("-h") ? QStringLiteral("--help") : arg;
        // Arguments not starting with "--" are not recorded here and end in the unknown-argument
        // branch below.
        if (option != QLatin1String("--equipment") && option.startsWith(QLatin1String("--"))) {
            if (seen.contains(option)) Bad(QStringLiteral("%1 is given twice").arg(option));
            seen << option;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) a.help = true;
        else if (arg == QLatin1String("--definition")) a.definition = value();
        else if (arg == QLatin1String("--passengers")) a.passengers = CountArgument(value(), QStringLiteral("--passengers"));
        else if (arg == QLatin1String("--seating")) {
            const QString v = value();
            if (v == QLatin1String("random")) a.randomSeating = true;
            else if (v == QLatin1String("order")) a.randomSeating = false;
            else Bad(QStringLiteral("--seating: \"%1\" is neither random nor order").arg(v));
        } else if (arg == QLatin1String("--cargo")) ParseCargo(value(), a);
        else if (arg == QLatin1String("--fuel")) ParseFuel(value(), a);
        else if (arg == QLatin1String("--equipment")) ParseEquipment(value(), a);
        else if (arg == QLatin1String("--write")) a.write = true;
        else if (arg == QLatin1String("--pdf")) {
            a.pdf = value();
            if (a.pdf.isEmpty()) Bad(QStringLiteral("--pdf needs a file name"));
        } else if (arg == QLatin1String("--json")) a.json = true;
        else if (arg == QLatin1String("--folder")) a.folder = value();
        else if (arg == QLatin1String("--aircraft")) a.aircraftCfg = value();
        else Bad(QStringLiteral("unknown argument \"%1\" (see --help)").arg(arg));
    }
    // --help needs nothing else. Presence is judged by seen, so "--definition" with an empty value
    // still counts as given.
    if (a.help) return a;
    if (!seen.contains(QStringLiteral("--definition"))) Bad(QStringLiteral("--definition is missing (see --help)"));
    if (!seen.contains(QStringLiteral("--passengers"))) Bad(QStringLiteral("--passengers is missing (see --help)"));
    return a;
}

std::array<int32_t, 4> DistributeFuel(const Fuel& fuel, int32_t kg) {
    std::array<int32_t, 4> out{};
    // Capacity is summed in 64 bits so four large tanks cannot overflow the sum.
    int64_t capacity = 0;
    for (const FuelTank& t : fuel.tanks) capacity += t.maxKg;
    if (kg < 0 || kg > capacity)
        Bad(QStringLiteral("--fuel: %1 kg is out of range: the four tanks hold %2 kg").arg(kg).arg(capacity));
    // One pair (right, left): half each, the odd kilogram right, and what one
    // tank cannot take goes to the other.
    auto fillPair = [&](size_t right, size_t left, int32_t amount) {
        const int32_t capR = fuel.tanks[right].maxKg, capL = fuel.tanks[left].maxKg;
        // A pair never takes more than it holds; what it leaves is returned as the difference
        // between the request and r + l.
        amount = std::min<int32_t>(amount, capR + capL);
        // Example: 1001 kg into right 700, left 400: r = min(700, 501) = 501, l = min(400, 500) =
        // 400, then r = min(700, 601) = 601, so 1001 fits. The second pass of r takes what the
        // left tank refused.
        int32_t r = std::min(capR, amount - amount / 2);
        const int32_t l = std::min(capL, amount - r);
        r = std::min(capR, amount - l);
        out[right] = r;
        out[left] = l;
        return r + l;
    };
    const int32_t mains = fillPair(kRightMain, kLeftMain, kg);
    // What the mains cannot take goes to the auxiliaries; the range check above makes sure it fits
    // there.
    fillPair(kRightAux, kLeftAux, kg - mains);
    return out;
}

void PutFuel(Fuel& fuel, const FuelRequest& request) {
    int64_t capacity = 0;
    for (const FuelTank& t : fuel.tanks) capacity += t.maxKg;
    // A percentage is of the summed capacity and truncated: 50 % of 5001 kg gives 2500 kg.
    const int32_t kg = request.percent ? TruncToInt32(static_cast<double>(capacity) * request.value / 100.0)
                                       : TruncToInt32(request.value);
    const std::array<int32_t, 4> tanks = DistributeFuel(fuel, kg);
    // All four tanks are set, so any earlier tank weights are replaced.
    for (size_t i = 0; i < 4; ++i) fuel.SetWeight(static_cast<int32_t>(i), tanks[i]);
}

LoadSheet PlannedLoad::Sheet() const {
    // The sheet is built from the current compartment on each call.
    return BuildLoadSheet(compartment, aircraft, aircraftTitle, definitionTitle, language);
}

QString PlannedLoad::LoadIniPath() const { return LoadIniFile(programFolder); }

namespace {

// The definition pictures are the window's; the command line only needs the
// numbers.
class NoPictures : public DefinitionSink {
public:
    void PlanPicture(const QString&) override {}
    void RowLoaded(int32_t, Row&) override {}
    void CargoLoaded(const Cargo&) override {}
    void FuelLoaded(const Fuel&) override {}
    void EquipmentLoaded(int32_t, EquipmentItem&, const QString&, const QString&) override {}
};

// Lists definitions as "title" (file) for error messages, the file being the relative path without
// "\cfg\".
QString NamesOf(const std::vector<DefinitionEntry>& list) {
    QStringList names;
    for (const DefinitionEntry& e : list)
        names << QStringLiteral("\"%1\" (%2)").arg(e.title, e.relativePath.mid(5));
    return names.join(QStringLiteral(", "));
}

}  // namespace

PlannedLoad PlanLoad(const BatchArguments& a) {
    PlannedLoad p;
    p.programFolder = a.folder;
    if (!QFileInfo(a.folder).isDir()) Bad(QStringLiteral("--folder: \"%1\" is not a folder").arg(a.folder));
    const std::string config = LocalPath(ConfigCfgFile(a.folder));
    // An --aircraft path wins over config.cfg's aircraft_cfg; either one goes through
    // UserReadFile.
    p.aircraftCfgPath = UserReadFile(a.aircraftCfg.isEmpty() ? FromLocalPath(profile::read(config, "main", "aircraft_cfg"))
                                                             : a.aircraftCfg);
    if (p.aircraftCfgPath.isEmpty())
        Bad(QStringLiteral("no aircraft.cfg: config.cfg in \"%1\" names none; give --aircraft FILE")
                .arg(QDir::toNativeSeparators(a.folder)));
    if (!QFileInfo(p.aircraftCfgPath).isFile())
        Bad(QStringLiteral("%1: \"%2\" does not exist")
                .arg(a.aircraftCfg.isEmpty() ? QStringLiteral("aircraft_cfg of config.cfg") : QStringLiteral("--aircraft"),
                     QDir::toNativeSeparators(p.aircraftCfgPath)));
    p.aircraft = ReadAircraftData(p.aircraftCfgPath);
    p.aircraftTitle = ReadAircraftTitle(p.aircraftCfgPath);
    // The language comes from lng_file in config.cfg and is needed before listing, since
    // definition titles are read with it.
    p.language = LanguageFile(LanguagePath(a.folder, FromLocalPath(profile::read(config, "main", "lng_file"))));

    // The definition: by its title as listed, or by its file name.
    const std::vector<DefinitionEntry> list = ListDefinitions(a.folder, p.language);
    std::vector<DefinitionEntry> byTitle, byFile;
    for (const DefinitionEntry& e : list) {
        const QString file = e.relativePath.mid(5);  // after "\cfg\"
        // An empty title never matches, even against an empty --definition.
        if (e.title.compare(a.definition, Qt::CaseInsensitive) == 0 && !e.title.isEmpty()) byTitle.push_back(e);
        // The file name matches with or without its extension: "plan" and "plan.cfg" both find
        // cfg\plan.cfg, in any case.
        if (file.compare(a.definition, Qt::CaseInsensitive) == 0 ||
            QFileInfo(file).completeBaseName().compare(a.definition, Qt::CaseInsensitive) == 0)
            byFile.push_back(e);
    }
    // Exactly one file-name match is taken over any title matches; in every other case the title
    // matches decide.
    const std::vector<DefinitionEntry>& found = byFile.size() == 1 ? byFile : byTitle;
    if (found.empty())
        Bad(QStringLiteral("--definition: no load definition \"%1\"; there are %2")
                .arg(a.definition, list.empty() ? QStringLiteral("none") : NamesOf(list)));
    if (found.size() > 1)
        Bad(QStringLiteral("--definition: \"%1\" names several definitions, %2; give the file name")
                .arg(a.definition, NamesOf(found)));
    p.definitionTitle = found.front().title;
    p.definitionPath = found.front().relativePath;
    NoPictures none;
    // NoPictures drops the picture callbacks while the definition fills p.compartment.
    LoadDefinition(a.folder, p.definitionPath, p.language, p.aircraftCfgPath, p.compartment, none);
    Compartment& c = p.compartment;

    // Seating exactly as the window's passenger-count buttons after start-up.
    if (a.passengers > c.numberSeat)
        Bad(QStringLiteral("--passengers: %1 is out of range: \"%3\" has %2 seats")
                .arg(a.passengers)
                .arg(c.numberSeat)
                .arg(p.definitionTitle));
    // The declared seat count and the seats the rows really hold are checked separately, each with
    // its own message.
    if (a.passengers > c.DefinedSeats())
        Bad(QStringLiteral("--passengers: \"%1\" declares %2 seats, but its rows hold only %3")
                .arg(p.definitionTitle)
                .arg(c.numberSeat)
                .arg(c.DefinedSeats()));
    // Every seat the seating routine picks is toggled in c itself.
    const SeatToggle toggle = [&c](int32_t r, int32_t s) { c.ToggleSeat(r, s); };
    LcgRandom random;
    p.seated = a.randomSeating ? SeatPassengersRandomly(c, random, a.passengers, toggle)
                               : SeatPassengersInOrder(c, a.passengers, toggle);

    for (size_t i = 0; i < 4; ++i) {
        // Holds not named on the command line keep what the definition loaded.
        if (!a.cargoKg[i]) continue;
        const int32_t kg = *a.cargoKg[i];
        if (i >= c.cargo.holds.size()) {
            // A definition with fewer holds accepts 0 kg for a missing one, so a script may name
            // all four holds.
            if (kg == 0) continue;
            Bad(QStringLiteral("--cargo %1: \"%2\" has no such hold").arg(QLatin1String(kHoldNames[i]), p.definitionTitle));
        }
        // The upper limit is the hold's maxKg; negative values were already refused by
        // CountArgument.
        if (kg > c.cargo.holds[i].maxKg)
            Bad(QStringLiteral("--cargo %1: %2 kg is out of range: the hold takes %3 kg")
                    .arg(QLatin1String(kHoldNames[i]))
                    .arg(kg)
                    .arg(c.cargo.holds[i].maxKg));
        c.cargo.SetWeight(static_cast<int32_t>(i), kg);
    }

    // PutFuel runs even without --fuel, with whatever a.fuel holds then.
    PutFuel(c.fuel, a.fuel);

    // An item by its name (every item of that name) or by its station name
    // in load.ini, "Equip_<n>", which tells apart items of the same name.
    for (const auto& [name, on] : a.equipment) {
        std::vector<EquipmentItem*> matches;
        QStringList names;
        for (size_t j = 0; j < c.equipment.items.size(); ++j) {
            EquipmentItem& item = c.equipment.items[j];
            // Every item is listed, matched or not, for the error message.
            names << QStringLiteral("\"%1\" (Equip_%2)").arg(item.name).arg(j + 1);
            if (item.name.compare(name, Qt::CaseInsensitive) == 0 ||
                QStringLiteral("Equip_%1").arg(j + 1).compare(name, Qt::CaseInsensitive) == 0)
                matches.push_back(&item);
        }
        if (matches.empty())
            Bad(QStringLiteral("--equipment: \"%1\" has no item \"%2\"; its items are %3")
                    .arg(p.definitionTitle, name, names.join(QStringLiteral(", "))));
        // A disabled item is refused only when asked for the state it is not fixed in, so asking a
        // fixed-on item to be on passes. All matches are checked before any is changed, so a
        // refusal leaves every item as it was.
        for (const EquipmentItem* item : matches)
            if (!item->enabled && item->on != on)
                Bad(QStringLiteral("--equipment: \"%1\" is fixed by the definition (always %2)")
                        .arg(item->name, item->on ? QStringLiteral("on") : QStringLiteral("off")));
        for (EquipmentItem* item : matches) item->on = on;
    }
    return p;
}

namespace {

// A number as the load sheet shows it (arms with three decimals, CG with
// two), so that a script reads what a person reads. A CG that cannot be
// known (no usable wing root chord) is null.
QJsonValue Shown(double v, int decimals) {
    // Rounding goes through the printed text, so JSON carries exactly the shown digits: 12.3456
    // with two decimals becomes 12.35. A NaN or infinite value becomes null.
    if (!std::isfinite(v)) return QJsonValue(QJsonValue::Null);
    return QJsonValue(QString::number(v, 'f', decimals).toDouble());
}
constexpr int kArmDecimals = 3, kPercentDecimals = 2;

QJsonObject PointJson(const EnvelopePoint& p) {
    return QJsonObject{{QStringLiteral("kg"), p.kg},
                       {QStringLiteral("cgPercent"), Shown(p.cgPercent, kPercentDecimals)},
                       {QStringLiteral("inside"), p.inside}};
}

const char* KindName(StationKind k) {
    switch (k) {
        case StationKind::Row: return "row";
        case StationKind::Cargo: return "cargo";
        case StationKind::Equipment: return "equipment";
        case StationKind::Tank: return "tank";
    }
    return "";
}

// A non-finite percentage prints as "---" in the text form, where JSON has null.
QString Percent(double v) { return std::isfinite(v) ? QString::number(v, 'f', 2) : QStringLiteral("---"); }

}  // namespace

QString FormatSheetJson(const LoadSheet& s) {
    QJsonArray stations;
    // Each station carries kind, name, kg and both arms rounded to three decimals.
    for (const SheetStation& st : s.stations)
        stations.append(QJsonObject{{QStringLiteral("kind"), QLatin1String(KindName(st.kind))},
                                    {QStringLiteral("name"), st.name},
                                    {QStringLiteral("kg"), st.kg},
                                    {QStringLiteral("armM"), Shown(st.armM, kArmDecimals)},
                                    {QStringLiteral("armFt"), Shown(st.armFt, kArmDecimals)}});
    const Weights& w = s.totals.weights;
    // takeoffKg is the total weight; zeroFuelKg comes from the zero-fuel envelope point, not from
    // the weights.
    const QJsonObject root{
        {QStringLiteral("aircraft"), s.aircraftTitle},
        {QStringLiteral("definition"), s.definitionTitle},
        {QStringLiteral("stations"), stations},
        {QStringLiteral("masses"),
         QJsonObject{{QStringLiteral("emptyKg"), s.aircraft.emptyWeightKg},
                     {QStringLiteral("equipmentKg"), w.equipmentKg},
                     {QStringLiteral("payloadKg"), w.payloadKg},
                     {QStringLiteral("zeroFuelKg"), s.zeroFuel.kg},
                     {QStringLiteral("fuelKg"), w.fuelKg},
                     {QStringLiteral("takeoffKg"), w.total},
                     {QStringLiteral("maxTakeoffKg"), s.aircraft.maxGrossWeightKg}}},
        {QStringLiteral("cg"),
         QJsonObject{{QStringLiteral("emptyPercent"), Shown(s.aircraft.emptyCgPercentMac, kPercentDecimals)},
                     {QStringLiteral("withoutFuelPercent"), Shown(s.totals.cg.withoutFuel, kPercentDecimals)},
                     {QStringLiteral("withFuelPercent"), Shown(s.totals.cg.withFuel, kPercentDecimals)},
                     {QStringLiteral("forwardLimitPercent"), Shown(s.aircraft.forwardLimitPercentMac, kPercentDecimals)},
                     {QStringLiteral("aftLimitPercent"), Shown(s.aircraft.aftLimitPercentMac, kPercentDecimals)}}},
        {QStringLiteral("points"),
         QJsonObject{{QStringLiteral("empty"), PointJson(s.empty)},
                     {QStringLiteral("zeroFuel"), PointJson(s.zeroFuel)},
                     {QStringLiteral("takeoff"), PointJson(s.takeoff)}}},
        {QStringLiteral("takeoffOverLimit"), s.totals.takeoffOverLimit},
        {QStringLiteral("cgOutOfLimit"), s.totals.cgOutOfLimit},
        {QStringLiteral("withinLimits"), s.WithinLimits()}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// One "key: value" line each; station arms in feet use FormatGeneral6 here, not the fixed three
// decimals of the JSON form.
QString FormatSheetText(const LoadSheet& s) {
    QString out;
    auto line = [&out](const QString& key, const QString& value) { out += key + QStringLiteral(": ") + value + QLatin1Char('\n'); };
    line(QStringLiteral("aircraft"), s.aircraftTitle);
    line(QStringLiteral("definition"), s.definitionTitle);
    for (const SheetStation& st : s.stations)
        line(QStringLiteral("station"), QStringLiteral("%1 | %2 | %3 kg | arm %4 m | %5 ft")
                                            .arg(QLatin1String(KindName(st.kind)), st.name)
                                            .arg(st.kg)
                                            .arg(QString::number(st.armM, 'f', 3))
                                            .arg(QString::fromStdString(FormatGeneral6(st.armFt))));
    const Weights& w = s.totals.weights;
    line(QStringLiteral("empty kg"), QString::number(s.aircraft.emptyWeightKg));
    line(QStringLiteral("equipment kg"), QString::number(w.equipmentKg));
    line(QStringLiteral("payload kg"), QString::number(w.payloadKg));
    line(QStringLiteral("zero fuel kg"), QString::number(s.zeroFuel.kg));
    line(QStringLiteral("fuel kg"), QString::number(w.fuelKg));
    line(QStringLiteral("takeoff kg"), QString::number(w.total));
    line(QStringLiteral("max takeoff kg"), QString::number(s.aircraft.maxGrossWeightKg));
    line(QStringLiteral("empty cg %"), Percent(s.aircraft.emptyCgPercentMac));
    line(QStringLiteral("cg without fuel %"), Percent(s.totals.cg.withoutFuel));
    line(QStringLiteral("cg with fuel %"), Percent(s.totals.cg.withFuel));
    line(QStringLiteral("forward limit %"), Percent(s.aircraft.forwardLimitPercentMac));
    line(QStringLiteral("aft limit %"), Percent(s.aircraft.aftLimitPercentMac));
    // The two limit flags and the zero-fuel point are each reported on their own line before the
    // overall result.
    line(QStringLiteral("takeoff mass"), s.totals.takeoffOverLimit ? QStringLiteral("OUT OF LIMIT") : QStringLiteral("ok"));
    line(QStringLiteral("cg with fuel"), s.totals.cgOutOfLimit ? QStringLiteral("OUT OF LIMIT") : QStringLiteral("ok"));
    line(QStringLiteral("zero fuel point"), s.zeroFuel.inside ? QStringLiteral("inside") : QStringLiteral("OUTSIDE"));
    line(QStringLiteral("result"), s.WithinLimits() ? QStringLiteral("within limits") : QStringLiteral("OUTSIDE LIMITS"));
    return out;
}

}  // namespace trimsheet
