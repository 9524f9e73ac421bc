// The pictures of every gauge, drawn from the declarations. One look throughout:
// blue-green panels, black dials with white markings, amber and green lamps.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/artwork/artwork.h"
#include "host/artwork/faces.h"
#include "host/display/fonts.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"

namespace vkartwork {

namespace {

using vkdisplay::mono_font;
using vkdisplay::sans_font;

constexpr double PI = 3.14159265358979323846;
constexpr double PIXELS_PER_MM = 2.0;  // a gauge's default pixel space
constexpr int MAX_SIDE = 2048;
constexpr std::size_t MAX_CHILDREN = 1024;

const QColor PANEL(0x3F, 0x6E, 0x6A);
const QColor PANEL_DARK(0x2C, 0x52, 0x4F);
const QColor DIAL(0x16, 0x17, 0x18);
const QColor MARK(0xF2, 0xF0, 0xE6);
const QColor BEZEL(0x26, 0x2A, 0x2B);
const QColor AMBER(0xFF, 0xB0, 0x20);
const QColor GREEN(0x40, 0xE0, 0x60);
const QColor RED(0xF0, 0x38, 0x30);


const face::Drum* drum_of(const face::Face* f, uint32_t picture) {
    if (f == nullptr) return nullptr;
    for (const face::Drum& d : f->drums) {
        if (d.picture == picture) return &d;
    }
    return nullptr;
}

// What a picture says about itself for the tests and the gallery, as PNG text:
// vk-labels: the numbers engraved, "needle id@angle=text" on faces (host degrees
// about the needle's pivot), "pixel=text" on drums and tapes (the centre of the
// cell along the travel); vk-titles: "x,y,w,h=text" of every title and legend.
struct Notes {
    QStringList labels, titles;
    void label(uint32_t needle, double angle, const QString& text) {
        labels << QString::asprintf("%x@%.2f=", needle, angle) + text;
    }
    void cell(double at, const QString& text) { labels << QString::asprintf("%.2f=", at) + text; }
    // where a number of a scale is printed (vk-label-boxes, as vk-titles)
    void box(const QRectF& r, const QString& text) { boxes << rect_text(r) + text; }
    QStringList boxes;
    static QString rect_text(const QRectF& r) {
        return QString::asprintf("%d,%d,%d,%d=", int(std::floor(r.x())), int(std::floor(r.y())), int(std::ceil(r.width())),
                                 int(std::ceil(r.height())));
    }
    void title(const QRectF& r, const QString& text) { titles << rect_text(r) + text; }
    void store(QImage& image) const {
        if (!labels.isEmpty()) image.setText(QStringLiteral("vk-labels"), labels.join(u';'));
        if (!boxes.isEmpty()) image.setText(QStringLiteral("vk-label-boxes"), boxes.join(u';'));
        if (!titles.isEmpty()) image.setText(QStringLiteral("vk-titles"), titles.join(u';'));
    }
};

// Problems found while drawing (a gauge without a face, a drum without cells):
// said once each, and the run fails.
std::vector<std::string>& problems() {
    static std::vector<std::string> list;
    return list;
}
void problem(const std::string& text) {
    for (const std::string& p : problems()) {
        if (p == text) return;
    }
    problems().push_back(text);
}

// Captions of the instruments the crew reads, by gauge name.
struct Caption {
    const char* gauge;
    const char* text;
};
constexpr Caption CAPTIONS[] = {
    {"ATT_AGD_1", "AGD-1"},      {"GPK52_IND", "GPK-52"},     {"GPK52_PULT", "GPK-52"},
    {"IKU_1", "IKU-1"},          {"Two_ADF_IND", "ARK"},      {"RV_UM", "RV-UM"},
    {"MACH_Indicator", "M"},     {"AUASP_Vk42", "AUASP"},     {"ITE_2", "ITE-2"},
    {"UPRT_2_12", "UPRT-2"},     {"ITG_1_Eng1", "ITG-1  1"},  {"ITG_1_Eng2", "ITG-1  2"},
    {"EMI_3RTI_Eng1", "EMI-3RTI 1"}, {"EMI_3RTI_Eng2", "EMI-3RTI 2"}, {"IKM_Ind_12", "IKM"},
    {"RTMS_1", "RTMS 1"},        {"RTMS_2", "RTMS 2"},        {"FuelInd_L", "FUEL L"},
    {"FuelInd_P", "FUEL R"},     {"EUP_R", "EUP"},            {"FlapsInd", "FLAPS"},
    {"AmbTemp", "t NV"},         {"RSBN_KPPM", "KPPM"},       {"RSBN_PPDA", "PPDA"},
    {"RSBN_PPDA_P", "PPDA"},     {"RSBN_Pult", "RSBN"},       {"RSBN_Pult_1", "RSBN"},
    {"RSBN_Pult_SRP", "RSBN SRP"}, {"Dalnomer", "D km"},      {"Azimut", "AZ"},
    {"NAS_1_skor_snos", "NAS-1  W  US"}, {"NAS_1_Ugol_Karty", "NAS-1 UK"},
    {"NAS_1_S_koordinat", "NAS-1 S"}, {"NAS_1_V_koordinat", "NAS-1 Z"}, {"NAS_1_LBU", "NAS-1 LBU"},
    {"NAS_1_S_V_koordinat", "NAS-1 S Z"}, {"USH", "USH"},     {"GIK_Ext", "GIK"},
    {"KURS_MP_Pult", "KURS-MP"}, {"KURS_MP_OBI_1", "KURS 1"}, {"KURS_MP_OBI_2", "KURS 2"},
    {"NAV1_Pult", "NAV 1"},      {"NAV2_Pult", "NAV 2"},      {"Transponder", "SO"},
    {"AP_Pult_X", "AP"},         {"COM_Radio", "VHF"},        {"SPU_Pult", "SPU"},
    {"DME", "DME"},              {"GearInd", "GEAR"},         {"Tablo_1", ""},
    {"Two_ADF_1_Pult", "ARK 1"}, {"Two_ADF_2_Pult", "ARK 2"}, {"KPPM_Key", "KPPM"},
    {"KPPM_Key_mini", "KPPM"},   {"TrimInd", ""},             {"Auto_Navigator", "ROUTE"},
    {"rpmind", "RPM %"},
    {"KUS_Ind", "km/h"},         {"VD_10", "VD-10  m"},       {"VAR_30", "VAR-30  m/s"},
    {"ACHS_1", ""},
};

// Round instruments of the panels (their faces are dials even before their
// needles are declared), and the counters read through windows.
constexpr const char* ROUND_GAUGES[] = {
    "RV_UM", "MACH_Indicator", "ITE_2", "UPRT_2_12", "AUASP_Vk42", "ITG_1_Eng1", "ITG_1_Eng2", "EUP_R",
    "RTMS_1", "RTMS_2", "Two_ADF_IND", "IKU_1", "RSBN_PPDA", "RSBN_PPDA_P", "RSBN_KPPM", "GPK52_IND", "USH",
    "FuelInd_L", "FuelInd_P", "IKM_Ind_12", "FlapsInd", "AmbTemp", "ATT_AGD_1", "EMI_3RTI_Eng1",
    "EMI_3RTI_Eng2", "rpmind"};
constexpr const char* COUNTER_GAUGES[] = {"Dalnomer", "Azimut", "DME", "NAS_1_skor_snos", "NAS_1_Ugol_Karty",
                                          "NAS_1_S_koordinat", "NAS_1_V_koordinat", "NAS_1_S_V_koordinat",
                                          "NAS_1_LBU", "GIK_Ext"};

template <std::size_t N>
bool listed(const char* const (&list)[N], const std::string& gauge) {
    for (const char* g : list) {
        if (gauge == g) return true;
    }
    return false;
}

// Gauges whose needles read a heading card (0 at the top, clockwise).
constexpr const char* COMPASS_GAUGES[] = {"GPK52_IND", "IKU_1", "USH", "Two_ADF_IND", "RSBN_KPPM", "RSBN_PPDA", "KI_13"};

// Icons that carry words: legend plates, warning flags and lamps with a legend,
// by the image id the gauge declares for them.
struct Legend {
    enum Kind { Plate, Flag, Lamp } kind;
    const char* gauge;
    uint32_t id;
    const char* text;  // UTF-8
};
constexpr Legend LEGENDS[] = {
    // the IKU's source legends beside its knobs: pointer 1 RSBN, ARK 1, KURS-MP 1; pointer 2 ARK 2, KURS-MP 2
    {Legend::Plate, "IKU_1", 0x8145, "RSBN"},     {Legend::Plate, "IKU_1", 0x8146, "ARK 1"},
    {Legend::Plate, "IKU_1", 0x8147, "ARK 2"},    {Legend::Plate, "IKU_1", 0x8148, "KURS 1"},
    {Legend::Plate, "IKU_1", 0x8149, "KURS 2"},
    // the command instrument's glide and course flags
    {Legend::Flag, "RSBN_KPPM", 0x8482, "\xD0\x93"}, {Legend::Flag, "RSBN_KPPM", 0x8483, "\xD0\x9A"},
    // the selector's receiver lamps: course and glide of receivers 1 and 2
    {Legend::Lamp, "KPPM_Key", 0x84C3, "\xD0\x9A 1"},      {Legend::Lamp, "KPPM_Key", 0x84C4, "\xD0\x93 1"},
    {Legend::Lamp, "KPPM_Key", 0x84C5, "\xD0\x9A 2"},      {Legend::Lamp, "KPPM_Key", 0x84C6, "\xD0\x93 2"},
    {Legend::Lamp, "KPPM_Key_mini", 0x8503, "\xD0\x9A 1"}, {Legend::Lamp, "KPPM_Key_mini", 0x8504, "\xD0\x93 1"},
    {Legend::Lamp, "KPPM_Key_mini", 0x8505, "\xD0\x9A 2"}, {Legend::Lamp, "KPPM_Key_mini", 0x8506, "\xD0\x93 2"},
};

const Legend* legend_of(const std::string& gauge, uint32_t id) {
    for (const Legend& l : LEGENDS) {
        if (gauge == l.gauge && id == l.id) return &l;
    }
    return nullptr;
}

std::string caption_of(const std::string& gauge) {
    for (const Caption& c : CAPTIONS) {
        if (gauge == c.gauge) return c.text;
    }
    std::string text = gauge;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

bool captioned(const std::string& gauge) {
    for (const Caption& c : CAPTIONS) {
        if (gauge == c.gauge) return true;
    }
    return false;
}

bool compass_gauge(const std::string& gauge) {
    for (const char* g : COMPASS_GAUGES) {
        if (gauge.find(g) != std::string::npos) return true;
    }
    return false;
}

// A table's value as engraved: with the figures after the point it has (up to
// two), so 0.55 and 0.6 on one scale stay two numbers.
std::string number_label(double v) {
    char text[32];
    int decimals = 0;
    for (double scaled = v; decimals < 2 && std::fabs(scaled - std::round(scaled)) >= 1e-6; ++decimals) scaled *= 10;
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// ---------------------------------------------------------------- what a gauge asks for

struct Job {
    enum Kind { Face, Plate, Glass, Needle, Icon, Slider, Moving, Sprite } kind;
    const ELEMENT_HEADER* element;
    int image = 0;  // icon: which of its images
    QSize size;
    QSize window;   // moving images
};

struct GaugeInfo {
    std::string module, name;
    const GAUGEHDR* gauge = nullptr;
    const face::Face* data = nullptr;  // the face written beside the gauge, or null
    QSize face;
    QPointF centre;          // of the dial: its card's pivot, else the middle of the face
    double card_radius = 0;  // of the turning heading card, 0 without one
    std::vector<const ELEMENT_HEADER*> elements;  // pre-order
    std::map<const ELEMENT_HEADER*, const ELEMENT_HEADER*> parent;
    QSize face_size_limit() const { return face; }
};

template <typename F>
void walk(const ELEMENT_HEADER* e, const ELEMENT_HEADER* parent, int depth, F&& f) {
    if (e == nullptr || depth > 64) return;
    f(e, parent);
    if (e->next_element == nullptr) return;
    for (std::size_t i = 0; i < MAX_CHILDREN && e->next_element[i] != nullptr; ++i) walk(e->next_element[i], e, depth + 1, f);
}

const ELEMENT_NEEDLE* as_needle(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_NEEDLE*>(e); }
const ELEMENT_ICON* as_icon(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_ICON*>(e); }
const ELEMENT_MOVING_IMAGE* as_moving(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_MOVING_IMAGE*>(e); }
const ELEMENT_STRING* as_string(const ELEMENT_HEADER* e) { return reinterpret_cast<const ELEMENT_STRING*>(e); }

// Which way a moving image travels: a tape whose other axis spans no more than
// one unit is held there (a value of 0 or 1), not moved along it.
bool travels_vertically(const ELEMENT_MOVING_IMAGE* m) {
    double across = std::fabs(m->max_x - m->min_x), down = std::fabs(m->max_y - m->min_y);
    return down > 0 && !(across > 1 && down <= 1);
}
bool travels_horizontally(const ELEMENT_MOVING_IMAGE* m) {
    double across = std::fabs(m->max_x - m->min_x), down = std::fabs(m->max_y - m->min_y);
    return across > 0 && !(down > 1 && across <= 1);
}

// A drum or tape window: a digit cell for digit drums, a wide strip for tapes.
QSize moving_window(const ELEMENT_MOVING_IMAGE* m, QSize face) {
    bool vertical = travels_vertically(m);
    bool horizontal = travels_horizontally(m);
    if (vertical && !horizontal) {
        double span = std::fabs(m->max_y - m->min_y);
        if (span >= 60 && span <= 200 && m->min_y < 0) return {std::max(16, face.width() / 2), std::max(24, face.height() / 2)};
        return {std::max(12, face.width() / 12), std::max(18, face.width() / 8)};
    }
    if (horizontal && !vertical) return {std::max(40, face.width() * 3 / 5), std::max(16, face.width() / 8)};
    return {std::max(16, face.width() / 4), std::max(16, face.width() / 4)};
}

// A mouse child area holding the point, for the size of an icon placed there.
QRect mouse_box_at(const GAUGEHDR* g, QPoint p) {
    if (g->mouse_rect == nullptr) return {};
    for (std::size_t i = 0; i < 512 && g->mouse_rect[i].rect_flags != MOUSE_RECT_EOL; ++i) {
        const MOUSERECT& r = g->mouse_rect[i];
        if (r.rect_flags != MOUSE_RECT_CHILD) continue;
        QRect box(r.relative_box.x, r.relative_box.y, r.relative_box.w, r.relative_box.h);
        if (box.contains(p) && box.width() > 2 && box.height() > 2) return box;
    }
    return {};
}

// A needle whose pivot is the middle of its picture is a knob turning in place.
bool knob_needle(const ELEMENT_HEADER* e) { return e->ofs.x > 0 && e->ofs.x == e->ofs.y && e->ofs.x <= 40; }

// A large picture turning about its middle without a scale is the symbol the
// dial is built around (the attitude indicator's aircraft): the dial centres on it.
bool symbol_needle(const ELEMENT_HEADER* e) {
    return e->element_type == ELEMENT_TYPE_NEEDLE && e->ofs.x > 40 && e->ofs.x == e->ofs.y &&
           reinterpret_cast<const ELEMENT_NEEDLE*>(e)->nonlinearity == nullptr;
}

// The pivots of the pointers a round instrument carries (knobs and turning
// symbols aside), each once. Three or more: an instrument of small dials side by
// side (the engine gauge's fuel pressure, oil pressure and oil temperature).
std::vector<QPointF> pointer_pivots(const std::vector<const ELEMENT_HEADER*>& elements) {
    std::vector<QPointF> out;
    for (const ELEMENT_HEADER* e : elements) {
        if (e->element_type != ELEMENT_TYPE_NEEDLE || knob_needle(e) || symbol_needle(e) || e->ofs.y <= 0) continue;
        QPointF at(e->position.x, e->position.y);
        if (std::find(out.begin(), out.end(), at) == out.end()) out.push_back(at);
    }
    return out;
}
constexpr std::size_t SMALL_DIALS = 3;

// How far a pointer of an instrument of small dials reaches: halfway to the
// nearest other pivot, so the scales keep apart.
double small_dial_reach(const std::vector<QPointF>& pivots, QPointF at) {
    double nearest = 1e9;
    for (QPointF o : pivots) {
        if (o != at) nearest = std::min(nearest, std::hypot(o.x() - at.x(), o.y() - at.y()));
    }
    return std::max(16.0, nearest / 2 - 3);
}

GaugeInfo study(const std::string& module, const GAUGEHDR* g) {
    GaugeInfo info;
    info.module = module;
    info.name = g->gauge_name ? g->gauge_name : "";
    info.gauge = g;
    info.data = face_of(module, info.name);
    const ELEMENT_HEADER* root = g->elements_list ? *g->elements_list : nullptr;
    walk(root, nullptr, 0, [&](const ELEMENT_HEADER* e, const ELEMENT_HEADER* parent) {
        info.elements.push_back(e);
        info.parent[e] = parent;
    });
    // the face holds everything the gauge declares at its pixels
    const int nominal_w = std::max(8, static_cast<int>(g->size_x_mm * PIXELS_PER_MM));
    const int nominal_h = g->size_y_mm ? static_cast<int>(g->size_y_mm * PIXELS_PER_MM) : nominal_w;
    int cw = 0, ch = 0;  // what the declarations reach
    // round instruments keep their dial about the middle of their face
    const bool round = info.data ? info.data->look == face::Look::Round
                                 : listed(ROUND_GAUGES, info.name) || compass_gauge(info.name);
    auto reach = [&](int x, int y) {
        cw = std::max(cw, x);
        ch = std::max(ch, y);
    };
    for (const ELEMENT_HEADER* e : info.elements) {
        if (e == root) continue;
        switch (e->element_type) {
            case ELEMENT_TYPE_NEEDLE: {
                // a needle turns about the middle of its dial, a knob about its own
                if (knob_needle(e)) {
                    reach(e->position.x + e->ofs.x, e->position.y + e->ofs.y);
                    break;
                }
                if (round || (e->position.x <= nominal_w * 0.65 && e->position.y <= nominal_h * 0.65)) {
                    reach(2 * e->position.x, 2 * e->position.y);
                } else {
                    // a pointer of a small dial off the middle of a panel
                    int len = std::max(e->ofs.x, e->ofs.y) + 8;
                    reach(e->position.x + len, e->position.y + len);
                }
                const ELEMENT_NEEDLE* n = as_needle(e);
                for (uint32_t i = 0; n->nonlinearity && i < n->nonlinearity_count && i < 1024; ++i) {
                    reach(n->nonlinearity[i].pt.x + 8, n->nonlinearity[i].pt.y + 8);
                }
                break;
            }
            case ELEMENT_TYPE_STRING: reach(e->position.x + as_string(e)->box.x, e->position.y + as_string(e)->box.y); break;
            case ELEMENT_TYPE_SPRITE: {
                // a card turns about the middle of the dial it fills
                if (e->ofs.x == e->ofs.y && e->ofs.x >= 32 && e->ofs.x > info.card_radius) {
                    info.card_radius = e->ofs.x;
                    info.centre = QPointF(e->position.x, e->position.y);
                }
                break;
            }
            case ELEMENT_TYPE_MOVING_IMAGE: {
                // the whole window of a drum or tape lies on the face
                QSize window = moving_window(as_moving(e), QSize(nominal_w, nominal_h));
                reach(e->position.x + window.width(), e->position.y + window.height());
                break;
            }
            default: reach(e->position.x + 8, e->position.y + 8); break;
        }
    }
    if (g->mouse_rect) {
        for (std::size_t i = 0; i < 512 && g->mouse_rect[i].rect_flags != MOUSE_RECT_EOL; ++i) {
            const PIXBOX& b = g->mouse_rect[i].relative_box;
            reach(b.x + b.w, b.y + b.h);
        }
    }
    // a panel laid out at fewer pixels per millimetre, or lower than it is wide:
    // its face is what its declarations use
    int w = std::max(nominal_w, cw), h = std::max(nominal_h, ch);
    if (!round && cw >= 40 && cw < nominal_w * 0.6) w = cw + std::max(6, cw / 30);
    if (!round && ch >= 12 && ch < nominal_h * 0.6) h = ch + std::max(6, ch / 30);
    info.face = QSize(std::min(w, MAX_SIDE), std::min(h, MAX_SIDE));
    if (info.card_radius <= 0 || !QRectF(QPointF(8, 8), QSizeF(info.face) - QSizeF(16, 16)).contains(info.centre)) {
        info.centre = QPointF(info.face.width() / 2.0, info.face.height() / 2.0);
    }
    std::vector<QPointF> pivots = pointer_pivots(info.elements);
    if (round && info.card_radius <= 0 && pivots.size() >= SMALL_DIALS) {
        // small dials side by side: the dial centres among their pivots and holds their scales
        QPointF mid;
        for (QPointF at : pivots) mid += at / static_cast<double>(pivots.size());
        double furthest = 0;
        for (QPointF at : pivots) furthest = std::max(furthest, std::hypot(at.x() - mid.x(), at.y() - mid.y()) + small_dial_reach(pivots, at));
        double side = furthest / 0.88 / 0.95 + 2;  // the bezel ring around the dial
        if (mid.x() >= side && mid.y() >= side) {
            info.centre = mid;
            info.face = QSize(static_cast<int>(std::ceil(mid.x() + side)), static_cast<int>(std::ceil(mid.y() + side)));
        }
    }
    if (round && info.card_radius <= 0) {
        for (const ELEMENT_HEADER* e : info.elements) {
            QPointF at(e->position.x, e->position.y);
            if (symbol_needle(e) && QRectF(QPointF(8, 8), QSizeF(info.face) - QSizeF(16, 16)).contains(at)) info.centre = at;
        }
    }
    return info;
}

// ---------------------------------------------------------------- drawing

void screw(QPainter& p, QPointF c, double r) {
    QRadialGradient g(c - QPointF(r / 3, r / 3), r * 1.4);
    g.setColorAt(0, QColor(0xB8, 0xBC, 0xB8));
    g.setColorAt(1, QColor(0x50, 0x55, 0x55));
    p.setPen(QPen(QColor(0x20, 0x24, 0x24), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.drawLine(c + QPointF(-r * 0.7, r * 0.3), c + QPointF(r * 0.7, -r * 0.3));
}

void plate(QPainter& p, QRectF r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, PANEL.lighter(112));
    g.setColorAt(1, PANEL.darker(108));
    p.setPen(QPen(PANEL_DARK, 1.5));
    p.setBrush(g);
    p.drawRect(r.adjusted(0.75, 0.75, -0.75, -0.75));
}

void caption(QPainter& p, QRectF r, const std::string& text, QColor colour, double size) {
    if (text.empty()) return;
    p.setFont(sans_font(std::max(7, static_cast<int>(size)), true));
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, QString::fromStdString(text));
}

// A round instrument: bezel, black dial; returns the dial's centre and radius.
void round_dial(QPainter& p, QSize s, QPointF at, QPointF* centre, double* radius) {
    plate(p, QRectF(0, 0, s.width(), s.height()));
    QPointF c = at;
    double r = std::min({c.x(), c.y(), s.width() - c.x(), s.height() - c.y()}) - 1.5;
    QRadialGradient bezel(c, r);
    bezel.setColorAt(0.85, BEZEL);
    bezel.setColorAt(0.95, QColor(0x4A, 0x50, 0x50));
    bezel.setColorAt(1.0, QColor(0x18, 0x1A, 0x1A));
    p.setPen(Qt::NoPen);
    p.setBrush(bezel);
    p.drawEllipse(c, r, r);
    p.setBrush(DIAL);
    p.drawEllipse(c, r * 0.88, r * 0.88);
    *centre = c;
    *radius = r * 0.88;
}

void tick(QPainter& p, QPointF c, double degrees, double r0, double r1, double width) {
    double a = degrees * PI / 180.0;
    QPointF d(std::cos(a), std::sin(a));
    p.setPen(QPen(MARK, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(c + d * r0, c + d * r1);
}

void label_at(QPainter& p, QPointF c, double degrees, double r, const QString& text, int px) {
    double a = degrees * PI / 180.0;
    QPointF at = c + QPointF(std::cos(a), std::sin(a)) * r;
    p.setFont(sans_font(px, true));
    p.setPen(MARK);
    QRectF box(at.x() - px * 2, at.y() - px, px * 4, px * 2);
    p.drawText(box, Qt::AlignCenter, text);
}

double direction(PIXPOINT from, PIXPOINT to) { return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / PI; }

// What is already printed on a face (titles, numbers, units) and the dial the
// numbers must stay on: a number that would touch another or run under the
// bezel is moved or left out, so crowded ends of a scale stay readable.
struct LabelRoom {
    std::vector<QRectF> taken;
    std::vector<QRectF> numbers;  // of them, the scales' numbers
    QPointF centre;
    double radius = 0;  // of the dial; 0: a panel, no dial to stay on
    QRectF bounds;      // the face, where there is no dial
    bool fits(const QRectF& r) const {
        // a gap of a quarter of the type's height, so "70" and "90" never read "7090"
        double gap = r.height() * 0.25;
        for (const QRectF& t : taken) {
            if (r.adjusted(-gap, -gap / 2, gap, gap / 2).intersects(t)) return false;
        }
        if (!bounds.isEmpty() && !bounds.contains(r)) return false;
        if (radius <= 0) return true;
        for (QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            if (std::hypot(corner.x() - centre.x(), corner.y() - centre.y()) > radius) return false;
        }
        return true;
    }
};

// The box a number of `px` takes centred at a point.
QRectF text_box(QPointF at, const QString& text, int px) {
    double w = QFontMetricsF(sans_font(px, true)).horizontalAdvance(text) + 2, h = px * 1.15;
    return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
}

// A scale from a needle's table: a major tick and numeral at every entry, minor
// ticks between. The ends are numbered first; a number with no room is left out.
void table_scale(QPainter& p, const ELEMENT_NEEDLE* n, double r, double scale_to_face, Notes& notes, LabelRoom& room) {
    const NONLINEARITY* t = n->nonlinearity;
    uint32_t count = std::min<uint32_t>(n->nonlinearity_count, 256);
    PIXPOINT pivot = n->header.position;
    QPointF pc(pivot.x, pivot.y);
    int px = std::max(8, static_cast<int>(r * 0.13));
    bool crowded = count > 14;
    struct Mark {
        double a, running, rr;
        bool numbered;
    };
    std::vector<Mark> marks;
    double previous = 0;
    double running = 0;  // the angle as the host runs it on along the dial
    double first = 0;
    for (uint32_t i = 0; i < count; ++i) {
        double a = direction(pivot, t[i].pt);
        if (i == 0) {
            running = a;
            first = a;
        } else {
            double step = a - previous;
            while (step > 180) step -= 360;
            while (step < -180) step += 360;
            running += step;
        }
        double tr = std::hypot(t[i].pt.x - pivot.x, t[i].pt.y - pivot.y) * scale_to_face;
        double rr = tr > r * 0.3 && tr < r * 1.05 ? tr : r * 0.92;
        tick(p, pc, a, rr * 0.86, rr, std::max(1.5, r * 0.025));
        // a scale of one full turn ends where it starts: its first number stands there
        const bool closes_the_turn = i + 1 == count && i > 0 && std::fabs(std::fabs(running - first) - 360.0) < 3.0;
        marks.push_back({a, running, rr, (!crowded || i % 2 == 0) && !closes_the_turn});
        if (i > 0) {
            double span = a - previous;
            while (span > 180) span -= 360;
            while (span < -180) span += 360;
            for (int k = 1; k < 5; ++k) tick(p, pc, previous + span * k / 5.0, rr * 0.92, rr, std::max(1.0, r * 0.012));
        }
        previous = a;
    }
    std::vector<uint32_t> order;
    if (count > 0) order.push_back(0);
    if (count > 1) order.push_back(count - 1);
    for (uint32_t i = 1; i + 1 < count; ++i) order.push_back(i);
    for (uint32_t i : order) {
        const Mark& m = marks[i];
        if (!m.numbered) continue;
        QString text = QString::fromStdString(number_label(t[i].value));
        double rad = m.a * PI / 180.0;
        for (double at : {0.70, 0.60}) {
            QRectF box = text_box(pc + QPointF(std::cos(rad), std::sin(rad)) * m.rr * at, text, px);
            if (!room.fits(box)) continue;
            p.setFont(sans_font(px, true));
            p.setPen(MARK);
            p.drawText(box, Qt::AlignCenter, text);
            room.taken.push_back(box);
            room.numbers.push_back(box);
            notes.label(n->header.resource_id, m.running, text);
            notes.box(box, text);
            break;
        }
    }
}

// A heading card: 0 at the top, numbers every 30 degrees in tens.
void compass_card(QPainter& p, QPointF c, double r) {
    int px = std::max(8, static_cast<int>(r * 0.14));
    for (int deg = 0; deg < 360; deg += 5) {
        double screen = deg - 90.0;
        bool major = deg % 30 == 0, mid = deg % 10 == 0;
        tick(p, c, screen, r * (major ? 0.80 : mid ? 0.86 : 0.91), r * 0.98, major ? r * 0.03 : r * 0.015);
        if (major) {
            const char* letters[] = {"N", "", "", "E", "", "", "S", "", "", "W", "", ""};
            QString text = *letters[deg / 30] ? QString::fromLatin1(letters[deg / 30]) : QString::number(deg / 10);
            label_at(p, c, screen, r * 0.64, text, px);
        }
    }
}

// The attitude indicator's fixed parts: the horizon behind (the turning ball
// covers it once it is there), the bank scale and the aircraft symbol. Where the
// aircraft turns over a pitch ladder behind a bezel, the face under them is plain.
void attitude_face(QPainter& p, QPointF c, double r, bool turning_aircraft) {
    if (turning_aircraft) return;
    p.save();
    QPainterPath round;
    round.addEllipse(c, r, r);
    p.setClipPath(round);
    p.fillRect(QRectF(c.x() - r, c.y() - r, 2 * r, r), QColor(0x2E, 0x7C, 0xC8));
    p.fillRect(QRectF(c.x() - r, c.y(), 2 * r, r), QColor(0x6B, 0x47, 0x2A));
    p.setPen(QPen(MARK, 2));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    for (int k = -3; k <= 3; ++k) {
        if (k == 0) continue;
        double y = c.y() - k * r * 0.15;
        p.drawLine(QPointF(c.x() - r * 0.15, y), QPointF(c.x() + r * 0.15, y));
    }
    p.restore();
    for (int b : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) tick(p, c, -90 + b, r * 0.86, r * 0.98, r * 0.025);
    p.setPen(QPen(QColor(0xFF, 0xC0, 0x30), std::max(2.0, r * 0.04), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-r * 0.55, 0), c + QPointF(-r * 0.18, 0));
    p.drawLine(c + QPointF(-r * 0.18, 0), c + QPointF(0, r * 0.1));
    p.drawLine(c + QPointF(0, r * 0.1), c + QPointF(r * 0.18, 0));
    p.drawLine(c + QPointF(r * 0.18, 0), c + QPointF(r * 0.55, 0));
}

// The command instrument's fixed marks under its bars: deviation dots at half
// and full travel of the course bar across and of the glide bar down the middle.
void command_marks(QPainter& p, const GaugeInfo& g, QPointF c) {
    double across = 0, down = 0;
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->element_type != ELEMENT_TYPE_SLIDER) continue;
        auto* sl = reinterpret_cast<const ELEMENT_SLIDER*>(e);
        across = std::max(across, std::fabs(sl->scale_x) * 100.0);  // full deflection is 100
        down = std::max(down, std::fabs(sl->scale_y) * 100.0);
    }
    p.setPen(QPen(MARK, 1.5));
    p.setBrush(Qt::NoBrush);
    for (int k : {-2, -1, 1, 2}) {
        if (across > 0) p.drawEllipse(c + QPointF(k * across / 2, 0), 3.5, 3.5);
        if (down > 0) p.drawEllipse(c + QPointF(0, k * down / 2), 3.5, 3.5);
    }
    p.setPen(QPen(MARK, 1));
    p.drawEllipse(c, 5, 5);
}

// What a heading instrument keeps still around its turning card: the index at
// the top, marks every 45 degrees on the ring outside the card.
void card_ring(QPainter& p, QPointF c, double card, double r) {
    for (int deg = 0; deg < 360; deg += 45) {
        if (deg == 0) continue;
        tick(p, c, deg - 90.0, card + 1, r * 0.99, 2.5);
    }
    QPainterPath index;
    index.moveTo(c + QPointF(0, -card + 1));
    index.lineTo(c + QPointF(-7, -r * 0.99));
    index.lineTo(c + QPointF(7, -r * 0.99));
    index.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC0, 0x30));
    p.drawPath(index);
}

// The fixed aircraft seen from above, nose up, over the middle of a heading card.
void aircraft_symbol(QPainter& p, QPointF c, double span) {
    p.setPen(QPen(QColor(0xFF, 0xC0, 0x30), std::max(2.5, span * 0.07), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(0, -span * 0.45), c + QPointF(0, span * 0.5));
    p.drawLine(c + QPointF(-span / 2, -span * 0.05), c + QPointF(span / 2, -span * 0.05));
    p.drawLine(c + QPointF(-span * 0.2, span * 0.45), c + QPointF(span * 0.2, span * 0.45));
}

// Knobs of an instrument where the crew reaches them, outside the dial.
void bezel_knobs(QPainter& p, const GaugeInfo& g, QPointF c, double r) {
    if (g.gauge->mouse_rect == nullptr) return;
    for (std::size_t i = 0; i < 512 && g.gauge->mouse_rect[i].rect_flags != MOUSE_RECT_EOL; ++i) {
        const MOUSERECT& m = g.gauge->mouse_rect[i];
        if (m.rect_flags != MOUSE_RECT_CHILD || m.relative_box.w < 6 || m.relative_box.h < 6) continue;
        QRectF box(m.relative_box.x, m.relative_box.y, m.relative_box.w, m.relative_box.h);
        if (std::hypot(box.center().x() - c.x(), box.center().y() - c.y()) < r * 0.9) continue;
        double kr = std::min(box.width(), box.height()) * 0.42;
        bool knob = false;  // a knob of the gauge's own turns there: only say which way
        for (const ELEMENT_HEADER* e : g.elements) {
            if (e->element_type == ELEMENT_TYPE_NEEDLE && knob_needle(e) &&
                box.adjusted(-e->ofs.x, -e->ofs.y, e->ofs.x, e->ofs.y).contains(QPointF(e->position.x, e->position.y))) {
                knob = true;
            }
        }
        QPointF at = box.center();
        if (knob) {
            kr *= 0.5;
            at = QPointF(box.center().x(), box.top() + kr);
        } else {
            QRadialGradient kg(box.center() - QPointF(kr / 3, kr / 3), kr * 1.3);
            kg.setColorAt(0, QColor(0x5A, 0x5E, 0x5E));
            kg.setColorAt(1, QColor(0x14, 0x16, 0x16));
            p.setPen(QPen(QColor(0x0A, 0x0A, 0x0A), 1));
            p.setBrush(kg);
            p.drawEllipse(box.center(), kr, kr);
        }
        if (m.cursor == CURSOR_UPARROW || m.cursor == CURSOR_DOWNARROW) {
            p.setPen(QPen(MARK, std::max(1.0, kr * 0.15)));
            double dy = m.cursor == CURSOR_UPARROW ? -kr * 0.45 : kr * 0.45;
            p.drawLine(at + QPointF(-kr * 0.4, -dy * 0.5), at + QPointF(0, dy));
            p.drawLine(at + QPointF(kr * 0.4, -dy * 0.5), at + QPointF(0, dy));
        }
    }
}

// The angle-of-attack and g-load indicator: the needles turn clockwise from
// 0 right; angle of attack a at 90 + 12a (the left half, -1..15, bottom to top),
// g-load n at 45 - 45n (the right half, -1..3, bottom to top).
void auasp_face(QPainter& p, QPointF c, double r) {
    auto aoa = [](double a) { return 90.0 + 12.0 * a; };
    auto load = [](double n) { return 45.0 - 45.0 * n; };
    int px = std::max(8, static_cast<int>(r * 0.13));
    QPen red(RED, r * 0.07, Qt::SolidLine, Qt::FlatCap);
    p.setPen(red);
    p.setBrush(Qt::NoBrush);
    QRectF arc(c.x() - r * 0.9, c.y() - r * 0.9, r * 1.8, r * 1.8);
    // Qt's arcs go counter-clockwise from 3 o'clock in 1/16 degree
    p.drawArc(arc, static_cast<int>(-aoa(9.5) * 16), static_cast<int>(-(aoa(15) - aoa(9.5)) * 16));
    p.drawArc(arc, static_cast<int>(-load(2.4) * 16), static_cast<int>((load(2.4) - load(3)) * 16));
    for (int a = -1; a <= 15; ++a) {
        bool major = a % 5 == 0;
        tick(p, c, aoa(a), r * (major ? 0.78 : 0.85), r * 0.97, major ? r * 0.03 : r * 0.015);
        if (major) label_at(p, c, aoa(a), r * 0.62, QString::number(a), px);
    }
    // the g-load scale is the inner one, read by the shorter needle
    p.setPen(QPen(RED, r * 0.05, Qt::SolidLine, Qt::FlatCap));
    QRectF inner(c.x() - r * 0.55, c.y() - r * 0.55, r * 1.1, r * 1.1);
    p.drawArc(inner, static_cast<int>(-load(2.4) * 16), static_cast<int>((load(2.4) - load(3)) * 16));
    for (int k = -4; k <= 12; ++k) {
        double n = k / 4.0;
        bool major = k % 4 == 0;
        tick(p, c, load(n), r * (major ? 0.46 : 0.5), r * 0.58, major ? r * 0.025 : r * 0.012);
        if (major) label_at(p, c, load(n), r * 0.36, QString::number(k / 4), std::max(8, px * 3 / 4));
    }
    p.setFont(sans_font(px, true));
    p.setPen(MARK);
    p.drawText(QRectF(c.x() - r * 0.5, c.y() + r * 0.12, r * 0.4, r * 0.3), Qt::AlignCenter, QString::fromUtf8("\u03b1\u00b0"));
    p.drawText(QRectF(c.x() + r * 0.05, c.y() + r * 0.55, r * 0.4, r * 0.3), Qt::AlignCenter, QStringLiteral("n"));
}

// The source selector of the command instrument: a rotary switch whose knob
// points at -45 (position 0) to 45 degrees (position 4) in steps of 22.5.
void selector_scale(QPainter& p, QSize face, QPointF c, double knob) {
    struct Group {
        int first, last;
        const char* text;
    };
    constexpr Group GROUPS[] = {{0, 1, "RSBN"}, {2, 3, "KURS-MP 1"}, {4, 4, "KURS-MP 2"}};
    int px = std::max(9, static_cast<int>(knob * 0.55));
    p.setFont(sans_font(px, true));
    // the legends stand in a column right of the marks, kept on a low face
    double row = px * 1.25;
    double top = std::min(c.y() - row * 1.5, face.height() - row * 3 - 2);
    int line = 0;
    for (const Group& gr : GROUPS) {
        for (int pos = gr.first; pos <= gr.last; ++pos) tick(p, c, -45 + 22.5 * pos, knob * 1.25, knob * 1.8, 2.5);
        p.setPen(MARK);
        p.drawText(QRectF(c.x() + knob * 2.0, top + row * line++, px * 8, row), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(gr.text));
    }
}

// A counter: a black window around its drums (or tapes), each cell framed.
void counter_face(QPainter& p, QSize s, const std::vector<QRectF>& windows) {
    plate(p, QRectF(0, 0, s.width(), s.height()));
    if (windows.empty()) return;
    QRectF row = windows.front();
    for (const QRectF& w : windows) row = row.united(w);
    row.adjust(-3, -3, 3, 3);
    p.setPen(QPen(QColor(0x0A, 0x0A, 0x0A), 2));
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawRoundedRect(row, 3, 3);
    p.setPen(QPen(QColor(0x40, 0x44, 0x44), 1));
    p.setBrush(Qt::NoBrush);
    for (const QRectF& w : windows) p.drawRect(w.adjusted(-0.5, -0.5, 0.5, 0.5));
}

std::vector<Job> jobs_of(const GaugeInfo& g);
void lamp(QPainter& p, const GaugeInfo& g, uint32_t picture, QRectF r, bool on);
double needle_length(const GaugeInfo& g, const ELEMENT_HEADER* e);

const face::Legend* legend_at(const GaugeInfo& g, QPoint at) {
    if (g.data == nullptr) return nullptr;
    for (const face::Legend& l : g.data->legends) {
        if (l.box.x == at.x() && l.box.y == at.y()) return &l;
    }
    return nullptr;
}

// What the gauge's elements cover on its face: icons where they stand, drum
// windows, text boxes, and the knobs and buttons drawn at its mouse areas.
std::vector<QRectF> occupied(const GaugeInfo& g, bool with_mouse, bool with_glass = true) {
    std::vector<QRectF> boxes;
    const ELEMENT_HEADER* root = g.gauge->elements_list ? *g.gauge->elements_list : nullptr;
    for (const Job& j : jobs_of(g)) {
        const ELEMENT_HEADER* e = j.element;
        QPointF at(e->position.x, e->position.y);
        if (j.kind == Job::Icon && e != root && !(at == QPointF(0, 0))) boxes.emplace_back(at, QSizeF(j.size));
        if (j.kind == Job::Moving) boxes.emplace_back(at, QSizeF(j.window));
        if (j.kind == Job::Plate || (with_glass && j.kind == Job::Glass && !(at == QPointF(0, 0)))) boxes.emplace_back(at, QSizeF(j.size));
    }
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->element_type == ELEMENT_TYPE_STRING) {
            boxes.emplace_back(QPointF(e->position.x, e->position.y), QSizeF(as_string(e)->box.x, as_string(e)->box.y));
        }
    }
    if (with_mouse && g.gauge->mouse_rect) {
        for (std::size_t i = 0; i < 512 && g.gauge->mouse_rect[i].rect_flags != MOUSE_RECT_EOL; ++i) {
            const MOUSERECT& m = g.gauge->mouse_rect[i];
            if (m.rect_flags != MOUSE_RECT_CHILD || m.relative_box.w < 6 || m.relative_box.h < 6) continue;
            boxes.emplace_back(m.relative_box.x, m.relative_box.y, m.relative_box.w, m.relative_box.h);
        }
    }
    return boxes;
}

bool clear_of(const QRectF& r, const std::vector<QRectF>& boxes) {
    for (const QRectF& b : boxes) {
        if (r.intersects(b)) return false;
    }
    return true;
}

// The angle a needle shows for a value, through its table: the directions of
// the points about the pivot, run on along the dial as the host does.
double table_angle_of(const ELEMENT_NEEDLE* n, double v) {
    uint32_t count = std::min<uint32_t>(n->nonlinearity_count, 256);
    if (n->nonlinearity == nullptr || count == 0) return 0;
    std::vector<double> angles(count);
    for (uint32_t i = 0; i < count; ++i) {
        double a = direction(n->header.position, n->nonlinearity[i].pt);
        if (i > 0) {
            while (a - angles[i - 1] > 180) a -= 360;
            while (a - angles[i - 1] < -180) a += 360;
        }
        angles[i] = a;
    }
    const NONLINEARITY* t = n->nonlinearity;
    for (uint32_t i = 1; i < count; ++i) {
        double lo = t[i - 1].value, hi = t[i].value;
        if ((v >= std::min(lo, hi) && v <= std::max(lo, hi)) && hi != lo) {
            return angles[i - 1] + (angles[i] - angles[i - 1]) * (v - lo) / (hi - lo);
        }
    }
    return std::fabs(v - t[0].value) < std::fabs(v - t[count - 1].value) ? angles[0] : angles[count - 1];
}

const ELEMENT_NEEDLE* needle_of(const GaugeInfo& g, uint32_t id) {
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->element_type == ELEMENT_TYPE_NEEDLE && e->resource_id == id) return as_needle(e);
    }
    return nullptr;
}

