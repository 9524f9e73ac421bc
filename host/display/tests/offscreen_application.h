// The one Qt application of a test program that draws: Qt's offscreen platform
// (no display needed), with the panel fonts loaded. Made on first use.
#pragma once

#include <QGuiApplication>

#include "host/display/fonts.h"

namespace vkdisplay {

inline QGuiApplication& offscreen_application() {
    static int argc = 1;
    static char name[] = "vk_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        load_fonts();
        return a;
    }();
    return *app;
}

}  // namespace vkdisplay
