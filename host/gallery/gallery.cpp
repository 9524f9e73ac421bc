/*
 * Loads the default panel into a host on a fake platform, starts it from the ready-to-fly scenario
 * when that file reads, runs frames to settle and opens every window, then takes the shown
 * instance of each wanted gauge prototype of each wanted module. block_of saves every element's
 * state, lets drive set needles, drums, icons and turning cards for one State while it gathers
 * caption text, paints the gauge scaled into a cell, and restores the saved states before the next
 * State. write_module packs the blocks into rows and sheets, and write_sheet paints frames,
 * pictures and captions and saves a PNG whose "vk-cells" text lists each picture's rectangle. Any
 * failure stops the run with its reason in the error text.
 */
#include "host/gallery/gallery.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gauge_core/gauge_face.h"
#include "host/artwork/faces.h"
#include "host/artwork/artwork.h"
#include "host/display/fonts.h"
#include "host/display/panel_painter.h"
#include "host/display/pictures.h"
#include "host/fake_platform.h"
#include "host/host.h"
#include "host/panel_config.h"
#include "host/scenario.h"

namespace vkgallery {

using vkartwork::face_of;

const char* state_name(State s) {
    switch (s) {
        case State::Min: return "min";
        case State::Mid: return "mid";
        case State::Max: return "max";
        case State::Start: return "start";
    }
    // Reached only by a value outside the four enumerators, which the switch alone would leave
    // without a return.
    return "?";
}

namespace {

// Frames run before the pictures: past the panel's start-up window sequence,
// with the ready-to-fly start's power and radios set.
constexpr int SETTLE_FRAMES = 40;
// Turning parts without a scale: where they stand in the three states (degrees
// of turn; a heading card then shows this heading at its index).
constexpr double TURNS[] = {0, 120, 240};
constexpr int CAPTION_HEIGHT = 30;
constexpr int MIN_CELL_WIDTH = 150;
constexpr int GAP = 6;       // between the cells of a gauge
constexpr int MARGIN = 12;   // between gauges and around the sheet
// block_of never enlarges a gauge past twice its pixel size, even when the cell leaves room for
// more.
constexpr double MOST_ENLARGED = 2.0;
const QColor SHEET(0x1E, 0x21, 0x23);
const QColor FRAME(0x55, 0x5B, 0x5E);
const QColor NAME_TEXT(0xF0, 0xF0, 0xE8);
const QColor VALUE_TEXT(0xB8, 0xC4, 0xC0);


// Whole values print without decimals; others get two decimals below 10 in magnitude and one
// above, so 2.5 asks for two and 42.5 for one.
std::string number(double v) {
    char text[32];
    if (std::fabs(v - std::round(v)) < 1e-9) {
        face::number_text(v, 1, 0, text, sizeof text);
    } else {
        face::number_text(v, 1, std::fabs(v) < 10 ? 2 : 1, text, sizeof text);
    }
    return text;
}

// Start falls to 2 like Max; the callers index TURNS only after returning early for Start.
int index_of(State s) { return s == State::Min ? 0 : s == State::Mid ? 1 : 2; }

// fmod keeps the sign of its first operand, so -30 stays -30 and is then moved to 330.
double wrapped360(double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
}

// ---------------------------------------------------------------- the states

double table_low(const ELEMENT_NEEDLE* n) {
    // Starts from entry 0, so the table must hold at least one entry; drive_needle calls this only
    // when nonlinearity_count > 0.
    double v = n->nonlinearity[0].value;
    for (uint32_t i = 0; i < n->nonlinearity_count; ++i) v = std::min(v, n->nonlinearity[i].value);
    return v;
}
double table_high(const ELEMENT_NEEDLE* n) {
    double v = n->nonlinearity[0].value;
    for (uint32_t i = 0; i < n->nonlinearity_count; ++i) v = std::max(v, n->nonlinearity[i].value);
    return v;
}

// The first dial naming this needle as its needle or as a nonzero second_needle; a second_needle
// of 0 means the dial has none.
const face::Dial* dial_of(const face::Face* f, uint32_t needle) {
    if (f == nullptr) return nullptr;
    for (const face::Dial& d : f->dials) {
        // Stops at the first match, so of two dials naming the same needle the earlier one wins.
        if (d.needle == needle || (d.second_needle != 0 && d.second_needle == needle)) return &d;
    }
    return nullptr;
}

const face::Drum* drum_of(const face::Face* f, uint32_t picture) {
    if (f == nullptr) return nullptr;
    for (const face::Drum& d : f->drums) {
        if (d.picture == picture) return &d;
    }
    return nullptr;
}

// A needle at the state: its value and the text of that value.
void drive_needle(ELEMENT_HEADER* e, const face::Face* f, State s, std::vector<std::string>* values) {
    auto* n = reinterpret_cast<ELEMENT_NEEDLE*>(e);
    const bool table = n->nonlinearity != nullptr && n->nonlinearity_count > 0;
    const face::Dial* d = dial_of(f, e->resource_id);
    ELEMENT_STATE& st = e->state;
    const bool start = s == State::Start;
    // At Start a needle never updated, or hidden, adds no caption and its state is left as the
    // gauge set it.
    if (start && (st.updates == 0 || (e->image_flags & IMAGE_HIDDEN))) return;  // not shown
    // The face's scale is used when it declares a linear mapping or the needle has a table to turn
    // values into angles.
    if (d != nullptr && (d->linear.declared() || table)) {
        double v;
        if (start) {
            // what the needle stands at, read through the face's mapping
            v = d->linear.declared() ? d->linear.value + (st.angle - d->linear.angle) / d->linear.degrees_per_unit : st.value_x;
            // a dial of one full turn reads its value within one turn of its start
            const double turn = d->linear.declared() ? std::fabs(360.0 / d->linear.degrees_per_unit) : 0;
            // The step past the last mark: the minor step when set, else the major one.
            const double last_step = d->minor > 0 ? d->minor : d->major;
            // A scale whose span plus one step reaches 99% of a full turn is read round: with 36°
            // a unit the turn is 10, so a 0..9 scale in steps of 1 gives 9 + 1 >= 9.9, and a
            // reading of 12 wraps to 2.
            if (turn > 0 && std::fabs(d->to - d->from) + last_step >= turn * 0.99) {
                v = d->from + std::fmod(std::fmod(v - d->from, turn) + turn, turn);
                // A result within a millionth of a turn of the end is put back at from, so a value
                // a hair below from never reads as the far end.
                if (std::fabs(v - d->from - turn) < turn * 1e-6) v = d->from;
            }
        } else {
            // Min and Max take the scale's ends, Mid their average; the angle then comes from the
            // linear mapping, else from the needle's table.
            v = s == State::Min ? d->from : s == State::Max ? d->to : (d->from + d->to) / 2;
            st.angle = d->linear.declared() ? d->linear.angle_of(v) : vkhost::nonlinear_angle(n->nonlinearity, n->nonlinearity_count, v);
            st.value_x = v;
        }
        char text[32];
        // Mid and Start on a whole-number scale ask for one more decimal, so a middle of 2.5 keeps
        // its half; a printed ".0" is trimmed off again below.
        face::number_text(v, d->divisor, d->decimals + (s != State::Min && s != State::Max && d->decimals == 0 ? 1 : 0), text, sizeof text);
        std::string shown = text;
        // the middle of a whole-number scale prints whole when it is one
        if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0 && d->decimals == 0) shown.resize(shown.size() - 2);
        // degrees stand against the number, other units apart
        if (d->unit != nullptr && *d->unit != '\0') shown += (std::string(d->unit) == "°" ? "" : " ") + std::string(d->unit);
        values->push_back(shown);
    } else if (table) {
        if (start) {
            values->push_back(number(st.value_x));
            return;
        }
        // Without a face, a table's lowest and highest values stand for the scale's ends, and Mid
        // takes their average.
        double lo = table_low(n), hi = table_high(n);
        double v = s == State::Min ? lo : s == State::Max ? hi : (lo + hi) / 2;
        st.angle = vkhost::nonlinear_angle(n->nonlinearity, n->nonlinearity_count, v);
        st.value_x = v;
        values->push_back(number(v));
    } else {
        // a card or pointer read as a direction (0 at the top), or a knob
        if (start) {
            // The angle plus 90 reads with 0 at the top: an angle of -90 shows "at 0°".
            values->push_back("at " + number(std::round(wrapped360(st.angle + 90))) + "°");
            return;
        }
        // turned from where the gauge put it (a horizon starts level, a knob at its detent)
        double turn = TURNS[index_of(s)];
        // A needle never updated starts from -90 (pointing up), any other from its own angle; the
        // state's turn of 0, 120 or 240° is added on.
        st.angle = (st.updates == 0 ? -90.0 : st.angle) + turn;
        values->push_back("+" + number(turn) + "°");
    }
    // Each non-Start state marks the element as updated at least once, the same mark the Start
    // column checks before captioning a part.
    st.updates = std::max<uint32_t>(st.updates, 1);
}

// The cells of a drum or tape between which the states are chosen: the face's,
// the usual digit drum for 0..1000, else none.
bool cells_of(const ELEMENT_MOVING_IMAGE* m, const face::Face* f, double lo, double hi, face::Drum* out) {
    // A drum named by the face is used only with a positive step and to above from; a bad one
    // gives false and never falls back to the digit drum.
    if (const face::Drum* d = drum_of(f, m->header.resource_id)) {
        *out = *d;
        return out->step > 0 && out->to > out->from;
    }
    // Only a range of exactly 0..1000 gets the usual digit drum.
    if (lo == 0 && hi == 1000) {
        *out = face::digit_drum(m->header.resource_id);
        return true;
    }
    return false;
}

void drive_moving(ELEMENT_HEADER* e, const face::Face* f, State s, std::vector<std::string>* values) {
    auto* m = reinterpret_cast<ELEMENT_MOVING_IMAGE*>(e);
    // Vertical first, so a part moving on both axes captions its y value before its x value.
    for (bool vertical : {true, false}) {
        double lo = vertical ? m->min_y : m->min_x, hi = vertical ? m->max_y : m->max_x;
        // an axis spanning no more than one unit holds the picture (a tape's other axis)
        if (!(std::fabs(hi - lo) > 1)) continue;
        double v;
        std::string shown;
        face::Drum d;
        if (s == State::Start) {
            // the cell the drum should show for the value it holds
            if (e->state.updates == 0 || (e->image_flags & IMAGE_HIDDEN)) continue;
            v = vertical ? e->state.value_y : e->state.value_x;
            // At Start the caption is the cell the held value should show, or just the number when
            // no cells apply.
            if (cells_of(m, f, std::min(lo, hi), std::max(lo, hi), &d)) {
                char text[32];
                face::cell_text(d, v, text, sizeof text);
                values->push_back(text);
            } else {
                values->push_back(number(v));
            }
            continue;
        }
        if (cells_of(m, f, std::min(lo, hi), std::max(lo, hi), &d)) {
            char first[32], last[32];
            face::cell_text(d, d.from, first, sizeof first);
            face::cell_text(d, d.to, last, sizeof last);
            // a drum that rolls round shows its first cell again at its end
            double top = std::string(first) == last ? d.to - d.step : d.to;
            long cells = std::lround((top - d.from) / d.step);
            // Mid moves a whole number of steps: 9 cells halve to 4 by integer division, so the
            // middle is from + 4 steps.
            v = s == State::Min ? d.from : s == State::Max ? top : d.from + static_cast<double>(cells / 2) * d.step;
            char text[32];
            face::cell_text(d, v, text, sizeof text);
            shown = text;
        } else {
            v = s == State::Min ? lo : s == State::Max ? hi : (lo + hi) / 2;
            shown = number(v);
        }
        // The share of the range the value has travelled, clamped to 0..1; a reversed range works
        // too: lo 100, hi 0 and v 25 give 0.75.
        double t = (v - lo) / (hi - lo);
        t = std::clamp(t, 0.0, 1.0);
        (vertical ? e->state.shift_y : e->state.shift_x) = t;
        (vertical ? e->state.value_y : e->state.value_x) = v;
        values->push_back(shown);
    }
    e->state.updates = std::max<uint32_t>(e->state.updates, 1);
}

// One gauge's captions for one state.
struct Driven {
    std::vector<std::string> values;  // of the scaled parts, in tree order
    // How many icon elements were seen; first_icon describes only the first one.
    int icons = 0;
    std::string first_icon;           // "2/3": the first icon's picture of its count
};

// A turning card: a sprite turning about the middle of its picture.
bool card(const ELEMENT_HEADER* e) { return e->ofs.x == e->ofs.y && e->ofs.x >= 32; }

// Walks the gauge's elements in tree order and sets each one it handles; elements of other types
// keep the state the gauge gave them.
Driven drive(vkhost::GaugeInstance& g, const face::Face* f, State s) {
    Driven out;
    for (ELEMENT_HEADER* e : g.elements) {
        switch (e->element_type) {
            case ELEMENT_TYPE_NEEDLE: drive_needle(e, f, s, &out.values); break;
            case ELEMENT_TYPE_MOVING_IMAGE: drive_moving(e, f, s, &out.values); break;
            case ELEMENT_TYPE_ICON: {
                auto* i = reinterpret_cast<ELEMENT_ICON*>(e);
                if (i->picture_count == 0) break;
                // The count is capped at 4096 pictures, and last is the index of the final
                // picture.
                int last = static_cast<int>(std::min<uint32_t>(i->picture_count, 4096)) - 1;
                if (s == State::Start) {
                    int k = e->state.image;
                    if (out.icons++ == 0) {
                        out.first_icon = k < 0 ? "off" : "picture " + std::to_string(k + 1) + "/" + std::to_string(last + 1);
                    }
                    break;
                }
                // a lamp of one picture is dark (no picture) at the minimum
                int k = s == State::Min ? (last == 0 ? -1 : 0) : s == State::Max ? last : std::min(last, (last + 1) / 2);
                e->state.image = k;
                e->state.value_x = k;
                e->state.updates = std::max<uint32_t>(e->state.updates, 1);
                if (out.icons++ == 0) {
                    out.first_icon = k < 0 ? "off" : "picture " + std::to_string(k + 1) + "/" + std::to_string(last + 1);
                }
                break;
            }
            case ELEMENT_TYPE_SPRITE: {
                // Only sprites passing card() turn; other sprites stay where the gauge put them.
                if (!card(e)) break;
                if (s == State::Start) {
                    // The heading is read as the negated angle, because the card turns the other
                    // way.
                    out.values.push_back("card " + number(std::round(wrapped360(-e->state.angle))) + "°");
                    break;
                }
                double turn = TURNS[index_of(s)];
                e->state.angle -= turn;  // from where it stood; a card turns anticlockwise as the heading grows
                e->state.updates = std::max<uint32_t>(e->state.updates, 1);
                out.values.push_back("card +" + number(turn) + "°");
                break;
            }
            default: break;
        }
    }
    return out;
}

// Icons are captioned only when no needle, drum or card gave values: one icon by its picture,
// several by their count.
std::string value_line(State s, const Driven& d) {
    std::string line = state_name(s);
    line += ':';
    for (const std::string& v : d.values) line += ' ' + v;
    if (d.values.empty() && d.icons == 1) line += ' ' + d.first_icon;
    if (d.values.empty() && d.icons > 1) line += ' ' + std::to_string(d.icons) + " lamps and pictures";
    return line;
}

// ---------------------------------------------------------------- the sheets

struct Cell {
    QImage picture;
    std::string name, value, id;  // id: module:gauge:state
};

struct Block {  // one gauge: its three cells side by side
    std::vector<Cell> cells;
    int cell_width = 0, picture_height = 0;
    // n cells side by side with n - 1 gaps between them: four cells of 150 give 4 * 150 + 3 * 6 =
    // 618.
    int width() const { return static_cast<int>(cells.size()) * cell_width + (static_cast<int>(cells.size()) - 1) * GAP; }
    int height() const { return picture_height + CAPTION_HEIGHT; }
};

struct Placed {
    const Block* block;
    QPoint at;
};

// Text too wide for the cell is cut at the right with an ellipsis.
QString elided(const QFont& font, const std::string& text, int width) {
    return QFontMetrics(font).elidedText(QString::fromStdString(text), Qt::ElideRight, width);
}

// Draws a frame 3 pixels outside each block, centres each picture in its cell, writes the two
// caption lines and records each picture's rectangle as "x,y,w,h=id", joined by ';'.
bool write_sheet(const std::string& path, const std::vector<Placed>& placed, QSize size, std::string* error) {
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(SHEET);
    QStringList cells;
    {
        // The painter lives in this block so it has finished with the image before the image is
        // saved.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        const QFont name_font = vkdisplay::sans_font(11, true);
        const QFont value_font = vkdisplay::sans_font(11);
        for (const Placed& pl : placed) {
            const Block& b = *pl.block;
            p.setPen(QPen(FRAME, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(pl.at - QPoint(3, 3), QSize(b.width() + 6, b.height() + 6)));
            for (std::size_t i = 0; i < b.cells.size(); ++i) {
                const Cell& c = b.cells[i];
                QPoint corner = pl.at + QPoint(static_cast<int>(i) * (b.cell_width + GAP), 0);
                QPoint picture_at = corner + QPoint((b.cell_width - c.picture.width()) / 2, (b.picture_height - c.picture.height()) / 2);
                p.drawImage(picture_at, c.picture);
                cells << QStringLiteral("%1,%2,%3,%4=%5")
                             .arg(picture_at.x())
                             .arg(picture_at.y())
                             .arg(c.picture.width())
                             .arg(c.picture.height())
                             .arg(QString::fromStdString(c.id));
                QRect line(corner.x(), corner.y() + b.picture_height + 2, b.cell_width, 13);
                p.setFont(name_font);
                p.setPen(NAME_TEXT);
                p.drawText(line, Qt::AlignHCenter | Qt::AlignTop, elided(name_font, c.name, b.cell_width));
                p.setFont(value_font);
                p.setPen(VALUE_TEXT);
                p.drawText(line.translated(0, 14), Qt::AlignHCenter | Qt::AlignTop, elided(value_font, c.value, b.cell_width));
            }
        }
    }
    sheet.setText(QStringLiteral("vk-cells"), cells.join(u';'));
    // never a half-written sheet where an old one was
    QSaveFile file(QString::fromStdString(path));
    // Any failure to open, encode or commit gives the save file's own error text with the path.
    if (!file.open(QIODevice::WriteOnly) || !sheet.save(&file, "PNG") || !file.commit()) {
        *error = path + ": cannot write (" + file.errorString().toStdString() + ")";
        return false;
    }
    return true;
}

// Sheets left from an earlier run of the same module (it may take fewer now).
void remove_old_sheets(const std::string& dir, const std::string& module) {
    // Removes "<module>.png" and "<module>-N.png" where N reads as an integer; other files
    // starting with the module name, such as "<module>-notes.png", are kept.
    QDir d(QString::fromStdString(dir));
    const QString name = QString::fromStdString(module);
    for (const QString& file : d.entryList({name + QStringLiteral(".png"), name + QStringLiteral("-*.png")}, QDir::Files)) {
        // The part between the module name and ".png": empty for "nav.png", "-2" for "nav-2.png".
        QString middle = file.mid(name.size(), file.size() - name.size() - 4);
        bool numbered = middle.isEmpty() || (middle.size() > 1 && middle[0] == u'-' && [&] {
                            bool ok = false;
                            middle.mid(1).toInt(&ok);
                            return ok;
                        }());
        if (numbered) d.remove(file);
    }
}

// With a width of 1800 and blocks 618 wide, x runs 12, 642, 1272; the third block would end at
// 1902 > 1800, so it starts the next row.
bool write_module(const Options& o, const std::string& module, const std::vector<Block>& blocks,
                  std::vector<Sheet>* sheets, std::string* error) {
    // rows packed left to right; a new sheet when the next row would pass the height
    std::vector<std::vector<Placed>> pages(1);
    std::vector<QSize> sizes(1, QSize(0, 0));
    int x = MARGIN, y = MARGIN, row_height = 0;
    for (const Block& b : blocks) {
        // Wraps only when the row already holds a block, so a block wider than the sheet still
        // gets a row of its own.
        if (x > MARGIN && x + b.width() + MARGIN > o.sheet_width) {
            x = MARGIN;
            y += row_height + MARGIN;
            row_height = 0;
        }
        // A new sheet starts only at the start of a row that is not the sheet's first, so a block
        // taller than the sheet still lands on one.
        if (y > MARGIN && x == MARGIN && y + b.height() + MARGIN > o.sheet_height) {
            pages.emplace_back();
            sizes.emplace_back(0, 0);
            y = MARGIN;
        }
        pages.back().push_back({&b, QPoint(x, y)});
        // Each sheet grows to cover its blocks plus the margin, so a nearly empty sheet stays
        // small.
        sizes.back() = sizes.back().expandedTo(QSize(x + b.width() + MARGIN, y + b.height() + MARGIN));
        x += b.width() + MARGIN;
        row_height = std::max(row_height, b.height());
    }
    // Old sheets go before the new ones are written, so a module that now needs fewer sheets
    // leaves none stale.
    remove_old_sheets(o.out_dir, module);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].empty()) continue;
        // A single sheet is plain "<module>.png"; numbering starts only when there are two or
        // more.
        std::string file = o.out_dir + "/" + module + (pages.size() > 1 ? "-" + std::to_string(i + 1) : "") + ".png";
        if (!write_sheet(file, pages[i], sizes[i], error)) return false;
        Sheet s{file, module, static_cast<int>(pages[i].size()), 0};
        for (const Placed& p : pages[i]) s.cells += static_cast<int>(p.block->cells.size());
        sheets->push_back(s);
    }
    return true;
}