QString scale_text(const face::Dial& d, double v) {
    if (!d.names.empty()) {
        long k = std::lround((v - d.from) / d.major);
        return k >= 0 && static_cast<std::size_t>(k) < d.names.size() ? QString::fromUtf8(d.names[static_cast<std::size_t>(k)]) : QString();
    }
    char text[32];
    face::number_text(v, d.divisor, d.decimals, text, sizeof text);
    return QString::fromLatin1(text);
}

// A selector's position names are words, not numbers: their type stays.
bool named_positions(const face::Dial& d) { return !d.names.empty(); }

// The order numbers of a scale claim their room in: both ends, then the middle,
// then the middles of the halves, and so on, so a crowded scale keeps its ends
// and drops numbers evenly.
std::vector<int> label_order(int count) {
    std::vector<int> order;
    if (count <= 0) return order;
    std::vector<bool> used(static_cast<std::size_t>(count), false);
    auto take = [&](int i) {
        if (i >= 0 && i < count && !used[static_cast<std::size_t>(i)]) {
            used[static_cast<std::size_t>(i)] = true;
            order.push_back(i);
        }
    };
    take(0);
    take(count - 1);
    std::vector<std::pair<int, int>> spans{{0, count - 1}};
    while (!spans.empty()) {
        std::vector<std::pair<int, int>> next;
        for (auto [lo, hi] : spans) {
            if (hi - lo < 2) continue;
            int mid = (lo + hi) / 2;
            take(mid);
            next.push_back({lo, mid});
            next.push_back({mid, hi});
        }
        spans = std::move(next);
    }
    for (int i = 0; i < count; ++i) take(i);
    return order;
}

