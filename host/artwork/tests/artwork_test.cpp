// The pictures vk_artwork drew into the build's simulator tree, checked against
// the declarations of the modules that ask for them.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <string>
#include <vector>

#include "host/display/tests/offscreen_application.h"
#include "host/artwork/artwork.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"

namespace {

const std::string ROOT = std::string(VK_SIM_DIR) + "/";

struct Placed {
    const ELEMENT_HEADER* element;
    const ELEMENT_HEADER* parent;
};

void walk(const ELEMENT_HEADER* e, const ELEMENT_HEADER* parent, int depth, std::vector<Placed>* out) {
    if (e == nullptr || depth > 64) return;
    out->push_back({e, parent});
    for (std::size_t i = 0; e->next_element != nullptr && e->next_element[i] != nullptr && i < 1024; ++i) {
        walk(e->next_element[i], e, depth + 1, out);
    }
}

class Artwork : public ::testing::Test {
protected:
    void SetUp() override { vkdisplay::offscreen_application(); }

    QImage picture(const std::string& module, uint32_t id) {
        return QImage(QString::fromStdString(ROOT + "gauges/" + vkdisplay::picture_name(module, id)));
    }

    // Every gauge of every module with its elements, pre-order.
    template <typename F>
    void each_gauge(F&& f) {
        vkhost::FakePlatform platform;
        vkhost::Host host({ROOT, &platform, ROOT + "artwork_test", false, [](const std::string&) {}, {}});
        for (const char* name : vkartwork::MODULES) {
            std::string error;
            vkhost::Module* m = host.load_module(name, &error);
            ASSERT_NE(m, nullptr) << name << ": " << error;
            for (const GAUGEHDR* g : m->gauges) {
                std::vector<Placed> elements;
                walk(g->elements_list ? *g->elements_list : nullptr, nullptr, 0, &elements);
                f(std::string(name), g, elements);
            }
        }
    }
};

// Lamps and legends placed side by side must not cover one another: the one
// drawn later would hide the other's edge or legend.
TEST_F(Artwork, IconsOfOneGaugeAtDifferentPlacesDoNotCoverEachOther) {
    int checked = 0;
    each_gauge([&](const std::string& module, const GAUGEHDR* g, const std::vector<Placed>& elements) {
        std::vector<std::pair<QRect, uint32_t>> boxes;
        for (const Placed& p : elements) {
            const ELEMENT_HEADER* e = p.element;
            if (e->element_type != ELEMENT_TYPE_ICON || (e->position.x == 0 && e->position.y == 0)) continue;
            QImage image = picture(module, e->resource_id);
            ASSERT_FALSE(image.isNull()) << module << " " << std::hex << e->resource_id;
            boxes.push_back({QRect(QPoint(e->position.x, e->position.y), image.size()), e->resource_id});
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                if (boxes[i].first.topLeft() == boxes[j].first.topLeft()) continue;  // one place, several states
                ++checked;
                EXPECT_FALSE(boxes[i].first.intersects(boxes[j].first))
                    << g->gauge_name << ": icons " << std::hex << boxes[i].second << " and " << boxes[j].second;
            }
        }
    });
    EXPECT_GT(checked, 10);
}

// A lamp or digit window beside a drum or scale strip leaves the strip's window
// clear (the ARK-11's channel digit stood over the left of its tuning scale). A
// failure flag (one picture, shown while raised) drops into the window on purpose,
// as glass and bezels lie over it.
TEST_F(Artwork, IconsLeaveTheWindowsOfDrumsAndStripsClear) {
    int checked = 0;
    each_gauge([&](const std::string& module, const GAUGEHDR* g, const std::vector<Placed>& elements) {
        std::vector<std::pair<QRect, uint32_t>> windows, icons;
        for (const Placed& p : elements) {
            const ELEMENT_HEADER* e = p.element;
            if (e->element_type == ELEMENT_TYPE_MOVING_IMAGE) {
                QImage strip = picture(module, e->resource_id);
                ASSERT_FALSE(strip.text(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY)).isEmpty())
                    << g->gauge_name << " " << std::hex << e->resource_id;
                windows.push_back({QRect(QPoint(e->position.x, e->position.y), vkdisplay::picture_window(strip)), e->resource_id});
            } else if (e->element_type == ELEMENT_TYPE_ICON && (e->position.x != 0 || e->position.y != 0) &&
                       (e->image_flags & IMAGE_OVERLAY_LAYER) == 0 &&
                       reinterpret_cast<const ELEMENT_ICON*>(e)->picture_count > 1) {
                QImage image = picture(module, e->resource_id);
                ASSERT_FALSE(image.isNull()) << module << " " << std::hex << e->resource_id;
                icons.push_back({QRect(QPoint(e->position.x, e->position.y), image.size()), e->resource_id});
            }
        }
        for (const auto& [window, strip] : windows) {
            for (const auto& [box, icon] : icons) {
                ++checked;
                EXPECT_FALSE(window.intersects(box))
                    << g->gauge_name << ": icon " << std::hex << icon << " over the window of " << strip;
            }
        }
    });
    EXPECT_GT(checked, 10);
}

