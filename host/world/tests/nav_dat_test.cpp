// The navaid file reader against what real files and broken copies hold:
// angles on a 0..360 scale, carriage-return line ends, compressed files cut
// short, folders, binary data, and files that give nothing to load.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "host/world/tests/sample_nav_dat.h"
#include "host/world/nav_dat.h"
#include "world_fixture.h"

namespace worldtest {
namespace {

using vkhost::Navaid;

// A folder of its own for the files of one test.
struct Folder {
    // Each test gets a folder in the temp directory, named after the test and the process id. The
    // folder and everything in it is removed when the Folder goes out of scope.
    std::filesystem::path path;
    explicit Folder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string file = (path / name).string();
        // Binary mode keeps bytes such as CR and zero as given. The temporary stream closes at the
        // end of this statement, so the file is complete when its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
};

std::string gzipped(const std::string& text) {
    // compressBound covers deflate with the zlib wrapper. The 64 extra bytes leave room for the
    // larger gzip header and trailer, so a single Z_FINISH call fits.
    uLongf size = compressBound(static_cast<uLong>(text.size())) + 64;
    std::string out(size, '\0');
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);  // gzip wrapper
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // Z_STREAM_END means all the input went out in this one call; out is then cut to the bytes
    // written.
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Many rows, so that a file cut in half ends in the middle of the compressed data.
std::string many_rows(int count) {
    // Row i sits at latitude 50 + (i mod 300) * 0.01 and longitude 30 + (i div 300) * 0.01, with
    // frequency 200 + i mod 1500 and ident N followed by i. For example, row 301 is at 50.01,
    // 30.01 on 501. Each row differs by its ident, and the text ends with the end row 99.
    std::string text = "I\n810 Version\n";
    for (int i = 0; i < count; ++i) {
        text += "2 " + std::to_string(50 + (i % 300) * 0.01) + " " + std::to_string(30 + i / 300 * 0.01) +
                " 0 " + std::to_string(200 + i % 1500) + " 50 0.0 N" + std::to_string(i) + " NDB " +
                std::to_string(i) + "\n";
    }
    return text + "99\n";
}

TEST(NavDatFile, CompressedFileCutShortOrDamagedIsAnErrorNamingTheFile) {
    Folder folder("vk_navdat_gz");
    // The intact file reads back all 3000 rows with no error; the damaged copies below are cut
    // from it.
    std::string whole = gzipped(many_rows(3000));
    std::string good = folder.write("good.dat.gz", whole);
    vkhost::NavDat d = vkhost::read_nav_dat(good);
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.navaids.size(), 3000u);

    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"half.dat.gz", whole.substr(0, whole.size() / 2), "cut short"},
        {"no_trailer.dat.gz", whole.substr(0, whole.size() - 4), "cut short"},
        {"header_only.dat.gz", whole.substr(0, 12), "cut short"},
        {"bad_crc.dat.gz", whole.substr(0, whole.size() - 8) + std::string(4, '\x55') + whole.substr(whole.size() - 4),
         "cannot be read"},
    };
    // The damaged copies are: the first half; all but the last 4 bytes, which breaks the gzip
    // trailer; only the first 12 bytes; and the trailer's 4 CRC bytes replaced by 0x55, a checksum
    // error rather than a short file.
    for (const Case& c : cases) {
        std::string path = folder.write(c.name, c.bytes);
        vkhost::NavDat cut = vkhost::read_nav_dat(path);
        // The error must name the path followed by ": " and the kind of damage. Nothing of a
        // broken file is loaded, not even the rows before the break.
        EXPECT_NE(cut.error.find(path + ": "), std::string::npos) << c.name << ": " << cut.error;
        EXPECT_NE(cut.error.find(c.says), std::string::npos) << c.name << ": " << cut.error;
        EXPECT_TRUE(cut.navaids.empty()) << c.name << ": nothing of a broken file is loaded";
    }
}

