#include "rsbnstation/rsbn_dat.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include "rsbnstation/rsbn_constants.h"

namespace {

constexpr int end_of_text = -1;

class TextSource {
public:
    explicit TextSource(std::string_view t) : text(t) {}
    int Get() { return pos < text.size() ? static_cast<unsigned char>(text[pos++]) : end_of_text; }

private:
    std::string_view text;
    std::size_t pos = 0;
};

class FileSource {
public:
    explicit FileSource(std::FILE* f) : file(f) {}
    int Get() {
        int c = std::getc(file);
        return c == EOF ? end_of_text : c;
    }

private:
    std::FILE* file;
};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Adds a digit to a magnitude, staying at the limit once it is reached.
int64_t AddDigit(int64_t magnitude, int c) {
    constexpr int64_t limit = int64_t{1} << 40;  // far beyond any int32, far from overflow
    return magnitude >= limit ? limit : magnitude * 10 + (c - '0');
}

int32_t ToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

template <typename Source>
class BeaconReader {
public:
    BeaconReader(Source& s, RsbnStationTable& t) : in(s), table(t) {}

    int Run() {
        if (!FindSection()) return stored;
        for (;;) {
            if (in.Get() == end_of_text) return stored;  // the key's first character
            if (!SkipPast('=')) return stored;
            int more = ReadEntry();
            if (more == end_of_text) return stored;
        }
    }

private:
    // Finds "[rsbn]": the name between the brackets compared exactly.
    bool FindSection() {
        static constexpr std::string_view wanted = "rsbn";
        for (;;) {
            if (!SkipPast('[')) return false;
            std::size_t matched = 0;
            bool same = true;
            for (;;) {
                int c = in.Get();
                if (c == end_of_text) return false;
                if (c == ']') break;
                if (same && matched < wanted.size() && c == static_cast<unsigned char>(wanted[matched])) {
                    ++matched;
                } else {
                    same = false;
                }
            }
            if (same && matched == wanted.size()) return true;
        }
    }

    bool SkipPast(int wanted) {
        for (;;) {
            int c = in.Get();
            if (c == end_of_text) return false;
            if (c == wanted) return true;
        }
    }

    // A run of digits and minus signs, read as a C decimal integer (an optional
    // leading minus, then digits up to the first character that is none; an empty
    // or digitless run is 0). Returns the character after the run.
    int ReadInteger(int32_t& value) {
        int64_t magnitude = 0;
        bool negative = false;
        bool digits = false;
        bool converting = true;
        int c = in.Get();
        while (IsDigit(c) || c == '-') {
            if (converting) {
                if (c == '-') {
                    if (!digits && !negative) negative = true;
                    else converting = false;
                } else {
                    magnitude = AddDigit(magnitude, c);
                    digits = true;
                }
            }
            c = in.Get();
        }
        value = digits ? ToInt32(negative ? -magnitude : magnitude) : 0;
        return c;
    }

    // The rest of an entry after its "=". Returns end_of_text when the text ended.
    int ReadEntry() {
        int32_t channel = 0, lat_deg = 0, lat_min = 0, lon_deg = 0, lon_min = 0;
        int c = ReadInteger(channel);
        if (c != ',') return c;
        if ((c = ReadInteger(lat_deg)) != '*') return c;
        if ((c = ReadInteger(lat_min)) != ',') return c;
        if ((c = ReadInteger(lon_deg)) != '*') return c;
        if ((c = ReadInteger(lon_min)) != ',') return c;

        int64_t height = 0;
        c = in.Get();
        while (IsDigit(c)) {
            height = AddDigit(height, c);
            c = in.Get();
        }
        while (c != '\n' && c != end_of_text) c = in.Get();  // the name and anything else

        double latitude = (lat_deg + lat_min / 6000.0) * rsbn_deg_to_rad;
        double longitude = (lon_deg + lon_min / 6000.0) * rsbn_deg_to_rad;
        if (table.Add(channel, GeoPoint::FromGeodetic(longitude, latitude, ToInt32(height)))) ++stored;
        return c;
    }

    Source& in;
    RsbnStationTable& table;
    int stored = 0;
};

}  // namespace

int ReadStations(std::string_view text, RsbnStationTable& table) {
    TextSource source(text);
    return BeaconReader<TextSource>(source, table).Run();
}

bool LoadStations(const std::string& folder, RsbnStationTable& table) {
    table.Clear();
    if (folder.empty()) return true;  // no module path: no file to name
    std::string path = folder;
    if (path.back() != '/' && path.back() != '\\') path += '/';
    path += rsbn_beacon_file_name;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return true;
    FileSource source(file);
    BeaconReader<FileSource>(source, table).Run();
    std::fclose(file);
    return true;
}
