/*
 * Reads a load definition under the program folder into a Compartment: passenger rows from
 * [point], holds from [cargo], equipment from [eqipment], and fuel tanks from aircraft.cfg.
 * DefinitionFile wraps one file with its detected text encoding and turns every bad value into a
 * CfgError naming the file, section and key. FieldReader and SplitList split the comma lists in
 * which rows and items are stored. LoadDefinition hands each row, the holds, the fuel and each
 * item to the DefinitionSink as it reads them, then puts them in the compartment. ListDefinitions
 * gives the translated title and relative path of every definition in cfg.
 */
#include "trimsheet/model/definition.h"

#include "gauge_core/profile.h"
#include "trimsheet/model/aircraft_cfg.h"
#include "trimsheet/model/cfg_number.h"

#include <QDir>
#include <QFileInfo>

#include <string>
#include <string_view>

namespace trimsheet {

namespace {

std::string Quoted(const QString& s) { return "\"" + s.toStdString() + "\""; }

// One definition file with its text encoding; every error names the file.
class DefinitionFile {
public:
    explicit DefinitionFile(const QString& path)
        : path_(path), local_(LocalPath(path)), encoding_(DetectFileEncoding(path)) {}

    std::string Raw(const char* section, const std::string& key) const {
        return profile::read(local_, section, key);
    }
    int32_t Int(const char* section, const std::string& key) const {
        return profile::get_int(section, key.c_str(), 0, local_.c_str());
    }
    QString Text(std::string_view raw) const { return DecodeText(raw, encoding_); }

    double Number(const char* section, const std::string& key) const {
        try {
            return ParseCfgNumber(Raw(section, key));
        } catch (const CfgError& e) {
            // The CfgError from the number reader is rethrown with the file, section and key in
            // front of its message.
            throw Error(section, key, e.what());
        }
    }

    CfgError Error(const char* section, const std::string& key, const std::string& what) const {
        return CfgError(Quoted(QDir::toNativeSeparators(path_)) + ", [" + section + "] " + key + ": " + what);
    }

private:
    QString path_;
    std::string local_;
    TextEncoding encoding_;
};

// Reads the comma-terminated fields of an equipment item one by one.
class FieldReader {
public:
    // rest_ is a view into value_. Because value_ is declared before rest_, it is built first, and
    // the view starts on the stored copy rather than on the argument.
    FieldReader(const DefinitionFile& file, const char* section, std::string key, std::string value)
        : file_(file), section_(section), key_(std::move(key)), value_(std::move(value)), rest_(value_) {}