// ---------------------------------------------------------------- the gauges

std::string title_of(const vkhost::GaugeInstance& g, const face::Face* f) {
    // The face's title, when there is one, follows the gauge's own name.
    std::string name = g.gauge_name;
    if (f != nullptr && f->title != nullptr) name += std::string(" · ") + f->title;
    return name;
}

Block block_of(vkhost::GaugeInstance& g, const face::Face* f, vkdisplay::Pictures& pictures, const Options& o) {
    Block b;
    PIXPOINT px = vkhost::gauge_pixels(g);
    // The largest scale that fits both cell limits, capped at 2: a 400 by 200 gauge with cells of
    // 190 and 520 takes min(2, 0.95, 1.3) = 0.95 and is drawn 380 by 190.
    double scale = std::min({MOST_ENLARGED, static_cast<double>(o.cell_height) / px.y, static_cast<double>(o.cell_width) / px.x});
    QSize size(std::max(1, static_cast<int>(std::lround(px.x * scale))), std::max(1, static_cast<int>(std::lround(px.y * scale))));
    b.cell_width = std::max(MIN_CELL_WIDTH, size.width());
    b.picture_height = size.height();
    // Each element's state is restored after every column, so each state is set from the gauge as
    // it ran, and the Start column shows it untouched.
    std::vector<ELEMENT_STATE> saved;
    saved.reserve(g.elements.size());
    for (const ELEMENT_HEADER* e : g.elements) saved.push_back(e->state);
    for (State s : STATES) {
        Driven d = drive(g, f, s);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(vkdisplay::PANEL_COLOR);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            // The painter is scaled so paint_gauge draws in the gauge's own pixels.
            p.scale(static_cast<double>(size.width()) / px.x, static_cast<double>(size.height()) / px.y);
            vkdisplay::paint_gauge(p, g, pictures);
        }
        b.cells.push_back({image, title_of(g, f), value_line(s, d), g.module_name + ":" + g.gauge_name + ":" + state_name(s)});
        for (std::size_t i = 0; i < g.elements.size(); ++i) g.elements[i]->state = saved[i];
    }
    return b;
}

