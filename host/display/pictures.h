// The pictures of the gauges and panel windows, loaded from the simulator tree
// like resources: <root>/gauges/<module>/<resource id, 4 hex digits>.png and
// <root>/panel/<background file>. Anyone may replace a picture with their own.
//
// A picture that is missing, empty, not an image or absurdly large shows as a
// placeholder that names its id; each such picture is reported once.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "gauge_core/gauge_decl.h"
#include "host/controls/control_table.h"
#include "host/sim_state.h"

namespace vkdisplay {

using Lighting = vkhost::SimState::Lighting;

// A picture as the cockpit's lighting shows it: unchanged by day; at night dark,
// or in the reddish light of the panel flood lights. Elements drawn lit (lamps,
// luminous markings: IMAGE_USE_BRIGHT) are never shaded.
QImage shaded(const QImage& image, Lighting lighting);
QColor shaded(QColor colour, Lighting lighting);

// Pictures larger than this on either side are refused.
constexpr int MAX_PICTURE_SIDE = 4096;
// Picture files larger than this are refused unread.
constexpr qint64 MAX_PICTURE_BYTES = 64ll << 20;
// PNG text key of a moving image's window size ("w,h"): the part of the picture
// seen at one time. Without it the window is a square of the picture's smaller side.
inline constexpr const char* WINDOW_TEXT_KEY = "vk-window";

// "mainpanel/8740.png"
std::string picture_name(const std::string& module, uint32_t resource);

// Reads a picture, converted for fast drawing; a null image and the reason when
// it cannot be used.
QImage read_picture(const std::string& path, std::string* problem);
QImage decode_picture(const QByteArray& bytes, std::string* problem);
// The window of a moving image's picture (see WINDOW_TEXT_KEY), within the picture.
QSize picture_window(const QImage& image);

class Pictures {
public:
    using Message = std::function<void(const std::string&)>;
    // root: the simulator root, ending with '/'.
    Pictures(std::string root, Message message);

    // The picture, or a placeholder (reported once) when it cannot be had.
    const QImage& picture(const std::string& module, uint32_t resource);
    // The picture shaded for night lighting (made once per picture and lighting).
    const QImage& shaded_picture(const std::string& module, uint32_t resource, Lighting lighting);
    // The size of a real picture; false for missing ones (no message).
    bool size(const std::string& module, uint32_t resource, PIXPOINT* size);
    // The window of a moving image's picture.
    QSize window(const std::string& module, uint32_t resource);
    // A window background from the panel folder; null when there is none.
    const QImage* background(const std::string& file);
    // The crew's names of the controls (panel/controls.txt), read once; its
    // problems are reported then.
    const vkcontrols::ControlTable& controls();

private:
    struct Entry {
        QImage image;
        bool real = false;
        QSize window;
    };
    Entry& entry(const std::string& module, uint32_t resource, bool report);

    std::string root_;
    Message message_;
    std::unordered_map<std::string, Entry> cache_;  // by picture_name
    std::unordered_map<std::string, QImage> backgrounds_;
    std::unordered_map<std::string, QImage> shaded_;  // by picture_name and lighting
    std::unique_ptr<vkcontrols::ControlTable> controls_;
};

// The placeholder of a missing picture: a framed box naming the id.
QImage placeholder_picture(uint32_t resource, QSize size = QSize(48, 48));

}  // namespace vkdisplay
