// The numbers the artwork engraved, read back against the elements that point
// at them: a needle standing at a label reads that label's value through its own
// table or mapping (the test bed's read-back helpers), a drum shows in its
// window the cell of the value it holds, titles lie where no element covers them.
// Labels travel in the pictures as PNG text (vk-labels, vk-titles).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "host/display/tests/offscreen_application.h"
#include "host/artwork/artwork.h"
#include "host/artwork/faces.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/instrument_readback.h"

namespace {

namespace rb = vkhost::readback;
using vkartwork::face_of;

const std::string ROOT = std::string(VK_SIM_DIR) + "/";

QImage picture(const std::string& module, uint32_t id) {
    return QImage(QString::fromStdString(ROOT + "gauges/" + vkdisplay::picture_name(module, id)));
}

struct Label {
    uint32_t needle = 0;
    double at = 0;  // angle (faces) or pixel along the travel (drums)
    QString text;
};

std::vector<Label> labels_of(const QImage& image) {
    std::vector<Label> out;
    for (const QString& entry : image.text(QStringLiteral("vk-labels")).split(u';', Qt::SkipEmptyParts)) {
        int eq = entry.indexOf(u'=');
        QString where = entry.left(eq);
        Label l;
        l.text = entry.mid(eq + 1);
        int atsign = where.indexOf(u'@');
        if (atsign >= 0) {
            l.needle = where.left(atsign).toUInt(nullptr, 16);
            where = where.mid(atsign + 1);
        }
        l.at = where.toDouble();
        out.push_back(l);
    }
    return out;
}

std::vector<std::pair<QRectF, QString>> titles_of(const QImage& image, const char* key = "vk-titles") {
    std::vector<std::pair<QRectF, QString>> out;
    for (const QString& entry : image.text(QString::fromLatin1(key)).split(u';', Qt::SkipEmptyParts)) {
        int eq = entry.indexOf(u'=');
        QStringList n = entry.left(eq).split(u',');
        if (n.size() == 4) out.push_back({QRectF(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble()), entry.mid(eq + 1)});
    }
    return out;
}

struct Element {
    ELEMENT_HEADER* e;
    bool root;
};

void walk(ELEMENT_HEADER* e, int depth, std::vector<Element>* out) {
    if (e == nullptr || depth > 64) return;
    out->push_back({e, depth == 0});
    for (std::size_t i = 0; e->next_element != nullptr && e->next_element[i] != nullptr && i < 1024; ++i) walk(e->next_element[i], depth + 1, out);
}

struct Gauge {
    std::string module;
    GAUGEHDR* g;
    std::vector<Element> elements;
    const face::Face* face;
};


class FaceLabels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        vkdisplay::offscreen_application();
        platform_ = new vkhost::FakePlatform;
        host_ = new vkhost::Host({ROOT, platform_, ROOT + "face_labels_test", false, [](const std::string&) {}, {}});
        for (const char* name : vkartwork::MODULES) {
            std::string error;
            vkhost::Module* m = host_->load_module(name, &error);
            ASSERT_NE(m, nullptr) << name << ": " << error;
            for (GAUGEHDR* g : m->gauges) {
                Gauge gauge{name, g, {}, face_of(name, g->gauge_name ? g->gauge_name : "")};
                walk(g->elements_list ? *g->elements_list : nullptr, 0, &gauge.elements);
                gauges_.push_back(gauge);
            }
        }
    }
    static inline vkhost::FakePlatform* platform_ = nullptr;
    static inline vkhost::Host* host_ = nullptr;
    static inline std::vector<Gauge> gauges_;
};

double wrapped(double a) {
    a = std::fmod(a, 360.0);
    if (a < -180) a += 360;
    if (a > 180) a -= 360;
    return a;
}