// A scale of the face's data about its needle's pivot: marks where the needle
// points at their values, numbers inside the major marks, the unit below the
// pivot. Numbers keep clear of drum windows and lamps.
void face_scale(QPainter& p, const GaugeInfo& g, const face::Dial& d, double dial_r, Notes& notes,
                const std::vector<QRectF>& keep_clear, LabelRoom& room) {
    const ELEMENT_NEEDLE* n = needle_of(g, d.needle);
    if (n == nullptr || d.minor < 0 || d.major <= 0 || d.to < d.from) {
        problem(g.name + ": a scale of its face names no needle of the gauge or has no marks");
        return;
    }
    if (!d.linear.declared() && (n->nonlinearity == nullptr || n->nonlinearity_count < 2)) {
        problem(g.name + ": a scale of its face has neither a table nor a linear mapping");
        return;
    }
    auto angle = [&](double v) { return d.linear.declared() ? d.linear.angle_of(v) : table_angle_of(n, v); };
    QPointF pivot(n->header.position.x, n->header.position.y);
    double reach = needle_length(g, &n->header) * d.radius;
    int px = static_cast<int>(std::clamp(reach * 0.17, 8.0, std::max(8.0, dial_r * 0.14)));
    double step = d.minor > 0 ? d.minor : d.major;
    int steps = static_cast<int>(std::floor((d.to - d.from) / step + 1e-6));
    std::vector<double> numbered;
    for (int k = 0; k <= steps && k <= 1000; ++k) {
        double v = d.from + k * step;
        double ratio = (v - d.from) / d.major;
        bool major = std::fabs(ratio - std::round(ratio)) < 1e-6;
        tick(p, pivot, angle(v), reach * (major ? 0.84 : 0.91), reach, major ? std::max(1.8, reach * 0.025) : std::max(1.0, reach * 0.012));
        if (major) numbered.push_back(v);
    }
    // numbers close together along a short arc get smaller type (down to 8 px)
    // before any is left out: the widest fits the distance between neighbours
    if (!named_positions(d)) {
        double spacing = 1e9, widest = 0;
        for (std::size_t i = 0; i < numbered.size(); ++i) {
            QFont font = sans_font(px, true);
            widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(scale_text(d, numbered[i])) + 2);
            if (i == 0) continue;
            double da = std::fabs(angle(numbered[i]) - angle(numbered[i - 1])) * PI / 180.0;
            spacing = std::min(spacing, 2 * reach * 0.68 * std::sin(std::min(da, PI) / 2));
        }
        if (widest > 0 && spacing < widest * 1.3) px = std::max(8, static_cast<int>(px * spacing / (widest * 1.3)));
    }
    // a scale about the dial's centre keeps its numbers inside its marks
    const bool centred = std::hypot(pivot.x() - room.centre.x(), pivot.y() - room.centre.y()) < 4 && room.radius > 0;
    for (int i : label_order(static_cast<int>(numbered.size()))) {
        double v = numbered[static_cast<std::size_t>(i)];
        double a = angle(v);
        QString text = scale_text(d, v);
        p.setFont(sans_font(px, true));
        double w = QFontMetricsF(p.font()).horizontalAdvance(text) + 2;
        // inside the marks, further in, or outside them; left out where none has room
        // where every place is under a lamp or button, the first clear of other print
        bool placed = false;
        for (int pass = 0; pass < 2 && !placed; ++pass) {
            for (double at : {0.68, 0.56, 1.14, 1.3, 0.44}) {
                if (centred && at > 1) continue;
                double rad = a * PI / 180.0;
                QPointF c = pivot + QPointF(std::cos(rad), std::sin(rad)) * (reach * at - (at < 1 ? w * 0.25 : -w * 0.25));
                QRectF box = text_box(c, text, px);
                if ((pass == 0 && !clear_of(box, keep_clear)) || !room.fits(box)) continue;
                p.setPen(MARK);
                p.drawText(box, Qt::AlignCenter, text);
                room.taken.push_back(box);
                room.numbers.push_back(box);
                notes.label(d.needle, a, text);
                if (d.second_needle) notes.label(d.second_needle, a, text);
                notes.box(box, text);
                placed = true;
                break;
            }
        }
    }
    if (d.unit != nullptr) {
        p.setFont(sans_font(std::max(7, px * 3 / 4), false));
        p.setPen(MARK);
        QString unit = QString::fromUtf8(d.unit);
        double w = QFontMetricsF(p.font()).horizontalAdvance(unit) + 4;
        for (double dy : {reach * 0.22, -reach * 0.22 - px}) {
            QRectF box(pivot.x() - w / 2, pivot.y() + dy, w, px);
            if (!room.fits(box)) continue;
            p.drawText(box, Qt::AlignCenter, unit);
            room.taken.push_back(box);
            notes.box(box, unit);
            break;
        }
    }
}