    // Every field, the last one included, must end in a comma. The trimmed text before that comma
    // is returned, and the view moves past it.
    std::string_view Next(const char* what) {
        const size_t comma = rest_.find(',');
        if (comma == std::string_view::npos)
            throw file_.Error(section_, key_, std::string("the field \"") + what + "\" is not followed by a comma");
        const std::string_view field = TrimBlanks(rest_.substr(0, comma));
        rest_.remove_prefix(comma + 1);
        return field;
    }
    int32_t NextInt(const char* what) {
        const std::string_view field = Next(what);
        const std::optional<int32_t> v = ParseDecimalInt(field);
        if (!v) throw file_.Error(section_, key_, std::string(what) + " \"" + std::string(field) + "\" is not an integer");
        return *v;
    }
    double NextNumber(const char* what) {
        const std::string_view field = Next(what);
        try {
            return ParseCfgNumber(field);
        } catch (const CfgError& e) {
            throw file_.Error(section_, key_, std::string(what) + ": " + e.what());
        }
    }

private:
    const DefinitionFile& file_;
    const char* section_;
    std::string key_;
    std::string value_;
    std::string_view rest_;
};

// Comma list whose last field may be followed by one more comma.
std::vector<std::string_view> SplitList(std::string_view value) {
    std::vector<std::string_view> fields;
    value = TrimBlanks(value);
    if (value.empty()) return fields;
    size_t start = 0;
    while (true) {
        const size_t comma = value.find(',', start);
        fields.push_back(TrimBlanks(value.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

// Pictures must stay inside the program folder: a definition from elsewhere
// must not make the program read arbitrary files.
bool StaysInside(const QString& relativePath) {
    // Backslashes count as separators too, so a ".." part is caught with either separator. A part
    // such as "a..b" is not rejected.
    const QStringList parts = QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString& p : parts)
        if (p == QLatin1String("..")) return false;
    return true;
}

// A row reads as seats, business flag, x, then one y per seat. For example, "2, 0, 140, 30, 60" is
// two seats at x 140, with y 30 and 60. The row's arm comes from row.<i> in the same section.
void ReadRow(const DefinitionFile& file, int32_t i, Row& row) {
    const std::string key = "point." + std::to_string(i);
    const std::string value = file.Raw("point", key);
    const std::vector<std::string_view> fields = SplitList(value);
    if (fields.size() < 3)
        throw file.Error("point", key, "a row needs seats, business, x and one y per seat, found \"" + value + "\"");
    std::optional<int32_t> values[3];
    for (size_t k = 0; k < 3; ++k) {
        values[k] = ParseDecimalInt(fields[k]);
        if (!values[k]) throw file.Error("point", key, "\"" + std::string(fields[k]) + "\" is not an integer");
    }
    const int32_t seats = *values[0];
    const size_t yCount = fields.size() - 3;
    if (seats < 0 || static_cast<size_t>(seats) != yCount)
        throw file.Error("point", key,
                         "the row has " + std::to_string(seats) + " seats but lists " + std::to_string(yCount) +
                             " seat positions");
    row.seatCount = seats;
    row.business = *values[1] != 0;
    row.seats.resize(yCount);
    for (size_t k = 0; k < yCount; ++k) {
        const std::optional<int32_t> y = ParseDecimalInt(fields[3 + k]);
        if (!y) throw file.Error("point", key, "\"" + std::string(fields[3 + k]) + "\" is not an integer");
        // Every seat of a row shares the row's x; only y differs.
        row.seats[k].x = *values[2];
        row.seats[k].y = *y;
    }
    row.armM = file.Number("point", "row." + std::to_string(i));
}

}  // namespace

// Joins the two parts with exactly one slash. "C:/p/" with "\cfg\a.cfg" gives "C:/p/cfg/a.cfg",
// "C:/p" with "img" gives "C:/p/img", and an empty relative path leaves the folder as it is.
QString ProgramPath(const QString& programFolder, const QString& relativePath) {
    QString rel = relativePath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString folder = programFolder;
    if (folder.endsWith(QLatin1Char('/')) && rel.startsWith(QLatin1Char('/'))) folder.chop(1);
    else if (!folder.endsWith(QLatin1Char('/')) && !rel.startsWith(QLatin1Char('/')) && !rel.isEmpty())
        folder += QLatin1Char('/');
    return folder + rel;
}

std::vector<DefinitionEntry> ListDefinitions(const QString& programFolder, const LanguageFile& language) {
    std::vector<DefinitionEntry> list;
    QDir dir(ProgramPath(programFolder, QStringLiteral("cfg")));
    // Only readable .cfg files are listed, sorted by name. A single file with an empty title
    // aborts the whole listing.
    const QStringList names = dir.entryList({QStringLiteral("*.cfg")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names) {
        const DefinitionFile file(dir.filePath(name));
        const std::string raw = file.Raw("main", "title");
        if (raw.empty()) throw file.Error("main", "title", "the title is empty");
        list.push_back({TranslateText(file.Text(raw), language), QStringLiteral("\\cfg\\") + name});
    }
    return list;
}

void LoadDefinition(const QString& programFolder, const QString& relativePath, const LanguageFile& language,
                    const QString& aircraftCfgPath, Compartment& compartment, DefinitionSink& sink) {
    // The compartment is cleared first. If a later step throws, it keeps whatever was read up to
    // that point.
    compartment.Clear();
    const QString path = ProgramPath(programFolder, relativePath);
    if (!QFileInfo(path).isFile())
        throw CfgError(Quoted(QDir::toNativeSeparators(path)) + ": the load definition does not exist");
    const DefinitionFile file(path);

    const QString plan = file.Text(file.Raw("main", "path_img_file"));
    if (!StaysInside(plan)) throw file.Error("main", "path_img_file", "the picture must lie inside the program folder");
    sink.PlanPicture(ProgramPath(programFolder, plan));

    compartment.numberSeat = file.Int("main", "number_seat");
    const int32_t rowCount = file.Int("point", "max_point");
    // Each row goes to the sink before it is moved into the compartment. rowCount is updated after
    // each push, so it matches rows.size() even if a later row throws.
    for (int32_t i = 0; i < rowCount; ++i) {
        Row row;
        ReadRow(file, i, row);
        sink.RowLoaded(i, row);
        compartment.rows.push_back(std::move(row));
        compartment.rowCount = static_cast<int32_t>(compartment.rows.size());
    }

    const int32_t holdCount = file.Int("cargo", "max_cargo");
    Cargo cargo;
    for (int32_t i = 0; i < holdCount; ++i) {
        CargoHold hold;
        hold.armM = file.Number("cargo", "cargo_length." + std::to_string(i));
        // A negative maximum weight is read as 0.
        hold.maxKg = std::max(0, file.Int("cargo", "cargo_weight." + std::to_string(i)));
        cargo.holds.push_back(hold);
        cargo.count = static_cast<int32_t>(cargo.holds.size());
    }
    sink.CargoLoaded(cargo);
    compartment.cargo = std::move(cargo);

    Fuel fuel;
    // Tanks are read from the aircraft.cfg path given by the caller, not from the definition.
    ReadFuelTanks(aircraftCfgPath, fuel);
    sink.FuelLoaded(fuel);
    compartment.fuel = fuel;

    const int32_t itemCount = file.Int("eqipment", "max_equip");
    for (int32_t i = 0; i < itemCount; ++i) {
        const std::string key = "equip." + std::to_string(i);
        // An item is point index, name, arm, weight, on, enabled (only when the point index is 0)
        // and a reserved field, each followed by a comma. An example is "0, Galley, 12.5, 80, 1,
        // 1, 0,".
        FieldReader fields(file, "eqipment", key, file.Raw("eqipment", key));
        EquipmentItem item;
        item.pointIndex = fields.NextInt("point index");
        if (item.pointIndex < 0) throw file.Error("eqipment", key, "the point index must not be negative");
        const std::string_view name = fields.Next("name");
        if (name.empty()) throw file.Error("eqipment", key, "the name is empty");
        item.name = TranslateText(file.Text(name), language);
        item.armM = fields.NextNumber("arm");
        item.weightKg = fields.NextInt("weight");
        item.on = fields.NextInt("on") != 0;
        if (item.pointIndex == 0) item.enabled = fields.NextInt("enabled") != 0;
        // The reserved field is read only to require it and its comma; its value is not used.
        fields.NextInt("reserved");

        QString offPath, onPath;
        // Items with point index 0 have no picture, and the sink gets empty paths for them.
        if (item.pointIndex > 0) {
            const std::string pointKey = "point." + std::to_string(item.pointIndex);
            // Picture data lives under point.<index> of [eqipment], so items with the same index
            // read the same entry.
            const std::string value = file.Raw("eqipment", pointKey);
            const std::vector<std::string_view> data = SplitList(value);
            if (data.size() != 3 || data[0].empty())
                throw file.Error("eqipment", pointKey, "picture data must be picture, x, y; found \"" + value + "\"");
            item.picture = file.Text(data[0]);
            if (item.picture.contains(QLatin1Char('/')) || item.picture.contains(QLatin1Char('\\')) ||
                item.picture.contains(QLatin1String("..")))
                throw file.Error("eqipment", pointKey, "the picture must be a file name in the folder img");
            const std::optional<int32_t> x = ParseDecimalInt(data[1]);
            const std::optional<int32_t> y = ParseDecimalInt(data[2]);
            if (!x || !y) throw file.Error("eqipment", pointKey, "x and y must be integers");
            item.x = *x;
            item.y = *y;
            // The off picture is "<name>.bmp" and the on picture is "<name>_B.bmp", both in img.
            offPath = ProgramPath(programFolder, QStringLiteral("\\img\\") + item.picture + QStringLiteral(".bmp"));
            onPath = ProgramPath(programFolder, QStringLiteral("\\img\\") + item.picture + QStringLiteral("_B.bmp"));
        }
        sink.EquipmentLoaded(i, item, offPath, onPath);
        compartment.equipment.items.push_back(std::move(item));
        // count tracks items.size() after each push, as it does for rows and holds.
        compartment.equipment.count = static_cast<int32_t>(compartment.equipment.items.size());
    }
}

}  // namespace trimsheet