// The value a label prints, for comparing with a reading.
double printed(const face::Dial& d, const QString& text) {
    if (!d.names.empty()) {
        for (std::size_t k = 0; k < d.names.size(); ++k) {
            if (text == QString::fromUtf8(d.names[k])) return d.from + k * d.major;
        }
        return NAN;
    }
    bool ok = false;
    double v = text.toDouble(&ok);
    return ok ? v * d.divisor : NAN;
}

// Every scale of every face: at its first, middle and last number the needle,
// set to the label's angle, reads the label's value through its own mapping.
TEST_F(FaceLabels, EveryNeedleReadsTheNumberUnderIt) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face == nullptr) continue;
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        std::vector<Label> labels = labels_of(face);
        for (const face::Dial& d : g.face->dials) {
            for (uint32_t id : {d.needle, d.second_needle}) {
                if (id == 0) continue;
                ELEMENT_HEADER* needle = nullptr;
                for (const Element& el : g.elements) {
                    if (el.e->element_type == ELEMENT_TYPE_NEEDLE && el.e->resource_id == id) needle = el.e;
                }
                ASSERT_NE(needle, nullptr) << g.g->gauge_name << " " << std::hex << id;
                std::vector<Label> mine;
                for (const Label& l : labels) {
                    if (l.needle == id) mine.push_back(l);
                }
                ASSERT_GE(mine.size(), 2u) << g.g->gauge_name << ": no numbers for needle " << std::hex << id;
                // minimum, middle and maximum of the numbers engraved
                std::sort(mine.begin(), mine.end(), [&](const Label& a, const Label& b) { return printed(d, a.text) < printed(d, b.text); });
                for (const Label& l : {mine.front(), mine[mine.size() / 2], mine.back()}) {
                    ELEMENT_STATE saved = needle->state;
                    needle->state.angle = l.at;
                    needle->state.updates = 1;
                    double shown = d.linear.declared()
                                       ? rb::dial(needle, rb::LinearDial{d.linear.value, d.linear.angle, d.linear.degrees_per_unit})
                                       : rb::dial(needle);
                    needle->state = saved;
                    double expect = printed(d, l.text);
                    // a full-turn dial reads its value modulo one turn
                    double turn = std::fabs(360.0 / d.linear.degrees_per_unit);
                    double off = shown - expect;
                    if (d.linear.declared() && turn <= (d.to - d.from) * 1.2) off = std::remainder(off, turn);
                    EXPECT_NEAR(off, 0, std::max(1e-6, std::fabs(d.major) * 1e-3))
                        << g.g->gauge_name << " needle " << std::hex << id << std::dec << " at " << l.at << " reads " << shown
                        << ", the label says " << l.text.toStdString();
                    ++checked;
                }
                // and the needle at the value of the scale's ends points at a label
                double a = d.linear.declared() ? d.linear.angle_of(d.from) : NAN;
                if (!std::isnan(a)) {
                    bool found = false;
                    for (const Label& l : mine) found = found || std::fabs(wrapped(l.at - a)) < 0.5;
                    EXPECT_TRUE(found) << g.g->gauge_name << ": no number where the needle stands at " << d.from;
                }
            }
        }
    }
    EXPECT_GT(checked, 60);
}