TEST(NavDatFile, FolderAndMissingFileSayWhat) {
    Folder folder("vk_navdat_dir");
    // A folder gets an exact message. A missing file's message carries the system's error text in
    // parentheses.
    vkhost::NavDat dir = vkhost::read_nav_dat(folder.path.string());
    EXPECT_EQ(dir.error, folder.path.string() + ": is a directory, not a navaid file");
    vkhost::NavDat missing = vkhost::read_nav_dat((folder.path / "none.dat").string());
    EXPECT_NE(missing.error.find("none.dat: cannot be read (No such file or directory)"), std::string::npos)
        << missing.error;
}

TEST(NavDatFile, AFileWithoutTheEndRowIsReadWithAWarning) {
    std::string text = SAMPLE_NAV_DAT;
    // Cutting at the first "99\n" drops the end row and all that follows. The six navaids remain
    // and one warning says the end is missing, while the whole sample gives no warning.
    text.resize(text.find("99\n"));
    vkhost::NavDat d = vkhost::parse_nav_dat(text, "cut.dat");
    EXPECT_EQ(d.navaids.size(), 6u);
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0], "cut.dat: no end row \"99\": the file may be cut short");
    EXPECT_TRUE(vkhost::parse_nav_dat(SAMPLE_NAV_DAT, "whole.dat").warnings.empty());
}

// Variation 352.1 becomes -7.9 (352.1 - 360) and 360 becomes 0, while 180 and -7.9 stay. Courses
// of 360.192, -90 and 360.5 become 0.192, 270 and 0.5, and the glide slope row's longer field also
// yields 0.192.
TEST(NavDatFile, AnglesWrittenOnA360ScaleAreBroughtIntoRange) {
    struct Case {
        const char* row;
        double variation, course;
    } cases[] = {
        {"3 55 37 590 11390 130 352.1 V V", -7.9, 0},
        {"3 55 37 590 11390 130 360.0 V V", 0, 0},
        {"3 55 37 590 11390 130 180.0 V V", 180, 0},
        {"3 55 37 590 11390 130 -7.9 V V", -7.9, 0},
        {"4 55 37 590 11050 18 360.192 I A 01 ILS", 0, 0.192},
        {"5 55 37 590 11050 18 -90 I A 01 LOC", 0, 270},
        {"6 55 37 590 11050 10 300360.192 I A 01 GS", 0, 0.192},
        {"7 55 37 590 0 0 360.5 ---- A 01 OM", 0, 0.5},
    };
    // Each row is wrapped in the header and the end row, making a file of one navaid.
    for (const Case& c : cases) {
        std::string text = std::string("I\n810 Version\n") + c.row + "\n99\n";
        vkhost::NavDat d = vkhost::parse_nav_dat(text, "f.dat");
        ASSERT_EQ(d.navaids.size(), 1u) << c.row << ": " << (d.warnings.empty() ? "" : d.warnings[0]);
        EXPECT_NEAR(d.navaids[0].variation, c.variation, 1e-9) << c.row;
        EXPECT_NEAR(d.navaids[0].course, c.course, 1e-9) << c.row;
    }
    // Variation 360.5 and -361 and course 720.5 each give one warning. The valid NDB row beside
    // them keeps a navaid in the file.
    for (const char* row : {"3 55 37 590 11390 130 360.5 V V", "3 55 37 590 11390 130 -361 V V",
                            "4 55 37 590 11050 18 720.5 I A 01 ILS"}) {
        std::string text = std::string("I\n810 Version\n") + row + "\n2 55 37 0 414 50 0.0 ZV ZV\n99\n";
        EXPECT_EQ(vkhost::parse_nav_dat(text, "f.dat").warnings.size(), 1u) << row << " stays out of range";
    }
}

TEST(NavDatFile, CarriageReturnLineEndsAreLineEnds) {
    for (const char* end : {"\r", "\r\n", "\n"}) {
        std::string text = SAMPLE_NAV_DAT;
        // Each LF is replaced by the line end under test, and the search resumes past what was
        // inserted, so the LF of a CR LF is not found again: the step is 2 for CR LF and 1
        // otherwise.
        for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += std::strlen(end)) {
            text.replace(at, 1, end);
        }
        vkhost::NavDat d = vkhost::parse_nav_dat(text, "f.dat");
        // end[1] is the terminating zero for the one-character line ends.
        EXPECT_EQ(d.navaids.size(), 6u) << static_cast<int>(end[0]) << static_cast<int>(end[1]);
        EXPECT_TRUE(d.warnings.empty()) << d.warnings.front();
        EXPECT_EQ(d.error, "");
    }
    // the line numbers of warnings count CR-ended lines
    vkhost::NavDat d = vkhost::parse_nav_dat("I\r810 Version\r2 55 37 0 414 50 0.0 ZV ZV\rbad\r99\r", "cr.dat");
    ASSERT_EQ(d.warnings.size(), 1u);
    EXPECT_EQ(d.warnings[0].rfind("cr.dat:4: ", 0), 0u) << d.warnings[0];
}