// The placement the crew sees: the first in a window put on the screen.
vkhost::GaugeInstance* shown_instance(vkhost::Host& host, const GAUGEHDR* prototype) {
    // The first instance of the prototype that sits in a shown window, is installed and has a
    // root.
    for (const auto& g : host.instances()) {
        if (g->prototype == prototype && g->window != nullptr && g->window->shown && g->installed && g->root != nullptr) {
            return g.get();
        }
    }
    return nullptr;
}

// An empty list wants everything; otherwise the module must be named alone or as "module:gauge".
bool wanted(const std::vector<std::string>& only, const std::string& module, const std::string& gauge) {
    if (only.empty()) return true;
    for (const std::string& w : only) {
        if (w == module || w == module + ":" + gauge) return true;
    }
    return false;
}

// A module is visited when named alone or as the prefix of any "module:gauge" entry.
bool module_wanted(const std::vector<std::string>& only, const std::string& module) {
    if (only.empty()) return true;
    for (const std::string& w : only) {
        if (w == module || w.rfind(module + ":", 0) == 0) return true;
    }
    return false;
}

}  // namespace

bool write_gallery(const Options& o, std::vector<Sheet>* sheets, std::string* error) {
    // Module names are checked before anything is loaded; an entry without ':' is a module name as
    // a whole.
    for (const std::string& w : o.only) {
        std::string module = w.substr(0, w.find(':'));
        if (std::find(std::begin(vkartwork::MODULES), std::end(vkartwork::MODULES), module) == std::end(vkartwork::MODULES)) {
            *error = "no module \"" + module + "\" in the cockpit";
            return false;
        }
    }
    std::error_code ec;
    // The error code only keeps the call from throwing; the directory check below decides.
    std::filesystem::create_directories(o.out_dir, ec);
    if (!std::filesystem::is_directory(o.out_dir)) {
        *error = o.out_dir + ": cannot make the folder";
        return false;
    }
    std::vector<std::string> problems;
    // Host and picture messages are kept and shown only when a module cannot be found.
    auto message = [&problems](const std::string& line) { problems.push_back(line); };
    vkdisplay::Pictures pictures(o.sim_root, message);
    vkhost::FakePlatform platform;
    vkhost::HostOptions options{o.sim_root, &platform, o.sim_root + "gallery", false, message, nullptr, {}};
    // Captures the pictures by reference; they are declared before the host, so they are destroyed
    // after it.
    options.picture_size = [&pictures](const std::string& module, uint32_t id, PIXPOINT* size) {
        return pictures.size(module, id, size);
    };
    vkhost::Host host(options);
    // The start scenario is optional: a missing or unreadable file leaves the host at its default
    // state.
    const std::string start = o.sim_root + "panel/ready_runway.scenario";
    if (std::filesystem::is_regular_file(start, ec)) {
        vkhost::Scenario s = vkhost::read_scenario(start);
        if (s.status == vkhost::ReadStatus::Ok) {
            host.set_scenario(std::make_unique<vkhost::ScenarioPlayer>(std::move(s)));
            host.apply_initial_scenario_state();
        }
    }
    vkhost::PanelConfig panel = vkhost::read_panel_config(o.sim_root + "panel/panel.cfg");
    if (panel.status != vkhost::ReadStatus::Ok) {
        *error = o.sim_root + "panel/panel.cfg: cannot be read";
        return false;
    }
    host.load_panel(panel);
    // The settle frames run before the windows open, then three more frames run with every window
    // open.
    for (int i = 0; i < SETTLE_FRAMES; ++i) host.run_frame();
    for (const auto& w : host.windows()) host.open_window(w->ident);
    for (int i = 0; i < 3; ++i) host.run_frame();

    for (const char* module : vkartwork::MODULES) {
        if (!module_wanted(o.only, module)) continue;
        const vkhost::Module* m = nullptr;
        // When two loaded modules share the name, the last one is used.
        for (const auto& loaded : host.modules()) {
            if (loaded->name == module) m = loaded.get();
        }
        if (m == nullptr) {
            *error = std::string("module ") + module + " is not in the panel or cannot be loaded";
            for (const std::string& p : problems) *error += "\n  " + p;
            return false;
        }
        for (const std::string& w : o.only) {
            if (w.rfind(std::string(module) + ":", 0) != 0) continue;
            std::string gauge = w.substr(w.find(':') + 1);
            // Each requested gauge must exist in its module before any of its sheets are drawn.
            if (m->gauge(gauge) == nullptr) {
                *error = "no gauge \"" + gauge + "\" in " + module;
                return false;
            }
        }
        std::vector<Block> blocks;
        for (const GAUGEHDR* proto : m->gauges) {
            // A prototype without a name is taken as the empty name.
            std::string name = proto->gauge_name ? proto->gauge_name : "";
            if (!wanted(o.only, module, name)) continue;
            vkhost::GaugeInstance* g = shown_instance(host, proto);
            if (g == nullptr) continue;  // logic and sound gauges: nothing on the screen
            PIXPOINT px = vkhost::gauge_pixels(*g);
            // A gauge with no width or height has nothing to draw.
            if (px.x <= 0 || px.y <= 0) continue;
            blocks.push_back(block_of(*g, face_of(module, name), pictures, o));
        }
        // A module with no drawable gauges writes nothing, and its old sheets are left in place.
        if (blocks.empty()) continue;
        if (!write_module(o, module, blocks, sheets, error)) return false;
    }
    return true;
}

}  // namespace vkgallery