// Needles with a table and no face of their own: each number engraved reads back
// through the table.
TEST_F(FaceLabels, TableScalesReadBackThroughTheirTables) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face != nullptr) continue;
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        for (const Label& l : labels_of(face)) {
            for (const Element& el : g.elements) {
                if (el.e->element_type != ELEMENT_TYPE_NEEDLE || el.e->resource_id != l.needle) continue;
                ELEMENT_STATE saved = el.e->state;
                el.e->state.angle = l.at;
                el.e->state.updates = 1;
                double shown = rb::dial(el.e);
                el.e->state = saved;
                // table points stand on whole pixels: the host reads them to 0.3 degree
                auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(el.e);
                double lo = n->nonlinearity[0].value, hi = lo;
                for (uint32_t i = 0; i < n->nonlinearity_count; ++i) {
                    lo = std::min(lo, n->nonlinearity[i].value);
                    hi = std::max(hi, n->nonlinearity[i].value);
                }
                EXPECT_NEAR(shown, l.text.toDouble(), std::max(0.06, (hi - lo) * 2e-4)) << g.g->gauge_name << " at " << l.at;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// A table scale prints the values of its table as they are: every number is one
// of the table's values, and no value is printed twice (a Mach scale rounded to
// one figure read 0.6 at 0.55 and at 0.6).
TEST_F(FaceLabels, TableScalesPrintTheirValuesUnrounded) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face != nullptr) continue;
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        std::map<uint32_t, std::map<long long, int>> printed_by_needle;  // values in millionths
        for (const Label& l : labels_of(face)) {
            for (const Element& el : g.elements) {
                if (el.e->element_type != ELEMENT_TYPE_NEEDLE || el.e->resource_id != l.needle) continue;
                auto* n = reinterpret_cast<const ELEMENT_NEEDLE*>(el.e);
                if (n->nonlinearity == nullptr) continue;
                bool ok = false;
                double v = l.text.toDouble(&ok);
                bool in_table = false;
                for (uint32_t i = 0; ok && i < n->nonlinearity_count; ++i) {
                    in_table = in_table || std::fabs(n->nonlinearity[i].value - v) <= 1e-9 * std::max(1.0, std::fabs(v));
                }
                EXPECT_TRUE(in_table) << g.g->gauge_name << " prints " << l.text.toStdString() << ", not a value of its table";
                EXPECT_EQ(++printed_by_needle[l.needle][std::llround(v * 1e6)], 1)
                    << g.g->gauge_name << " prints " << l.text.toStdString() << " twice";
                ++checked;
                break;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// The face's cell of a value, as the artwork prints it.
QString cell(const face::Drum& d, double v) {
    char text[32];
    face::cell_text(d, v, text, sizeof text);
    return QString::fromLatin1(text);
}

const face::Drum* drum_in(const face::Face* f, uint32_t id, face::Drum* digits) {
    if (f) {
        for (const face::Drum& d : f->drums) {
            if (d.picture == id) return &d;
        }
    }
    *digits = face::digit_drum(id);
    return digits;
}

// The label centred in a drum's window at a value: where the host puts the
// picture for it (the value's place between the element's minimum and maximum).
QString in_window(const QImage& image, const ELEMENT_MOVING_IMAGE* m, double v, bool* inside) {
    QStringList size = image.text(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY)).split(u',');
    bool vertical = m->max_y != m->min_y && std::fabs(m->max_y - m->min_y) > 1;
    double lo = vertical ? m->min_y : m->min_x, hi = vertical ? m->max_y : m->max_x;
    double window = vertical ? size.value(1).toDouble() : size.value(0).toDouble();
    double length = vertical ? image.height() : image.width();
    double t = (v - lo) / (hi - lo);
    double centre = t * (length - window) + window / 2;
    for (const Label& l : labels_of(image)) {
        if (std::fabs(l.at - centre) < 1.5) {
            *inside = true;
            return l.text;
        }
    }
    *inside = false;
    return {};
}

// Every drum and tape: at the minimum, the middle cell and the maximum of its
// range the window shows the cell of that value.
TEST_F(FaceLabels, EveryDrumShowsItsValueInItsWindow) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        for (const Element& el : g.elements) {
            if (el.e->element_type != ELEMENT_TYPE_MOVING_IMAGE) continue;
            auto* m = reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(el.e);
            QImage image = picture(g.module, el.e->resource_id);
            if (labels_of(image).empty()) continue;  // the attitude indicator's pitch ladder
            face::Drum digits;
            const face::Drum* d = drum_in(g.face, el.e->resource_id, &digits);
            double middle = d->from + std::round((d->to - d->from) / 2 / d->step) * d->step;
            for (double v : {d->from, middle, d->to}) {
                bool inside = false;
                QString shown = in_window(image, m, v, &inside);
                EXPECT_TRUE(inside) << g.g->gauge_name << " drum " << std::hex << el.e->resource_id << std::dec << " at " << v;
                EXPECT_EQ(shown.toStdString(), cell(*d, v).toStdString())
                    << g.g->gauge_name << " drum " << std::hex << el.e->resource_id << std::dec << " at " << v;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

// What the crew reads off the drums named in the fault reports.
TEST_F(FaceLabels, DrumsReadAsTheCrewReadsThem) {
    struct Case {
        const char* gauge;
        uint32_t picture;
        double value;
        const char* shown;
    } cases[] = {
        {"NAV1_Pult", 0x8881, 10, "110"}, {"NAV1_Pult", 0x8882, 50, "50"}, {"NAV2_Pult", 0x88C1, 13, "113"},
        {"NAV2_Pult", 0x88C2, 90, "90"},  {"Two_ADF_1_Pult", 0x8046, 40, "4.0"}, {"Two_ADF_2_Pult", 0x8086, 95, "9.5"},
        {"Two_ADF_1_Pult", 0x8044, 16, "16"}, {"Azimut", 0x8604, 100, "1"},   {"Azimut", 0x8602, 400, "4"},
        {"GIK_Ext", 0x8802, 300, "30"},   {"GIK_Ext", 0x8803, 90, "9"},        {"Dalnomer", 0x85C2, 700, "7"},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const Gauge& g : gauges_) {
            if (std::string(g.g->gauge_name) != c.gauge) continue;
            for (const Element& el : g.elements) {
                if (el.e->element_type != ELEMENT_TYPE_MOVING_IMAGE || el.e->resource_id != c.picture || found) continue;
                found = true;
                bool inside = false;
                QString shown = in_window(picture(g.module, c.picture), reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(el.e), c.value, &inside);
                EXPECT_EQ(shown.toStdString(), c.shown) << c.gauge << " " << std::hex << c.picture;
            }
        }
        EXPECT_TRUE(found) << c.gauge;
    }
}

// A drum's window lies on its face.
TEST_F(FaceLabels, DrumWindowsLieInsideTheirFaces) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        for (const Element& el : g.elements) {
            if (el.e->element_type != ELEMENT_TYPE_MOVING_IMAGE) continue;
            QStringList size = picture(g.module, el.e->resource_id).text(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY)).split(u',');
            ASSERT_EQ(size.size(), 2);
            QRect window(el.e->position.x, el.e->position.y, size[0].toInt(), size[1].toInt());
            EXPECT_TRUE(face.rect().contains(window)) << g.g->gauge_name << " " << std::hex << el.e->resource_id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// Titles and legends printed on a face are not covered by a lamp, switch, drum
// window or text box of the gauge.
TEST_F(FaceLabels, TitlesAreNotCoveredByElements) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        for (const auto& [box, text] : titles_of(face)) {
            QRectF inner = box.adjusted(1, 1, -1, -1);
            ++checked;
            for (const Element& el : g.elements) {
                const ELEMENT_HEADER* e = el.e;
                if (el.root || (e->position.x == 0 && e->position.y == 0)) continue;
                QRectF r;
                if (e->element_type == ELEMENT_TYPE_ICON || e->element_type == ELEMENT_TYPE_STATIC_IMAGE) {
                    r = QRectF(QPointF(e->position.x, e->position.y), QSizeF(picture(g.module, e->resource_id).size()));
                } else if (e->element_type == ELEMENT_TYPE_MOVING_IMAGE) {
                    QStringList s = picture(g.module, e->resource_id).text(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY)).split(u',');
                    if (s.size() == 2) r = QRectF(e->position.x, e->position.y, s[0].toDouble(), s[1].toDouble());
                } else if (e->element_type == ELEMENT_TYPE_STRING) {
                    auto* t = reinterpret_cast<const ELEMENT_STRING*>(e);
                    r = QRectF(e->position.x, e->position.y, t->box.x, t->box.y);
                }
                EXPECT_FALSE(r.isValid() && r.intersects(inner))
                    << g.g->gauge_name << ": \"" << text.toStdString() << "\" under element " << std::hex << e->resource_id;
            }
        }
    }
    EXPECT_GT(checked, 40);
}

