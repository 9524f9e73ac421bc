// Any bytes as a picture file: decoded or refused with a reason, never a crash;
// a moving image's window always lies inside its picture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/display/pictures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string problem;
    QImage image = vkdisplay::decode_picture(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &problem);
    if (image.isNull()) {
        if (problem.empty()) std::abort();
        return 0;
    }
    if (image.width() > vkdisplay::MAX_PICTURE_SIDE || image.height() > vkdisplay::MAX_PICTURE_SIDE) std::abort();
    QSize window = vkdisplay::picture_window(image);
    if (window.width() > image.width() || window.height() > image.height() || window.width() < 0) std::abort();
    return 0;
}