// A title in the crew's language and the Latin name below it, in the first of
// the places offered that no element covers, shrunk to fit its width.
bool face_title(QPainter& p, const GaugeInfo& g, const std::string& fallback, const std::vector<QRectF>& places,
                const std::vector<QRectF>& keep_clear, Notes& notes, LabelRoom* room = nullptr) {
    QString title = g.data && g.data->title ? QString::fromUtf8(g.data->title) : QString::fromStdString(fallback);
    QString latin = g.data && g.data->latin && QString::fromUtf8(g.data->latin) != title ? QString::fromUtf8(g.data->latin) : QString();
    if (title.isEmpty() || places.empty()) return false;
    for (const QRectF& place : places) {
        int px = static_cast<int>(std::max(7.0, place.height()));
        QFont font = sans_font(px, true);
        while (px > 7 && QFontMetricsF(font).horizontalAdvance(title) > place.width()) font = sans_font(--px, true);
        double w = QFontMetricsF(font).horizontalAdvance(title) + 2;
        QRectF box(place.center().x() - w / 2, place.top(), w, QFontMetricsF(font).height());
        if (w > place.width() + 2 || !clear_of(box, keep_clear)) continue;
        p.setFont(font);
        p.setPen(MARK);
        p.drawText(box, Qt::AlignCenter, title);
        notes.title(box, title);
        if (room) room->taken.push_back(box);
        if (!latin.isEmpty()) {
            QFont small = sans_font(std::max(7, px * 2 / 3), false);
            double lw = QFontMetricsF(small).horizontalAdvance(latin) + 2;
            QRectF lbox(place.center().x() - lw / 2, box.bottom(), lw, QFontMetricsF(small).height());
            if (clear_of(lbox, keep_clear) && lbox.bottom() <= g.face_size_limit().height()) {
                p.setFont(small);
                p.setPen(MARK.darker(115));
                p.drawText(lbox, Qt::AlignCenter, latin);
                notes.title(lbox, latin);
                if (room) room->taken.push_back(lbox);
            }
        }
        return true;
    }
    // a switch or lamp that fills its face carries no title (the panel's legend names it)
    return false;
}