// Every gauge with a face of its own draws every scale it declares, and no round
// instrument is left without numbers: the placeholder scale is gone.
TEST_F(FaceLabels, NoRoundInstrumentWithoutNumbers) {
    const char* listed[] = {"UPRT_2_12", "EMI_3RTI_Eng1", "EMI_3RTI_Eng2", "IKM_Ind_12", "RTMS_1", "RTMS_2", "FlapsInd",
                            "NAS_1_Ugol_Karty", "NAS_1_S_koordinat", "NAS_1_V_koordinat", "NAS_1_S_V_koordinat", "NAS_1_LBU",
                            "AdfInd_1", "AdfInd_2", "ITE_2", "EUP_R", "AP_Pult_X"};
    for (const char* name : listed) {
        bool found = false;
        for (const Gauge& g : gauges_) {
            if (std::string(g.g->gauge_name) != name) continue;
            found = true;
            ASSERT_NE(g.face, nullptr) << name;
            std::map<uint32_t, int> numbers;
            for (const Label& l : labels_of(picture(g.module, g.elements.front().e->resource_id))) ++numbers[l.needle];
            for (const face::Dial& d : g.face->dials) EXPECT_GE(numbers[d.needle], 2) << name << " " << std::hex << d.needle;
        }
        EXPECT_TRUE(found) << name;
    }
}

