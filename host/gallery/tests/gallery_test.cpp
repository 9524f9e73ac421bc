// The gallery run on a few gauges of the built simulator tree: the sheets are
// PNG pictures whose cells the sheet lists, four per gauge (three states and the
// start), and a needle's minimum, middle and maximum are different pictures (a
// driver that moved nothing, or a painter that drew no needle, would give equal
// cells).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/artwork/artwork.h"
#include "host/display/tests/offscreen_application.h"
#include "host/fake_platform.h"
#include "host/gallery/gallery.h"
#include "host/host.h"

namespace {

const std::string ROOT = std::string(VK_SIM_DIR) + "/";

struct CellRect {
    QRect rect;
    QString id;
};

std::vector<CellRect> cells_of(const QImage& sheet) {
    std::vector<CellRect> out;
    for (const QString& entry : sheet.text(QStringLiteral("vk-cells")).split(u';', Qt::SkipEmptyParts)) {
        int eq = entry.indexOf(u'=');
        QStringList n = entry.left(eq).split(u',');
        if (n.size() != 4) continue;
        out.push_back({QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()), entry.mid(eq + 1)});
    }
    return out;
}

// Share of the pixels of two equal-sized pictures that differ.
double differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1.0;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    }
    return static_cast<double>(n) / (a.width() * a.height());
}

class Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        vkdisplay::offscreen_application();
        ASSERT_TRUE(dir_.isValid());
        options_.sim_root = ROOT;
        options_.out_dir = dir_.path().toStdString();
    }
    QTemporaryDir dir_;
    vkgallery::Options options_;
};

TEST_F(Gallery, SheetsHoldFourCellsPerGaugeAndNeedlesMove) {
    // a sheet left by a run when the module took more sheets, and a picture of someone else's
    for (const char* name : {"extanim-7.png", "extanim-notes.png"}) {
        QFile f(dir_.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    options_.only = {"mainpanel:FlapsInd", "mainpanel:UPRT_2_12", "extanim"};
    std::vector<vkgallery::Sheet> sheets;
    std::string error;
    ASSERT_TRUE(vkgallery::write_gallery(options_, &sheets, &error)) << error;
    ASSERT_EQ(sheets.size(), 2u);
    std::map<std::string, int> gauges;
    for (const vkgallery::Sheet& s : sheets) {
        gauges[s.module] = s.gauges;
        QImage sheet(QString::fromStdString(s.file));
        ASSERT_FALSE(sheet.isNull()) << s.file;
        EXPECT_EQ(QImage(QString::fromStdString(s.file)).format() != QImage::Format_Invalid, true);
        std::vector<CellRect> cells = cells_of(sheet);
        const int columns = static_cast<int>(std::size(vkgallery::STATES));
        ASSERT_EQ(columns, 4);
        EXPECT_EQ(static_cast<int>(cells.size()), columns * s.gauges) << s.file;
        EXPECT_EQ(s.cells, columns * s.gauges);
        for (const CellRect& c : cells) {
            EXPECT_TRUE(sheet.rect().contains(c.rect)) << c.id.toStdString();
            EXPECT_GE(c.rect.height(), 40) << c.id.toStdString();
        }
        // min, mid, max and the start of each gauge, in that order
        for (std::size_t i = 0; i + 3 < cells.size(); i += 4) {
            EXPECT_TRUE(cells[i].id.endsWith(QStringLiteral(":min"))) << cells[i].id.toStdString();
            EXPECT_TRUE(cells[i + 1].id.endsWith(QStringLiteral(":mid")));
            EXPECT_TRUE(cells[i + 2].id.endsWith(QStringLiteral(":max")));
            EXPECT_TRUE(cells[i + 3].id.endsWith(QStringLiteral(":start")));
        }
    }
    EXPECT_EQ(gauges["mainpanel"], 2);
    EXPECT_GE(gauges["extanim"], 2);
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("extanim-7.png"))));
    EXPECT_TRUE(QFile::exists(dir_.filePath(QStringLiteral("extanim-notes.png"))));

    // the flap indicator's needle: 0, 15 and 30 degrees are three different pictures
    QImage sheet(dir_.filePath(QStringLiteral("mainpanel.png")));
    std::map<QString, QImage> flaps;
    for (const CellRect& c : cells_of(sheet)) {
        if (c.id.startsWith(QStringLiteral("mainpanel:FlapsInd:"))) flaps[c.id.section(u':', 2)] = sheet.copy(c.rect);
    }
    ASSERT_EQ(flaps.size(), 4u);
    EXPECT_GT(differing(flaps["min"], flaps["max"]), 0.005);
    EXPECT_GT(differing(flaps["min"], flaps["mid"]), 0.005);
    EXPECT_GT(differing(flaps["mid"], flaps["max"]), 0.005);
}