QImage face_picture(const GaugeInfo& g, const Job& job) {
    QImage image(job.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QSize s = job.size;
    std::vector<const ELEMENT_NEEDLE*> needles;
    bool sprite = false;
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->element_type == ELEMENT_TYPE_NEEDLE && e != job.element) needles.push_back(as_needle(e));
        if (e->element_type == ELEMENT_TYPE_SPRITE) sprite = true;
    }
    std::string text = caption_of(g.name);
    bool selector = g.name.rfind("KPPM_Key", 0) == 0;
    // a needle turning about the middle of the face makes a round instrument;
    // knobs and pointers off the middle sit on a panel's plate
    bool dial = false;
    for (const ELEMENT_NEEDLE* n : needles) {
        QPointF pivot(n->header.position.x, n->header.position.y);
        QPointF middle(s.width() / 2.0, s.height() / 2.0);
        if (!knob_needle(&n->header) && std::hypot(pivot.x() - middle.x(), pivot.y() - middle.y()) < std::min(s.width(), s.height()) * 0.12) {
            dial = true;
        }
    }
    (void)sprite;
    bool instrument = !selector && (dial || compass_gauge(g.name) || listed(ROUND_GAUGES, g.name));
    // a counter whose readings turned out to be needles about the middle is a dial
    bool counter = listed(COUNTER_GAUGES, g.name) && !dial;
    if (g.data) {
        instrument = g.data->look == face::Look::Round;
        counter = g.data->look == face::Look::Counter;
    }
    Notes notes;
    std::vector<QRectF> windows;
    for (const Job& j : jobs_of(g)) {
        if (j.kind == Job::Moving) windows.emplace_back(QPointF(j.element->position.x, j.element->position.y), QSizeF(j.window));
    }
    std::vector<QRectF> keep_clear = occupied(g, !instrument);
    // numbers may lie under see-through glass and frames, not under what covers them
    const std::vector<QRectF> numbers_clear = occupied(g, !instrument, false);
    if (counter) {
        counter_face(p, s, windows);
        std::vector<QRectF> rows = keep_clear;
        QRectF row = windows.empty() ? QRectF() : windows.front();
        for (const QRectF& w : windows) row = row.united(w);
        rows.push_back(row.adjusted(-3, -3, 3, 3));
        double px = std::min(s.height() * 0.16, s.width() * 0.14);
        face_title(p, g, text,
                   {QRectF(4, 3, s.width() - 8, px), QRectF(4, row.bottom() + 5, s.width() - 8, px),
                    QRectF(4, s.height() - px * 1.9, s.width() - 8, px)},
                   rows, notes);
    } else if (instrument) {
        QPointF c;
        double r;
        round_dial(p, s, g.centre, &c, &r);
        if (g.name == "ATT_AGD_1") {
            bool turning = false;
            for (const ELEMENT_HEADER* e : g.elements) turning = turning || symbol_needle(e);
            attitude_face(p, c, r, turning);
            text.clear();  // the horizon has no room for it
        } else if (g.card_radius > 0 && compass_gauge(g.name)) {
            // the card is the sprite; the face keeps what stands still around and under it
            card_ring(p, c, g.card_radius, r);
            bezel_knobs(p, g, c, r);
            if (g.name == "RSBN_KPPM") command_marks(p, g, c);
            text.clear();  // the card covers the dial
        } else if (g.name == "AUASP_Vk42") {
            auasp_face(p, c, r);
            text.clear();
        } else if (compass_gauge(g.name)) {
            compass_card(p, c, r);
        } else {
            // the main scale (the longest needle's) numbers first, the small dials' after it
            std::vector<const face::Dial*> dials;
            if (g.data) {
                for (const face::Dial& d : g.data->dials) dials.push_back(&d);
            }
            auto reach_of = [&](const face::Dial* d) {
                const ELEMENT_NEEDLE* n = needle_of(g, d->needle);
                return n ? needle_length(g, &n->header) * d->radius : 0.0;
            };
            std::stable_sort(dials.begin(), dials.end(), [&](const face::Dial* a, const face::Dial* b) { return reach_of(a) > reach_of(b); });
            const ELEMENT_NEEDLE* table = nullptr;
            for (const ELEMENT_NEEDLE* n : needles) {
                if (n->nonlinearity && n->nonlinearity_count > 1 && n->header.image_flags != 0xFFFFFFFF) {
                    table = n;
                    break;  // the first table is the main scale
                }
            }
            if (dials.empty() && table == nullptr) problem(g.name + ": a round instrument without a scale: write its face beside the gauge");
            auto scales = [&](QPainter& on, Notes& into, LabelRoom& room) {
                for (const face::Dial* d : dials) face_scale(on, g, *d, r, into, numbers_clear, room);
                if (dials.empty() && table) table_scale(on, table, r, 1.0, into, room);
            };
            // the numbers first, then the title in the first band across the dial
            // they leave free: below the centre, above it, then smaller
            LabelRoom room{{}, {}, c, r};
            scales(p, notes, room);
            if (!text.empty() || (g.data && g.data->title)) {
                std::vector<QRectF> clear = keep_clear;
                clear.insert(clear.end(), room.taken.begin(), room.taken.end());
                std::vector<QRectF> places;
                for (double size : {0.13, 0.10}) {
                    double px = r * size;
                    for (double at : {0.28, 0.36, 0.44, 0.52, 0.6, 0.2, -0.3, -0.38, -0.46, -0.54, -0.22}) {
                        double y = c.y() + r * at;
                        double far = std::max(std::fabs(y - c.y()), std::fabs(y + px * 1.9 - c.y()));
                        if (far >= r * 0.95) continue;
                        double half = std::sqrt(r * r - far * far) * 0.9;
                        places.emplace_back(c.x() - half, y, 2 * half, px);
                    }
                }
                face_title(p, g, text, places, clear, notes, &room);
            }
            text.clear();
        }
        if (!text.empty()) {
            double px = r * 0.13;
            face_title(p, g, text,
                       {QRectF(c.x() - r * 0.6, c.y() + r * 0.28, r * 1.2, px), QRectF(c.x() - r * 0.6, c.y() - r * 0.45, r * 1.2, px),
                        QRectF(c.x() - r * 0.5, c.y() + r * 0.5, r * 1.0, px * 0.85)},
                       keep_clear, notes);
        }
    } else {
        plate(p, QRectF(0, 0, s.width(), s.height()));
        if (s.width() >= 40 && s.height() >= 40) {
            double sr = std::max(2.0, std::min(s.width(), s.height()) * 0.025);
            for (QPointF at : {QPointF(sr * 2, sr * 2), QPointF(s.width() - sr * 2, sr * 2),
                               QPointF(sr * 2, s.height() - sr * 2), QPointF(s.width() - sr * 2, s.height() - sr * 2)}) {
                screw(p, at, sr);
            }
        }
        // every clickable area gets a knob or a button where the crew finds it
        if (g.gauge->mouse_rect) {
            for (std::size_t i = 0; i < 512 && g.gauge->mouse_rect[i].rect_flags != MOUSE_RECT_EOL; ++i) {
                const MOUSERECT& m = g.gauge->mouse_rect[i];
                if (m.rect_flags != MOUSE_RECT_CHILD || m.relative_box.w < 6 || m.relative_box.h < 6) continue;
                QRectF box(m.relative_box.x, m.relative_box.y, m.relative_box.w, m.relative_box.h);
                double kr = std::min(box.width(), box.height()) * 0.38;
                QRadialGradient kg(box.center() - QPointF(kr / 3, kr / 3), kr * 1.3);
                kg.setColorAt(0, QColor(0x5A, 0x5E, 0x5E));
                kg.setColorAt(1, QColor(0x14, 0x16, 0x16));
                p.setPen(QPen(QColor(0x0A, 0x0A, 0x0A), 1));
                p.setBrush(kg);
                if (m.cursor == CURSOR_UPARROW || m.cursor == CURSOR_DOWNARROW) {
                    // a setting knob half: an arrow says which way
                    p.drawEllipse(box.center(), kr, kr);
                    p.setPen(QPen(MARK, std::max(1.0, kr * 0.15)));
                    double dy = m.cursor == CURSOR_UPARROW ? -kr * 0.45 : kr * 0.45;
                    p.drawLine(box.center() + QPointF(-kr * 0.4, -dy * 0.5), box.center() + QPointF(0, dy));
                    p.drawLine(box.center() + QPointF(kr * 0.4, -dy * 0.5), box.center() + QPointF(0, dy));
                } else {
                    p.drawRoundedRect(box.adjusted(box.width() * 0.15, box.height() * 0.15, -box.width() * 0.15,
                                                   -box.height() * 0.15),
                                      3, 3);
                }
            }
        }
        // a lamp that is one picture shows it lit and is hidden when off: the face
        // carries its dark lens, so an unlit lamp is still seen where it is
        for (const Job& j : jobs_of(g)) {
            if (j.kind != Job::Icon || j.element == job.element || as_icon(j.element)->picture_count != 1) continue;
            if (legend_of(g.name, j.element->resource_id) != nullptr) continue;  // legend plates and flags
            lamp(p, g, j.element->resource_id, QRectF(QPointF(j.element->position.x, j.element->position.y), QSizeF(j.size)),
                 false);
        }
        if (selector) {
            for (const ELEMENT_NEEDLE* n : needles) {
                selector_scale(p, s, QPointF(n->header.position.x, n->header.position.y), n->header.ofs.x);
                break;
            }
        }
        // legends of buttons and switches first (a lamp's legend rides on the lamp),
        // then the numbers of the face's scales where they leave room
        LabelRoom room;
        room.bounds = QRectF(QPointF(0, 0), QSizeF(s));
        if (g.data) {
            for (const face::Legend& l : g.data->legends) {
                QRectF box(l.box.x, l.box.y, l.box.w, l.box.h);
                bool on_lamp = false;
                for (const Job& j : jobs_of(g)) {
                    on_lamp = on_lamp || (j.kind == Job::Icon && j.element->position.x == l.box.x && j.element->position.y == l.box.y);
                }
                if (on_lamp) continue;
                QString legend = QString::fromUtf8(l.text);
                int lpx = static_cast<int>(std::max(7.0, std::min(box.height() * 0.8, 11.0)));
                QFont font = sans_font(lpx, true);
                while (lpx > 6 && QFontMetricsF(font).horizontalAdvance(legend) > box.width()) font = sans_font(--lpx, true);
                p.setFont(font);
                p.setPen(MARK);
                QRectF tb(box.center().x() - QFontMetricsF(font).horizontalAdvance(legend) / 2 - 1, box.center().y() - lpx * 0.6,
                          QFontMetricsF(font).horizontalAdvance(legend) + 2, lpx * 1.2);
                p.drawText(tb, Qt::AlignCenter, legend);
                notes.title(tb, legend);
                room.taken.push_back(tb);
            }
            for (const face::Dial& d : g.data->dials) face_scale(p, g, d, std::min(s.width(), s.height()) / 2.0, notes, numbers_clear, room);
        }
        keep_clear.insert(keep_clear.end(), room.taken.begin(), room.taken.end());
        // a plate is titled by its face or the crew's caption, never by the gauge's
        // own name (a caption from the controls table is painted under it by the host)
        if (!captioned(g.name)) text.clear();
        double px = std::min(s.height() * 0.16, s.width() * 0.8 / std::max<std::size_t>(4, text.size()));
        px = std::min(px, 16.0);
        std::vector<QRectF> places = {QRectF(4, 2, s.width() - 8, px), QRectF(4, s.height() - px * 1.3, s.width() - 8, px)};
        // between the elements: the widest free band across the face
        for (double y = 2; y + px < s.height() - 2; y += std::max(2.0, px / 3)) places.emplace_back(4, y, s.width() - 8, px);
        for (double y = 2; y + px < s.height() - 2; y += std::max(2.0, px / 3)) places.emplace_back(4, y, s.width() / 2 - 8, px * 0.8);
        for (double y = 2; y + px < s.height() - 2; y += std::max(2.0, px / 3)) places.emplace_back(s.width() / 2 + 4, y, s.width() / 2 - 8, px * 0.8);
        if (!text.empty() || (g.data && g.data->title)) face_title(p, g, text, places, keep_clear, notes);
    }
    notes.store(image);
    return image;
}