// A picture laid at the corner of a round instrument over its moving parts (the
// attitude indicator's bezel) covers the whole face, and the dial shows through
// it only where the windows of the strips behind it and the sliders' columns
// are: no edge of a strip's window shows (it showed as a rectangle and a step
// in the horizon, under a bezel drawn as a 77-pixel square in the corner).
TEST_F(FaceLabels, BezelsCoverTheFaceAndOpenOnlyOverWindows) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        for (const Element& el : g.elements) {
            const ELEMENT_HEADER* e = el.e;
            if (el.root || e->element_type != ELEMENT_TYPE_STATIC_IMAGE || e->position.x != 0 || e->position.y != 0 ||
                (e->image_flags & IMAGE_OVERLAY_LAYER)) {
                continue;
            }
            QImage bezel = picture(g.module, e->resource_id).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(bezel.size(), face.size()) << g.g->gauge_name << " " << std::hex << e->resource_id;
            std::vector<QRectF> open;
            for (const Element& o : g.elements) {
                QPointF at(o.e->position.x, o.e->position.y);
                QImage pic = picture(g.module, o.e->resource_id);
                if (o.e->element_type == ELEMENT_TYPE_MOVING_IMAGE) open.emplace_back(at, QSizeF(vkdisplay::picture_window(pic)));
                if (o.e->element_type == ELEMENT_TYPE_SLIDER) open.emplace_back(at.x() - 2, 0, pic.width() + 4, face.height());
            }
            int shown = 0;
            for (int y = 0; y < bezel.height(); y += 2) {
                for (int x = 0; x < bezel.width(); x += 2) {
                    if (qAlpha(bezel.pixel(x, y)) != 0) continue;
                    ++shown;
                    bool inside = false;
                    for (const QRectF& r : open) inside = inside || r.adjusted(-1, -1, 1, 1).contains(QPointF(x, y));
                    EXPECT_TRUE(inside) << g.g->gauge_name << ": the face shows through the bezel at " << x << "," << y;
                    if (!inside) return;
                }
            }
            EXPECT_GT(shown, face.width() * face.height() / 40) << g.g->gauge_name << ": the bezel hides the dial";
            ++checked;
        }
    }
    EXPECT_GE(checked, 1);
}