// Drums read side by side through their windows: one drum's window never
// covers its neighbour's digits.
TEST_F(Artwork, DrumWindowsOfOneGaugeDoNotOverlap) {
    int checked = 0;
    each_gauge([&](const std::string& module, const GAUGEHDR* g, const std::vector<Placed>& elements) {
        std::vector<std::pair<QRect, uint32_t>> windows;
        for (const Placed& p : elements) {
            const ELEMENT_HEADER* e = p.element;
            if (e->element_type != ELEMENT_TYPE_MOVING_IMAGE) continue;
            QImage image = picture(module, e->resource_id);
            QStringList size = image.text(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY)).split(u',');
            ASSERT_EQ(size.size(), 2) << g->gauge_name << " " << std::hex << e->resource_id;
            windows.push_back({QRect(e->position.x, e->position.y, size[0].toInt(), size[1].toInt()), e->resource_id});
        }
        for (std::size_t i = 0; i < windows.size(); ++i) {
            for (std::size_t j = i + 1; j < windows.size(); ++j) {
                if (windows[i].first.topLeft() == windows[j].first.topLeft()) continue;  // one drum, two pictures
                ++checked;
                EXPECT_FALSE(windows[i].first.intersects(windows[j].first))
                    << g->gauge_name << ": drums " << std::hex << windows[i].second << " at " << std::dec
                    << windows[i].first.x() << "," << windows[i].first.y() << " and " << std::hex << windows[j].second
                    << " at " << std::dec << windows[j].first.x() << "," << windows[j].first.y();
            }
        }
    });
    EXPECT_GT(checked, 20);
}

// A glass over the whole instrument lets the dial show through its middle.
TEST_F(Artwork, GlassOverAWholeInstrumentIsSeeThrough) {
    int checked = 0;
    each_gauge([&](const std::string& module, const GAUGEHDR* g, const std::vector<Placed>& elements) {
        QImage face = elements.empty() ? QImage() : picture(module, elements.front().element->resource_id);
        for (const Placed& p : elements) {
            const ELEMENT_HEADER* e = p.element;
            if (p.parent == nullptr || !(e->image_flags & IMAGE_OVERLAY_LAYER) || e->position.x != 0 || e->position.y != 0) continue;
            bool one_picture = e->element_type == ELEMENT_TYPE_STATIC_IMAGE ||
                               (e->element_type == ELEMENT_TYPE_ICON && reinterpret_cast<const ELEMENT_ICON*>(e)->picture_count == 1);
            if (!one_picture) continue;  // switch pictures drawn over their plate
            QImage image = picture(module, e->resource_id);
            if (image.isNull() || image.size() != face.size()) continue;
            ++checked;
            // marks it carries (an index, an aircraft symbol) may cover a little of it
            int opaque = 0;
            for (int y = 0; y < image.height(); y += 2) {
                for (int x = 0; x < image.width(); x += 2) opaque += image.pixelColor(x, y).alpha() > 128 ? 1 : 0;
            }
            double share = 4.0 * opaque / (image.width() * image.height());
            EXPECT_LT(share, 0.1) << g->gauge_name << ": " << std::hex << e->resource_id;
        }
    });
    EXPECT_GT(checked, 10);
}

// A turning heading card is centred on the pivot it turns about, or it would
// wobble under its index.
TEST_F(Artwork, HeadingCardsAreCentredOnTheirPivot) {
    int checked = 0;
    each_gauge([&](const std::string& module, const GAUGEHDR* g, const std::vector<Placed>& elements) {
        std::string name = g->gauge_name ? g->gauge_name : "";
        if (name != "GPK52_IND" && name != "IKU_1" && name != "RSBN_KPPM") return;
        for (const Placed& p : elements) {
            const ELEMENT_HEADER* e = p.element;
            if (e->element_type != ELEMENT_TYPE_SPRITE) continue;
            ++checked;
            QImage image = picture(module, e->resource_id);
            EXPECT_EQ(image.size(), QSize(2 * e->ofs.x, 2 * e->ofs.y)) << name;
            // opaque across the middle row out to the rim on both sides, the same both ways
            int y = e->ofs.y;
            EXPECT_GT(image.pixelColor(3, y).alpha(), 200) << name;
            EXPECT_GT(image.pixelColor(image.width() - 4, y).alpha(), 200) << name;
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << name;
        }
    });
    EXPECT_EQ(checked, 3);
}

}  // namespace