QImage needle_picture(const GaugeInfo& g, const Job& job) {
    const ELEMENT_NEEDLE* n = as_needle(job.element);
    QImage image(job.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    double px = n->header.ofs.x, py = n->header.ofs.y;
    double len = job.size.width() - px - 1;
    double half = std::clamp(len * 0.045, 1.2, 5.0);
    if (symbol_needle(job.element)) {
        // the aircraft seen from behind, turning about its middle with the bank
        QPointF c(px, py);
        double span = px * 0.62;
        p.setPen(QPen(QColor(0x20, 0x14, 0x00), std::max(4.0, span * 0.09), Qt::SolidLine, Qt::RoundCap));
        for (int pass = 0; pass < 2; ++pass) {
            p.drawLine(c + QPointF(-span, 0), c + QPointF(-span * 0.3, 0));
            p.drawLine(c + QPointF(-span * 0.3, 0), c + QPointF(0, span * 0.16));
            p.drawLine(c + QPointF(0, span * 0.16), c + QPointF(span * 0.3, 0));
            p.drawLine(c + QPointF(span * 0.3, 0), c + QPointF(span, 0));
            p.drawLine(c + QPointF(0, -span * 0.05), c + QPointF(0, -span * 0.22));
            p.setPen(QPen(QColor(0xFF, 0xC0, 0x30), std::max(2.5, span * 0.055), Qt::SolidLine, Qt::RoundCap));
        }
        return image;
    }
    bool knob = job.size.width() <= 2 * px + 2;  // turns about its middle: a knob
    if (knob) {
        double r = std::min(px, py) - 1;
        QRadialGradient kg(QPointF(px - r / 3, py - r / 3), r * 1.3);
        kg.setColorAt(0, QColor(0x60, 0x64, 0x64));
        kg.setColorAt(1, QColor(0x10, 0x12, 0x12));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(kg);
        p.drawEllipse(QPointF(px, py), r, r);
        p.setPen(QPen(MARK, std::max(1.5, r * 0.18), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(px + r * 0.3, py), QPointF(px + r * 0.9, py));
        return image;
    }
    if (g.name == "IKU_1" || g.name == "RSBN_KPPM") {
        // IKU: the lower of its two pointers (pointer 2) is the double bar, the
        // upper (pointer 1) the single bar; KPPM: the course arrow
        bool lower = false;
        for (const ELEMENT_HEADER* e : g.elements) {
            if (e->element_type == ELEMENT_TYPE_NEEDLE && !knob_needle(e)) {
                lower = e == job.element;
                break;
            }
        }
        bool kppm = g.name == "RSBN_KPPM";
        QColor colour = kppm ? QColor(0xFF, 0xC0, 0x30) : lower ? MARK : QColor(0xFF, 0xD0, 0x40);
        double head = std::clamp(len * 0.12, 6.0, 16.0);
        QPainterPath arrow;
        arrow.moveTo(px + len, py);
        arrow.lineTo(px + len - head, py - head * 0.55);
        arrow.lineTo(px + len - head, py + head * 0.55);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
        p.setBrush(colour);
        p.drawPath(arrow);
        QPen bar(colour, kppm ? 3.0 : 2.4, Qt::SolidLine, Qt::FlatCap);
        p.setPen(bar);
        double from = px - std::min(px, len * 0.2);
        if (lower && !kppm) {
            p.drawLine(QPointF(from, py - 3.5), QPointF(px + len - head, py - 3.5));
            p.drawLine(QPointF(from, py + 3.5), QPointF(px + len - head, py + 3.5));
        } else {
            p.drawLine(QPointF(from, py), QPointF(px + len - head, py));
        }
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawEllipse(QPointF(px, py), 5, 5);
        return image;
    }
    QColor colour = g.name.find("ADF") != std::string::npos && job.element->resource_id % 2 ? AMBER : MARK;
    QPainterPath body;
    body.moveTo(px - std::min(px, len * 0.2), py - half * 0.8);
    body.lineTo(px + len * 0.72, py - half);
    body.lineTo(px + len, py);
    body.lineTo(px + len * 0.72, py + half);
    body.lineTo(px - std::min(px, len * 0.2), py + half * 0.8);
    body.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.setBrush(colour);
    p.drawPath(body);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawEllipse(QPointF(px, py), half * 1.8, half * 1.8);
    return image;
}

// The gear indicator's red lamps (legs not down and locked, the gear and take-off
// warnings) among its green ones.
bool gear_red_lamp(const GaugeInfo& g, uint32_t picture) {
    return g.name == "GearInd" && picture >= 0x9605 && picture <= 0x9609;
}

// A lamp's lens in `r`, lit or dark: red for warnings, green for the gear, amber
// for the rest; a round lens when square, else a legend plate with the gauge's caption.
void lamp(QPainter& p, const GaugeInfo& g, uint32_t picture, QRectF r, bool on) {
    const face::Legend* own = nullptr;
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->resource_id == picture && e->element_type == ELEMENT_TYPE_ICON) own = legend_at(g, QPoint(e->position.x, e->position.y));
    }
    const face::Lens lens = own ? own->lens : face::Lens::Usual;
    QColor colour = lens == face::Lens::Amber   ? AMBER
                    : lens == face::Lens::Green ? GREEN
                    : lens == face::Lens::Red   ? RED
                    : lens == face::Lens::White ? QColor(0xF0, 0xF0, 0xE8)
                    : g.name.find("Error") != std::string::npos || g.name.find("Warn") != std::string::npos ||
                            g.name.find("AUASP") != std::string::npos || gear_red_lamp(g, picture)
                        ? RED
                    : g.name.find("Gear") != std::string::npos ? GREEN
                                                                 : AMBER;
    QColor face = on ? colour : colour.darker(420);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 1.5));
    p.setBrush(face);
    if (std::fabs(r.width() - r.height()) < 4) {
        QRadialGradient lg(r.center(), r.width() / 2);
        lg.setColorAt(0, on ? face.lighter(150) : face);
        lg.setColorAt(1, face);
        p.setBrush(lg);
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    } else {
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
        std::string legend = caption_of(g.name);
        if (own) legend = own->text;
        double px = std::min(r.height() * 0.45, r.width() * 1.4 / std::max<std::size_t>(3, legend.size()));
        caption(p, r, legend, on ? QColor(0x20, 0x10, 0x00) : QColor(0x70, 0x70, 0x60), px);
    }
}

QImage icon_picture(const GaugeInfo& g, const Job& job) {
    const ELEMENT_ICON* icon = as_icon(job.element);
    QImage image(job.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(0, 0, job.size.width(), job.size.height());
    uint32_t n = icon->picture_count;
    int i = job.image;
    bool lit = (job.element->image_flags & IMAGE_USE_BRIGHT) != 0;
    if (const Legend* l = legend_of(g.name, job.element->resource_id + static_cast<uint32_t>(i))) {
        QString text = QString::fromUtf8(l->text);
        QRectF box = r.adjusted(1, 1, -1, -1);
        p.setPen(QPen(QColor(0x08, 0x08, 0x08), 1.2));
        if (l->kind == Legend::Plate) {
            p.setBrush(QColor(0x10, 0x10, 0x10));
            p.drawRoundedRect(box, 3, 3);
            caption(p, box, l->text, MARK, std::min(r.height() * 0.55, r.width() * 1.5 / std::max(3, static_cast<int>(text.size()))));
        } else if (l->kind == Legend::Flag) {
            // red and white stripes, the letter where the flag shows past the card
            p.setBrush(MARK);
            p.drawRect(box);
            p.setPen(Qt::NoPen);
            p.setBrush(RED);
            for (double x = box.left() - box.height(); x < box.right(); x += box.height()) {
                QPolygonF stripe({QPointF(x, box.bottom()), QPointF(x + box.height() * 0.5, box.bottom()),
                                  QPointF(x + box.height() * 1.5, box.top()), QPointF(x + box.height(), box.top())});
                p.drawPolygon(stripe.intersected(QPolygonF(box)));
            }
            QRectF letter(box.right() - box.height() * 1.1, box.top(), box.height() * 1.1, box.height());
            p.setBrush(MARK);
            p.drawRect(letter);
            caption(p, letter, l->text, Qt::black, box.height() * 0.8);
        } else {
            QColor face = AMBER;
            p.setBrush(face);
            p.drawRoundedRect(box, 3, 3);
            caption(p, box, l->text, QColor(0x20, 0x10, 0x00), std::min(r.height() * 0.6, r.width() * 1.4 / std::max(3, static_cast<int>(text.size()))));
        }
        return image;
    }
    if (n == 10) {
        // a digit in its window
        p.fillRect(r, QColor(0x10, 0x10, 0x10));
        p.setFont(mono_font(static_cast<int>(r.height() * 0.75), true));
        p.setPen(lit ? AMBER : MARK);
        p.drawText(r, Qt::AlignCenter, QString::number(i));
    } else if (n == 3 || (n == 2 && !lit && r.height() > r.width() * 1.2)) {
        // a toggle switch: 0 down (off), 1 middle, 2 up (on)
        if (job.element->previous_element == nullptr || job.element == *g.gauge->elements_list) plate(p, r);
        QPointF c = r.center();
        double w = std::min(r.width(), r.height()) * 0.5;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0x9A, 0x9E, 0x9E));
        p.drawEllipse(c, w * 0.45, w * 0.45);
        int position = n == 3 ? i : (i == 0 ? 0 : 2);
        double dy = (position == 2 ? -1 : position == 0 ? 1 : 0) * r.height() * 0.3;
        p.setPen(QPen(QColor(0xE0, 0xE0, 0xD8), std::max(2.0, w * 0.22), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(0, dy));
        if (lit) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 120, 90));
            p.drawEllipse(c, w * 0.8, w * 0.8);
        }
    } else if (n == 5) {
        // a rotary selector with five positions
        QPointF c = r.center();
        double kr = std::min(r.width(), r.height()) * 0.4;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(0x18, 0x1A, 0x1A));
        p.drawEllipse(c, kr, kr);
        double a = (-150 + i * 30) * PI / 180.0;
        p.setPen(QPen(MARK, std::max(2.0, kr * 0.2), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(a), -std::cos(a)) * kr * 0.9);
    } else {
        // a lamp with its legend: dark when image 0 of two, lit otherwise
        lamp(p, g, job.element->resource_id, r, n == 1 || i > 0);
    }
    return image;
}

// The cells of a drum or tape: from its face, or the usual digit drum for a
// drum over 0..1000 (a digit every hundred). Null: the face says nothing.
bool cells_of(const GaugeInfo& g, const ELEMENT_MOVING_IMAGE* m, face::Drum* out) {
    if (const face::Drum* d = drum_of(g.data, m->header.resource_id)) {
        *out = *d;
        return true;
    }
    if (travels_vertically(m) && m->min_y == 0 && m->max_y == 1000) {
        *out = face::digit_drum(m->header.resource_id);
        return true;
    }
    return false;
}

// A vertical strip running both ways from 0 with no cells of its own: the
// attitude indicator's pitch ladder.
bool pitch_ladder(const GaugeInfo& g, const ELEMENT_MOVING_IMAGE* m) {
    face::Drum cells;
    return travels_vertically(m) && m->min_y < 0 && m->max_y > 0 && !cells_of(g, m, &cells);
}

QImage moving_picture(const GaugeInfo& g, const Job& job) {
    const ELEMENT_MOVING_IMAGE* m = as_moving(job.element);
    QSize w = job.window;
    bool vertical = travels_vertically(m);
    QImage image;
    Notes notes;
    face::Drum cells;
    bool known = cells_of(g, m, &cells) && cells.step > 0 && cells.to >= cells.from;
    double lo = vertical ? m->min_y : m->min_x, hi = vertical ? m->max_y : m->max_x;
    if (pitch_ladder(g, m) && !known) {
        // a pitch ladder: sky above, ground below, a bar every 10 degrees. The
        // host moves the picture by the value's place between the element's
        // minimum and maximum, so the value v stands in the middle of the
        // window (where the dial's centre is) when it lies that share of the
        // travel down the picture; ±20 degrees fill the window.
        lo = m->min_y;
        hi = m->max_y;
        double per = w.height() / 40.0;  // pixels per degree
        int height = static_cast<int>(std::lround(w.height() + std::fabs(hi - lo) * per));
        image = QImage(w.width(), std::min(height, 16384), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        auto y_of = [&](double v) { return w.height() / 2.0 + (v - lo) / (hi - lo) * (image.height() - w.height()); };
        double horizon = y_of(0);
        p.fillRect(QRectF(0, 0, image.width(), horizon), QColor(0x2E, 0x7C, 0xC8));
        p.fillRect(QRectF(0, horizon, image.width(), image.height() - horizon), QColor(0x6B, 0x47, 0x2A));
        p.setPen(QPen(MARK, 2));
        for (double v = std::ceil(std::min(lo, hi) / 10) * 10; v <= std::max(lo, hi); v += 10) {
            double half = v == 0 ? image.width() / 2.0 : image.width() * 0.12;
            p.drawLine(QPointF(image.width() / 2.0 - half, y_of(v)), QPointF(image.width() / 2.0 + half, y_of(v)));
        }
    } else if (!known || hi <= lo) {
        problem(g.name + ": the drum or tape " + QString::number(m->header.resource_id, 16).toStdString() +
                " has no cells in its face");
        return {};
    } else if (vertical) {
        // one cell a window high per step; the host moves the picture by the
        // value's place between the element's minimum and maximum
        double per = w.height() / cells.step;
        int height = static_cast<int>(std::lround(w.height() + (hi - lo) * per));
        image = QImage(w.width(), std::min(height, 16384), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x12, 0x12, 0x12));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(MARK);
        int steps = static_cast<int>(std::floor((cells.to - cells.from) / cells.step + 1e-6));
        for (int k = 0; k <= steps; ++k) {
            double v = cells.from + k * cells.step;
            char text[32];
            face::cell_text(cells, v, text, sizeof text);
            QString t = QString::fromLatin1(text);
            int px = static_cast<int>(w.height() * 0.78);
            QFont font = mono_font(px, true);
            while (px > 6 && QFontMetricsF(font).horizontalAdvance(t) > w.width() - 1) font = mono_font(--px, true);
            p.setFont(font);
            double centre = (v - lo) * per + w.height() / 2.0;
            p.drawText(QRectF(0, centre - w.height() / 2.0, w.width(), w.height()), Qt::AlignCenter, t);
            notes.cell(centre, t);
        }
    } else {
        // a tape: six steps in the window, a mark at every cell, numbers at every n-th
        double per = w.width() / (6.0 * cells.step);
        int width = static_cast<int>(std::lround(w.width() + (hi - lo) * per));
        image = QImage(std::min(width, 16384), w.height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x12, 0x12, 0x12));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(sans_font(static_cast<int>(w.height() * 0.45), true));
        int steps = static_cast<int>(std::floor((cells.to - cells.from) / cells.step + 1e-6));
        for (int k = 0; k <= steps; ++k) {
            double v = cells.from + k * cells.step;
            double x = (v - lo) * per + w.width() / 2.0;
            bool numbered = cells.number_every <= 1 || k % cells.number_every == 0;
            p.setPen(QPen(MARK, 1.5));
            p.drawLine(QPointF(x, 0), QPointF(x, w.height() * (numbered ? 0.35 : 0.2)));
            if (!numbered) continue;
            char text[32];
            face::cell_text(cells, v, text, sizeof text);
            QString t = QString::fromLatin1(text);
            p.drawText(QRectF(x - 30, w.height() * 0.35, 60, w.height() * 0.65), Qt::AlignCenter, t);
            notes.cell(x, t);
        }
    }
    notes.store(image);
    image.setText(QString::fromLatin1(vkdisplay::WINDOW_TEXT_KEY), QString::asprintf("%d,%d", w.width(), w.height()));
    return image;
}