// The numbers and units printed on a face keep clear of each other and of its
// title, and stay on the dial of a round instrument: the radio altimeter printed
// "7090", the engine gauge's small scales ran over its main one, the map-angle
// dial's "27" and "9" stood under the bezel.
TEST_F(FaceLabels, NumbersOfAFaceDoNotTouchEachOtherOrTheTitle) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        QImage face = picture(g.module, g.elements.front().e->resource_id);
        auto numbers = titles_of(face, "vk-label-boxes");
        auto titles = titles_of(face);
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const auto& [box, text] = numbers[i];
            // a box is the text's advance and a pixel each side, rounded outwards to
            // whole pixels: boxes that touch print as one number ("7090")
            EXPECT_TRUE(QRectF(face.rect()).contains(box)) << g.g->gauge_name << ": \"" << text.toStdString() << "\" off the face";
            for (std::size_t k = i + 1; k < numbers.size(); ++k) {
                EXPECT_FALSE(box.intersects(numbers[k].first))
                    << g.g->gauge_name << ": \"" << text.toStdString() << "\" runs into \"" << numbers[k].second.toStdString() << "\"";
            }
            for (const auto& [title, name] : titles) {
                EXPECT_FALSE(box.intersects(title))
                    << g.g->gauge_name << ": \"" << text.toStdString() << "\" over the title \"" << name.toStdString() << "\"";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

// The numbers of a round instrument stand on its black dial, not under its bezel:
// inside the circle the dial's colour fills around the face's centre.
TEST_F(FaceLabels, NumbersOfRoundInstrumentsStayOnTheDial) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face == nullptr || g.face->look != face::Look::Round) continue;
        QImage face = picture(g.module, g.elements.front().e->resource_id).convertToFormat(QImage::Format_ARGB32);
        for (const auto& [box, text] : titles_of(face, "vk-label-boxes")) {
            QRectF inner = box.adjusted(1, 1, -1, -1);
            for (QPointF corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
                QRgb c = face.pixel(std::clamp(static_cast<int>(corner.x()), 0, face.width() - 1),
                                    std::clamp(static_cast<int>(corner.y()), 0, face.height() - 1));
                // the dial is near black; the bezel, its ring and the plate are lighter or green
                bool on_dial = qRed(c) < 0x20 && qGreen(c) < 0x20 && qBlue(c) < 0x20;
                bool on_number = qRed(c) > 0x58;  // a mark or figure crossing the corner
                EXPECT_TRUE(on_dial || on_number) << g.g->gauge_name << ": \"" << text.toStdString() << "\" at " << corner.x() << ","
                                                  << corner.y() << " off the dial";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

// A round face of small dials side by side (three pointers or more turning about
// their own pivots): each pointer and its scale keep to their own dial and do not
// reach over another's pivot (the engine gauge's temperature scale ran across its
// fuel and oil pressure dials).
TEST_F(FaceLabels, SmallDialsSideBySideKeepApart) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face == nullptr || g.face->look != face::Look::Round) continue;  // the clock's hands and small dials nest
        std::vector<const ELEMENT_HEADER*> pointers;
        std::vector<QPointF> pivots;
        for (const Element& el : g.elements) {
            const ELEMENT_HEADER* e = el.e;
            if (e->element_type != ELEMENT_TYPE_NEEDLE || e->ofs.x == e->ofs.y || e->ofs.y <= 0) continue;
            pointers.push_back(e);
            QPointF at(e->position.x, e->position.y);
            if (std::find(pivots.begin(), pivots.end(), at) == pivots.end()) pivots.push_back(at);
        }
        if (pivots.size() < 3) continue;
        for (const ELEMENT_HEADER* e : pointers) {
            QPointF at(e->position.x, e->position.y);
            double nearest = 1e9;
            for (QPointF o : pivots) {
                if (o != at) nearest = std::min(nearest, std::hypot(o.x() - at.x(), o.y() - at.y()));
            }
            double reach = picture(g.module, e->resource_id).width() - e->ofs.x;
            EXPECT_LT(reach, nearest * 0.6) << g.g->gauge_name << " pointer " << std::hex << e->resource_id << std::dec << " reaches "
                                            << reach << " px, the next pivot is " << nearest << " px away";
            ++checked;
        }
    }
    EXPECT_GE(checked, 6);  // the two engine gauges
}