TEST(NavDatFile, BinaryInputGivesFewPrintableWarnings) {
    // A fixed seed gives the same 200000 bytes on each run.
    std::mt19937 random(7);
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(random() % 256);
    bytes += "\n\x1B[2J\x1B]0;title\x07 1 2\n";  // escape sequences that would clear the terminal and set its title
    // The checks below hold each warning to 300 characters even with this 5000-character line in
    // the input.
    bytes += std::string(5000, 'x') + "\n";
    vkhost::NavDat d = vkhost::parse_nav_dat(bytes, "bin.dat");
    ASSERT_FALSE(d.warnings.empty());
    // There may be at most MAX_WARNINGS, plus one last line that names the file and tells how many
    // more were not shown.
    EXPECT_LE(d.warnings.size(), vkhost::MAX_WARNINGS + 1);
    EXPECT_NE(d.warnings.back().find("bin.dat: "), std::string::npos);
    EXPECT_NE(d.warnings.back().find(" more warnings not shown"), std::string::npos) << d.warnings.back();
    for (const std::string& w : d.warnings) {
        EXPECT_LE(w.size(), 300u) << w;
        for (char c : w) {
            auto u = static_cast<unsigned char>(c);
            // Whatever the input bytes were, only printable ASCII, 0x20 to 0x7E, may reach a
            // warning.
            ASSERT_TRUE(u >= 0x20 && u < 0x7F) << "byte " << static_cast<int>(u) << " in " << w;
        }
    }
    // one warning shows an escape sequence escaped
    vkhost::NavDat esc = vkhost::parse_nav_dat("I\n810 Version\n\x1B[2J 1 2\n2 55 37 0 414 50 0.0 ZV ZV\n99\n", "e.dat");
    ASSERT_EQ(esc.warnings.size(), 1u);
    EXPECT_EQ(esc.warnings[0], "e.dat:3: expected a row code, not \"\\x1B[2J\"");
}

TEST(NavDatFile, AFileWithoutNavaidsIsAnErrorAndKeepsTheStationsLoadedBefore) {
    Folder folder("vk_navdat_empty");
    std::string good = folder.write("good.dat", SAMPLE_NAV_DAT);
    std::string all_bad = folder.write("bad.dat", "I\n810 Version\nhello world\n99\n");
    // The literal is split after \x7F because E and F are hex digits that a single escape would
    // swallow. The length 10 keeps the embedded zero bytes.
    std::string binary = folder.write("bin.dat", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10) + "\n\x01\x02");
    // The first 2000 bytes of a longer compressed file, so the file is cut short.
    std::string half_gz = folder.write("half.dat.gz", gzipped(many_rows(3000)).substr(0, 2000));
    WorldBed bed;
    // Six stations come from the good file. Each later failing load must report its own path first
    // and leave those six in place.
    bed.command("stations " + good);
    ASSERT_EQ(bed.world.stations().size(), 6u);
    for (const std::string& path : {all_bad, binary, half_gz, folder.path.string()}) {
        std::string error;
        EXPECT_FALSE(bed.world.run_command("stations " + path, bed.state, &error)) << path;
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_EQ(bed.world.stations().size(), 6u) << path << ": the stations loaded before stay";
    }
    std::string error;
    bed.world.run_command("stations " + all_bad, bed.state, &error);
    EXPECT_EQ(error, all_bad + ": no navaids in the file (first problem: " + all_bad +
                         ":3: expected a row code, not \"hello\")");
}

}  // namespace
}  // namespace worldtest