// The attitude ball: sky over ground with a pitch ladder, turning about its centre.
QImage attitude_ball(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(0, 0, size.width(), size.height());
    p.fillRect(QRectF(0, 0, r.width(), r.height() / 2), QColor(0x2E, 0x7C, 0xC8));
    p.fillRect(QRectF(0, r.height() / 2, r.width(), r.height() / 2), QColor(0x6B, 0x47, 0x2A));
    p.setPen(QPen(MARK, 2));
    p.drawLine(QPointF(0, r.height() / 2), QPointF(r.width(), r.height() / 2));
    double step = r.height() / 16;
    for (int k = -6; k <= 6; ++k) {
        if (k == 0) continue;
        double y = r.height() / 2 - k * step;
        double half = r.width() * (k % 2 ? 0.05 : 0.1);
        p.drawLine(QPointF(r.width() / 2 - half, y), QPointF(r.width() / 2 + half, y));
    }
    return image;
}

// A heading card, 0 at the top and growing clockwise, numerals every 30 degrees
// in tens with N, E, S, W at the quarters, upright as seen from the middle; ticks
// every 5 degrees, longer every 10. A ring card leaves its middle open for what
// lies under it.
QImage heading_card(QSize size, QPointF c, double ring) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    double r = std::min({c.x(), c.y(), size.width() - c.x(), size.height() - c.y()}) - 1;
    double inner = ring > 0 ? r * (1 - ring) : 0;
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    if (inner > 0) disc.addEllipse(c, inner, inner);  // odd-even fill: a ring
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x20, 0x21));
    p.drawPath(disc);
    double band = r - inner;
    double scale = inner > 0 ? band / r : 0.3;  // ticks and numerals share the band
    int px = std::max(8, static_cast<int>(inner > 0 ? band * 0.38 : r * 0.13));
    p.setFont(sans_font(px, true));
    const char* quarters[] = {"N", "E", "S", "W"};
    for (int deg = 0; deg < 360; deg += 5) {
        bool ten = deg % 10 == 0, thirty = deg % 30 == 0;
        double len = r * scale * (thirty ? 0.45 : ten ? 0.33 : 0.2);
        tick(p, c, deg - 90.0, r * 0.97 - len, r * 0.97, thirty ? 2.2 : ten ? 1.6 : 1.0);
        if (!thirty) continue;
        p.save();
        p.translate(c);
        p.rotate(deg);
        QString text = deg % 90 == 0 ? QString::fromLatin1(quarters[deg / 90]) : QString::number(deg / 10);
        double y = -(r * 0.97 - r * scale * 0.45 - px * 0.15);
        p.setPen(deg % 90 == 0 ? QColor(0xFF, 0xC0, 0x30) : MARK);
        p.drawText(QRectF(-px * 2, y, px * 4, px * 1.2), Qt::AlignHCenter | Qt::AlignTop, text);
        p.restore();
    }
    p.setPen(QPen(QColor(0x44, 0x48, 0x48), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    if (inner > 0) p.drawEllipse(c, inner, inner);
    return image;
}

// A scale disc turning under a window: 36 ticks and the digits 0..9 (the fine
// cards make one turn per ten units), or the latitude corrector's 0..90 at three
// degrees of turn per degree.
QImage scale_disc(QSize size, QPointF c, bool latitude) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    double r = std::min({c.x(), c.y(), size.width() - c.x(), size.height() - c.y()}) - 1;
    p.setPen(QPen(QColor(0x44, 0x48, 0x48), 1));
    p.setBrush(QColor(0x1E, 0x20, 0x21));
    p.drawEllipse(c, r, r);
    int px = std::max(8, static_cast<int>(r * 0.2));
    const int ticks = latitude ? 24 : 50;  // every 5 degrees of latitude, five per digit
    for (int k = 0; k < ticks; ++k) {
        bool major = latitude ? k % 2 == 0 : k % 5 == 0;
        tick(p, c, 360.0 * k / ticks - 90.0, r * (major ? 0.8 : 0.88), r * 0.97, major ? 1.8 : 1.0);
    }
    for (int k = 0; k < 10; ++k) {
        double deg = latitude ? 30.0 * k : 36.0 * k;
        p.save();
        p.translate(c);
        p.rotate(deg);
        p.setFont(sans_font(px, true));
        p.setPen(MARK);
        p.drawText(QRectF(-px * 2, -r * 0.8, px * 4, px * 1.2), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(latitude ? 10 * k : k));
        p.restore();
    }
    return image;
}

// A fixed marker turning about a pivot below it: a red wedge pointing up.
QImage marker_picture(QSize size, QPointF pivot) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    double top = 2, half = std::min(pivot.x(), size.width() - pivot.x()) - 0.5;
    QPainterPath wedge;
    wedge.moveTo(pivot.x() - half, top);
    wedge.lineTo(pivot.x() + half, top);
    wedge.lineTo(pivot.x(), top + pivot.y() * 0.22);
    wedge.closeSubpath();
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(RED);
    p.drawPath(wedge);
    return image;
}

// A slip ball.
QImage ball_picture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(0, 0, size.width(), size.height()).adjusted(1, 1, -1, -1);
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.6);
    g.setColorAt(0, QColor(0x70, 0x70, 0x70));
    g.setColorAt(1, QColor(0x08, 0x08, 0x08));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(r);
    return image;
}

QImage sprite_picture(const GaugeInfo& g, const Job& job) {
    const ELEMENT_HEADER* e = job.element;
    QPointF pivot(e->ofs.x, e->ofs.y);
    if (g.name == "ATT_AGD_1") return attitude_ball(job.size);
    if (g.card_radius > 0 && e->ofs.x == g.card_radius && compass_gauge(g.name)) {
        // the command instrument's bars and flags show through the middle of its card
        return heading_card(job.size, pivot, g.name == "RSBN_KPPM" ? 0.22 : 0);
    }
    if (e->ofs.y > 3 * e->ofs.x) return marker_picture(job.size, pivot);
    if (e->ofs.x == e->ofs.y && e->ofs.x < 24) return ball_picture(job.size);
    return scale_disc(job.size, pivot, g.name == "GPK52_PULT");
}

QImage glass_picture(QSize s) {
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, QColor(255, 255, 255, 38));
    g.setColorAt(0.45, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(s.width() * 0.1, s.height() * 0.06, s.width() * 0.5, s.height() * 0.35));
    return image;
}

QImage slider_picture(QSize s) {
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(MARK);
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 2, 2);
    return image;
}

// ---------------------------------------------------------------- jobs of a gauge

// An icon's picture no larger than the room up to the next icon right of it
// and below it, so neighbouring lamps never cover each other.
QSize spaced(const GaugeInfo& g, const ELEMENT_HEADER* e, QSize size) {
    int w = size.width(), h = size.height();
    for (const ELEMENT_HEADER* o : g.elements) {
        if (o == e) continue;
        int dx = o->position.x - e->position.x, dy = o->position.y - e->position.y;
        if (dx == 0 && dy == 0) continue;
        if (o->element_type == ELEMENT_TYPE_MOVING_IMAGE) {
            // a strip or drum window below and to the right: the picture gives up
            // whichever side keeps more of it (the ARK-11's channel digit above its scale)
            if (dx < w && dy < h && (dx > 0 || dy > 0) && dx > -w && dy > -h) {
                const int narrower = dx > 0 ? (dx - 3) * h : 0, lower = dy > 0 ? w * (dy - 3) : 0;
                if (narrower >= lower && dx > 0) w = std::max(4, dx - 3);
                else if (dy > 0) h = std::max(4, dy - 3);
            }
            continue;
        }
        if (o->element_type != ELEMENT_TYPE_ICON) continue;
        if (dy >= 0 && dy < h && dx > 0 && dx < w) w = std::max(4, dx - 3);
        if (dx >= 0 && dx < w && dy > 0 && dy < h) h = std::max(4, dy - 3);
    }
    return QSize(w, h);
}

// How far a needle reaches from its pivot: to its table's points, else to the
// edge of its card or dial (a pointer turning off the middle stays inside it).
double needle_length(const GaugeInfo& g, const ELEMENT_HEADER* e) {
    const ELEMENT_NEEDLE* n = as_needle(e);
    QSize face = g.face;
    QPoint at(e->position.x, e->position.y);
    double len = 0;
    for (uint32_t i = 0; n->nonlinearity && i < n->nonlinearity_count && i < 1024; ++i) {
        len = std::max(len, std::hypot(n->nonlinearity[i].pt.x - e->position.x, n->nonlinearity[i].pt.y - e->position.y) * 0.92);
    }
    if (len <= 0) {
        len = g.card_radius > 0 ? g.card_radius * 0.9 : std::min(face.width(), face.height()) * 0.40;
        double off = std::hypot(at.x() - face.width() / 2.0, at.y() - face.height() / 2.0);
        double dial = std::min(face.width(), face.height()) / 2.0 * 0.85;
        bool round = g.data ? g.data->look == face::Look::Round : listed(ROUND_GAUGES, g.name);
        if (round && e->ofs.x != e->ofs.y && off > dial * 0.1) len = std::max(16.0, std::min(len, dial - off - 4));
        if (g.data && g.data->look == face::Look::Panel) len = std::min(len, std::max(16.0, e->ofs.y * 1.5));
        std::vector<QPointF> pivots = pointer_pivots(g.elements);
        if (round && pivots.size() >= SMALL_DIALS && std::find(pivots.begin(), pivots.end(), QPointF(at)) != pivots.end()) {
            len = std::min(len, small_dial_reach(pivots, QPointF(at)));
        }
    }
    if (g.name == "AUASP_Vk42") {  // the second long needle is the g-load needle
        int count = 0;
        for (const ELEMENT_HEADER* o : g.elements) {
            if (o->element_type == ELEMENT_TYPE_NEEDLE && o->resource_id != 0xFFFFFFFFu) ++count;
            if (o == e) break;
        }
        if (count == 2) len *= 0.55;
    }
    return len;
}