// Every number of a round face's main scale is printed: where they stand close
// together their type is smaller rather than some left out (the turn indicator
// lost its "-3" among -6..6 on a short arc).
TEST_F(FaceLabels, RoundFacesPrintEveryNumberOfTheirScales) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        if (g.face == nullptr || g.face->look != face::Look::Round) continue;
        // main scales: every scale of the face turns about one pivot and is not an inner one
        std::vector<std::pair<int, int>> pivots;
        for (const Element& el : g.elements) {
            if (el.e->element_type != ELEMENT_TYPE_NEEDLE) continue;
            for (const face::Dial& d : g.face->dials) {
                std::pair<int, int> at{el.e->position.x, el.e->position.y};
                if (el.e->resource_id == d.needle && std::find(pivots.begin(), pivots.end(), at) == pivots.end()) pivots.push_back(at);
            }
        }
        if (pivots.size() != 1) continue;
        std::vector<Label> labels = labels_of(picture(g.module, g.elements.front().e->resource_id));
        for (const face::Dial& d : g.face->dials) {
            if (d.radius < 1) continue;
            int majors = static_cast<int>(std::floor((d.to - d.from) / d.major + 1e-6)) + 1;
            int printed_here = 0;
            for (const Label& l : labels) printed_here += l.needle == d.needle ? 1 : 0;
            // a full turn prints its first number where the last would stand
            double turn = d.linear.declared() ? std::fabs(360.0 / d.linear.degrees_per_unit) : 0;
            if (turn > 0 && std::fabs(d.to - d.from + d.major - turn) < 1e-6 * turn) {
                EXPECT_GE(printed_here, majors - 1) << g.g->gauge_name << " " << std::hex << d.needle;
            } else {
                EXPECT_EQ(printed_here, majors) << g.g->gauge_name << " " << std::hex << d.needle;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// No face is titled with its gauge's own name ("OmiLamp", "GIK sogl key",
// "RV WarnKey"): a title is the face's (its crew and Latin names), or the crew's caption.
TEST_F(FaceLabels, NoFaceIsTitledWithItsGaugeName) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        QString name = QString::fromLatin1(g.g->gauge_name).replace(u'_', u' ');
        QString own = g.face && g.face->title ? QString::fromUtf8(g.face->title) : QString();
        QString latin = g.face && g.face->latin ? QString::fromUtf8(g.face->latin) : QString();
        for (const auto& [box, text] : titles_of(picture(g.module, g.elements.front().e->resource_id))) {
            if (text == own || text == latin) continue;  // the face's own words
            EXPECT_NE(text.toStdString(), name.toStdString()) << g.g->gauge_name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}

// A gauge is never blank plate: a lamp of one picture, hidden while off, stands
// on a face that shows its dark lens (the anti-ice lamps showed nothing at all
// while off).
TEST_F(FaceLabels, NoGaugeIsOnlyAHiddenLamp) {
    int checked = 0;
    for (const Gauge& g : gauges_) {
        const ELEMENT_HEADER* root = g.elements.front().e;
        ++checked;
        if (root->element_type != ELEMENT_TYPE_ICON) continue;
        EXPECT_GT(reinterpret_cast<const ELEMENT_ICON*>(root)->picture_count, 1u) << g.g->gauge_name << ": nothing shows while it is off";
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