TEST_F(Gallery, UnknownModuleOrGaugeIsAnErrorAndWritesNothing) {
    for (const char* only : {"nosuchmodule", "mainpanel:No Such Gauge"}) {
        options_.only = {only};
        std::vector<vkgallery::Sheet> sheets;
        std::string error;
        EXPECT_FALSE(vkgallery::write_gallery(options_, &sheets, &error)) << only;
        EXPECT_NE(error.find(only[0] == 'n' ? "nosuchmodule" : "No Such Gauge"), std::string::npos) << error;
        EXPECT_TRUE(sheets.empty());
    }
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());
}

// A module's pictures are files named by id, so an id names one picture: an
// icon's run of pictures (id .. id + count - 1) must not reach the id of another
// element. Where it does, one of the two shows the other's picture (the gallery
// showed the ARK-11's tenth channel as the radio compass's dial). Elements that
// are the same declaration in several gauges (a breaker's toggle) share theirs.
TEST(PictureIds, EveryIdOfAModuleNamesOnePicture) {
    vkhost::FakePlatform platform;
    vkhost::Host host({ROOT, &platform, ROOT + "gallery_test", false, [](const std::string&) {}, {}});
    int checked = 0;
    for (const char* name : vkartwork::MODULES) {
        std::string error;
        vkhost::Module* m = host.load_module(name, &error);
        ASSERT_NE(m, nullptr) << name << ": " << error;
        // id -> what uses it: "kind base count index"
        std::map<uint32_t, std::set<std::string>> users;
        std::map<uint32_t, std::string> where;
        for (const GAUGEHDR* g : m->gauges) {
            std::vector<const ELEMENT_HEADER*> stack;
            if (g->elements_list != nullptr && *g->elements_list != nullptr) stack.push_back(*g->elements_list);
            for (int guard = 0; !stack.empty() && guard < 100000; ++guard) {
                const ELEMENT_HEADER* e = stack.back();
                stack.pop_back();
                for (std::size_t i = 0; e->next_element != nullptr && e->next_element[i] != nullptr && i < 1024; ++i) {
                    stack.push_back(e->next_element[i]);
                }
                uint32_t count = 1;
                if (e->element_type == ELEMENT_TYPE_ICON) count = reinterpret_cast<const ELEMENT_ICON*>(e)->picture_count;
                if (e->element_type == ELEMENT_TYPE_STRING) continue;  // draws no picture
                for (uint32_t k = 0; k < count && k < 4096; ++k) {
                    char user[64];
                    std::snprintf(user, sizeof user, "kind %u of %04X x%u #%u", e->element_type, e->resource_id, count, k);
                    users[e->resource_id + k].insert(user);
                    where[e->resource_id + k] += std::string(" ") + (g->gauge_name ? g->gauge_name : "?");
                    ++checked;
                }
            }
        }
        for (const auto& [id, who] : users) {
            std::string all;
            for (const std::string& u : who) all += " [" + u + "]";
            EXPECT_EQ(who.size(), 1u) << name << " picture " << std::hex << id << " serves" << all << " in" << where[id];
        }
    }
    EXPECT_GT(checked, 500);
}

}  // namespace