std::vector<Job> jobs_of(const GaugeInfo& g) {
    std::vector<Job> jobs;
    const ELEMENT_HEADER* root = g.gauge->elements_list ? *g.gauge->elements_list : nullptr;
    QSize face = g.face;
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->resource_id == 0xFFFFFFFFu) continue;
        const ELEMENT_HEADER* parent = g.parent.at(e);
        QPoint at(e->position.x, e->position.y);
        switch (e->element_type) {
            case ELEMENT_TYPE_STATIC_IMAGE: {
                if (e == root) {
                    jobs.push_back({Job::Face, e, 0, face, {}});
                } else if (e->image_flags & IMAGE_OVERLAY_LAYER) {
                    jobs.push_back({Job::Glass, e, 0, face - QSize(at.x(), at.y()), {}});
                } else {
                    QRect box = mouse_box_at(g.gauge, at);
                    // a picture at the face's corner with no button of its own lies over the whole instrument
                    QSize size = box.isValid() ? box.size() : at == QPoint(0, 0) ? face : QSize(face.width() / 4, face.height() / 4);
                    jobs.push_back({Job::Plate, e, 0, size, {}});
                }
                break;
            }
            case ELEMENT_TYPE_NEEDLE: {
                double len = needle_length(g, e);
                int w = static_cast<int>(e->ofs.x + len);
                int h = std::max(4, 2 * e->ofs.y);
                // a needle whose pivot is its middle is a knob of that size
                if (e->ofs.x > 0 && e->ofs.x == e->ofs.y && (e->ofs.x < len * 0.5 || symbol_needle(e))) w = 2 * e->ofs.x;
                jobs.push_back({Job::Needle, e, 0, QSize(std::min(w, MAX_SIDE), std::min(h, MAX_SIDE)), {}});
                break;
            }
            case ELEMENT_TYPE_ICON: {
                const ELEMENT_ICON* icon = as_icon(e);
                if ((e->image_flags & IMAGE_OVERLAY_LAYER) && icon->picture_count == 1 && at == QPoint(0, 0) && e != root) {
                    // the glass over the whole instrument, switched by an icon
                    jobs.push_back({Job::Glass, e, 0, face, {}});
                    break;
                }
                if (const Legend* l = legend_of(g.name, e->resource_id)) {
                    QSize size = l->kind == Legend::Flag ? QSize(56, 22) : QSize(52, 24);
                    size = spaced(g, e, size);
                    for (uint32_t i = 0; i < icon->picture_count && i < 64; ++i) jobs.push_back({Job::Icon, e, static_cast<int>(i), size, {}});
                    break;
                }
                QSize size;
                if (e == root || (parent == root && at == QPoint(0, 0) && root->element_type != ELEMENT_TYPE_STATIC_IMAGE) ||
                    (at == QPoint(0, 0) && parent && parent->position.x == 0 && parent->position.y == 0 &&
                     parent->element_type == ELEMENT_TYPE_ICON)) {
                    size = face;
                } else {
                    QRect box = mouse_box_at(g.gauge, at);
                    int side = std::max(12, std::min(face.width(), face.height()) / 6);
                    size = box.isValid() ? box.size() : QSize(side, icon->picture_count == 10 ? side * 4 / 3 : side);
                    if (at == QPoint(0, 0) && !box.isValid()) size = face;
                    if (!box.isValid() && at != QPoint(0, 0)) size = spaced(g, e, size);
                }
                size = size.boundedTo(face - QSize(std::max(0, at.x()) , std::max(0, at.y()))).expandedTo(QSize(4, 4));
                for (uint32_t i = 0; i < icon->picture_count && i < 64; ++i) jobs.push_back({Job::Icon, e, static_cast<int>(i), size, {}});
                break;
            }
            case ELEMENT_TYPE_SLIDER: {
                auto* sl = reinterpret_cast<const ELEMENT_SLIDER*>(e);
                QSize size(std::max(6, face.width() / 40), std::max(12, face.height() / 12));
                // the deviation bars of a heading instrument lie across its dial, centred
                // on it when at rest: a bar moving sideways stands upright, and so on
                double dx = g.centre.x() - at.x(), dy = g.centre.y() - at.y();
                if (g.card_radius > 0 && compass_gauge(g.name)) {
                    if (sl->scale_x != 0 && sl->scale_y == 0 && std::fabs(dx) <= 6 && dy > 8) {
                        size = QSize(std::max(2, static_cast<int>(std::lround(2 * dx))), static_cast<int>(std::lround(2 * dy)));
                    } else if (sl->scale_y != 0 && sl->scale_x == 0 && std::fabs(dy) <= 6 && dx > 8) {
                        size = QSize(static_cast<int>(std::lround(2 * dx)), std::max(2, static_cast<int>(std::lround(2 * dy))));
                    }
                }
                jobs.push_back({Job::Slider, e, 0, size, {}});
                break;
            }
            case ELEMENT_TYPE_MOVING_IMAGE: {
                QSize window = moving_window(as_moving(e), face);
                int w = window.width(), h = window.height();
                for (const ELEMENT_HEADER* o : g.elements) {
                    if (o == e || o->element_type != ELEMENT_TYPE_MOVING_IMAGE) continue;
                    int dx = o->position.x - at.x(), dy = o->position.y - at.y();
                    if (dx > 0 && dx < w && std::abs(dy) < h) w = std::max(6, dx - 1);
                    if (dy > 0 && dy < h && std::abs(dx) < w) h = std::max(8, dy - 1);
                }
                // a drum narrowed to its pitch keeps a digit's proportions
                if (w < window.width()) h = std::min(h, std::max(8, w * 3 / 2));
                if (pitch_ladder(g, as_moving(e))) {
                    // the ladder's window reaches as far right and down of the dial's centre as left and up
                    w = static_cast<int>(std::lround(2 * (g.centre.x() - at.x())));
                    h = static_cast<int>(std::lround(2 * (g.centre.y() - at.y())));
                    w = std::clamp(w, 8, face.width() - at.x());
                    h = std::clamp(h, 8, face.height() - at.y());
                }
                jobs.push_back({Job::Moving, e, 0, {}, QSize(w, h)});
                break;
            }
            case ELEMENT_TYPE_SPRITE: {
                QSize size(2 * e->ofs.x, 2 * e->ofs.y);
                if (g.name == "ATT_AGD_1" || size.width() < 8 || size.height() < 8) {
                    int side = std::max(8, 2 * std::max(e->ofs.x, e->ofs.y));
                    if (side < 16) side = std::min(face.width(), face.height()) * 2;
                    size = QSize(side, side);
                }
                jobs.push_back({Job::Sprite, e, 0, size.boundedTo(QSize(MAX_SIDE, MAX_SIDE)), {}});
                break;
            }
            default: break;
        }
    }
    return jobs;
}

const ELEMENT_HEADER* first_overlay(const GaugeInfo& g) {
    for (const ELEMENT_HEADER* e : g.elements) {
        if (e->element_type == ELEMENT_TYPE_STATIC_IMAGE && (e->image_flags & IMAGE_OVERLAY_LAYER)) return e;
    }
    return nullptr;
}

bool round_gauge(const GaugeInfo& g) {
    return g.data ? g.data->look == face::Look::Round : listed(ROUND_GAUGES, g.name) || compass_gauge(g.name);
}

// The bezel laid over a round instrument's moving parts: plate and ring, and a
// black mask over the dial that is open only where the drums and strips behind
// it have their windows and where the sliders run, so no edge of a window shows.
// Bank marks stand on the mask.
QImage bezel_picture(const GaugeInfo& g, QSize s) {
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPointF c;
    double r;
    round_dial(p, s, g.centre, &c, &r);
    QPainterPath dial;
    dial.addEllipse(c, r, r);
    QPainterPath open;
    for (const Job& j : jobs_of(g)) {
        QPointF at(j.element->position.x, j.element->position.y);
        if (j.kind == Job::Moving) open.addRect(QRectF(at, QSizeF(j.window)));
        if (j.kind == Job::Slider) open.addRect(QRectF(at.x() - 1, c.y() - r, j.size.width() + 2, 2 * r));
    }
    open = open.isEmpty() ? dial : dial.intersected(open);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillPath(open, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int b : {-60, -45, -30, -20, -10, 0, 10, 20, 30, 45, 60}) {
        double a = (-90 + b) * PI / 180.0;
        QPointF d(std::cos(a), std::sin(a));
        if (open.contains(c + d * r * 0.84) || open.contains(c + d * r * 0.98)) continue;
        tick(p, c, -90 + b, r * 0.84, r * 0.98, b == 0 ? r * 0.04 : r * 0.025);
    }
    return image;
}

QImage draw(const GaugeInfo& g, const Job& job) {
    switch (job.kind) {
        case Job::Face: return face_picture(g, job);
        case Job::Plate: {
            if (job.size == g.face && job.element->position.x == 0 && job.element->position.y == 0 && round_gauge(g)) {
                return bezel_picture(g, job.size);
            }
            QImage image(job.size.expandedTo(QSize(4, 4)), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            plate(p, QRectF(0, 0, image.width(), image.height()));
            return image;
        }
        case Job::Glass: {
            QImage image = glass_picture(job.size.expandedTo(QSize(4, 4)));
            if (g.card_radius > 0 && compass_gauge(g.name) && job.element == first_overlay(g)) {
                // the aircraft stands still over the turning card and the pointers
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                aircraft_symbol(p, g.centre - QPointF(job.element->position.x, job.element->position.y), g.card_radius * 0.32);
            }
            return image;
        }
        case Job::Needle: return needle_picture(g, job);
        case Job::Icon: return icon_picture(g, job);
        case Job::Slider: return slider_picture(job.size);
        case Job::Moving: return moving_picture(g, job);
        case Job::Sprite: return sprite_picture(g, job);
    }
    return {};
}

// Writes only when the bytes differ, so pictures keep their time stamps.
bool write_png(const QImage& image, const QString& path, bool* written) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) return false;
    }
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) {
        *written = false;
        return true;
    }
    old.close();
    QString temp = path + ".part";
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) return false;
    out.close();
    QFile::remove(path);
    if (!QFile::rename(temp, path)) return false;
    *written = true;
    return true;
}

QImage background(const vkhost::PanelWindow& w, const std::vector<QRect>& boxes) {
    QSize s(std::clamp(w.size_mm_x, 16, MAX_SIDE), std::clamp(w.size_mm_y, 16, MAX_SIDE));
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, s.height());
    g.setColorAt(0, PANEL.lighter(106));
    g.setColorAt(1, PANEL.darker(112));
    p.fillRect(image.rect(), g);
    // panel seams and the recesses the instruments sit in
    p.setPen(QPen(PANEL_DARK, 2));
    for (int x = s.width() / 3; x < s.width(); x += s.width() / 3) p.drawLine(x, 0, x, s.height());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    for (const QRect& b : boxes) p.drawRoundedRect(QRectF(b).translated(2, 3), 4, 4);
    for (int x = 10; x < s.width(); x += std::max(60, s.width() / 8)) {
        screw(p, QPointF(x, 6), 2.5);
        screw(p, QPointF(x, s.height() - 6), 2.5);
    }
    return image;
}

}  // namespace

bool draw_all(const std::string& root, const std::string& panel_cfg, Summary* summary) {
    vkhost::FakePlatform platform;
    vkhost::Host host({root, &platform, root + "vk_artwork", false,
                       [](const std::string& line) { std::fprintf(stderr, "vk_artwork: %s\n", line.c_str()); }, {}});
    bool ok = true;
    std::map<std::string, QSize> faces;  // "module!gauge" -> face size
    for (const char* name : MODULES) {
        std::string error;
        vkhost::Module* m = host.load_module(name, &error);
        if (m == nullptr) {
            std::fprintf(stderr, "vk_artwork: module %s cannot be loaded: %s\n", name, error.c_str());
            ok = false;
            continue;
        }
        ++summary->modules;
        QString folder = QString::fromStdString(root + "gauges/" + name);
        QDir().mkpath(folder);
        std::map<uint32_t, bool> done;
        std::map<uint32_t, std::array<double, 4>> ranges;
        for (const GAUGEHDR* gauge : m->gauges) {
            GaugeInfo info = study(name, gauge);
            ++summary->gauges;
            faces.emplace(std::string(name) + "!" + info.name, info.face);
            for (const Job& job : jobs_of(info)) {
                uint32_t id = job.element->resource_id + static_cast<uint32_t>(job.image);
                if (job.kind == Job::Moving) {
                    // one picture serves drums of one range only: its cells stand at the range's places
                    const ELEMENT_MOVING_IMAGE* mi = as_moving(job.element);
                    auto [it, fresh] = ranges.try_emplace(id, std::array<double, 4>{mi->min_x, mi->max_x, mi->min_y, mi->max_y});
                    if (!fresh && it->second != std::array<double, 4>{mi->min_x, mi->max_x, mi->min_y, mi->max_y}) {
                        problem(info.name + ": drums of different ranges share the picture " + QString::number(id, 16).toStdString());
                    }
                }
                if (done.count(id)) continue;  // a picture two elements share is drawn once
                done[id] = true;
                QImage image = draw(info, job);
                if (image.isNull()) continue;
                bool written = false;
                QString path = QString::fromStdString(root + "gauges/" + vkdisplay::picture_name(name, id));
                if (!write_png(image, path, &written)) {
                    std::fprintf(stderr, "vk_artwork: %s cannot be written\n", path.toStdString().c_str());
                    ok = false;
                }
                ++summary->pictures;
                summary->written += written ? 1 : 0;
            }
        }
    }
    for (const std::string& p : problems()) std::fprintf(stderr, "vk_artwork: %s\n", p.c_str());
    if (!problems().empty()) ok = false;
    problems().clear();
    // window backgrounds, with a recess behind every placed gauge
    vkhost::PanelConfig cfg = vkhost::read_panel_config(panel_cfg.empty() ? root + "panel/panel.cfg" : panel_cfg);
    for (const vkhost::PanelWindow& w : cfg.windows) {
        if (w.background.empty() || w.size_mm_x <= 0 || w.size_mm_y <= 0) continue;
        std::vector<QRect> boxes;
        for (const vkhost::PanelGauge& pg : w.gauges) {
            auto it = faces.find(pg.module + "!" + pg.gauge);
            if (it == faces.end() || pg.w <= 0) continue;
            int h = pg.h > 0 ? pg.h : pg.w * it->second.height() / std::max(1, it->second.width());
            boxes.emplace_back(pg.x, pg.y, pg.w, h);
        }
        bool written = false;
        QString path = QString::fromStdString(root + "panel/" + w.background);
        if (!write_png(background(w, boxes), path, &written)) {
            std::fprintf(stderr, "vk_artwork: %s cannot be written\n", path.toStdString().c_str());
            ok = false;
        }
        ++summary->backgrounds;
        summary->written += written ? 1 : 0;
    }
    return ok;
}

}  // namespace vkartwork
