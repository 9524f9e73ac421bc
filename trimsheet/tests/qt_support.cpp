/*
 * Builds one QApplication on the offscreen platform for the whole test program through a global
 * gtest environment, and answers modal windows by polling. A ModalAnswer's timer checks every 5 ms
 * for an active modal widget. The first one found stops the timer, has its title and message-box
 * text stored in the shared values, and is handed to the action.
 */
#include "qt_support.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace trimsheet::testing {

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The variable is set before QApplication is built, because the platform is chosen at
        // construction.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they are static to outlive it.
        static int argc = 1;
        static char name[] = "trimsheet_window_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> action) : timer_(std::make_unique<QTimer>()) {
    timer_->setInterval(5);
    QTimer* timer = timer_.get();
    // The lambda captures copies of the shared pointers, not this, and writes its results through
    // them.
    auto fired = fired_;
    auto text = text_;
    auto title = title_;
    QObject::connect(timer, &QTimer::timeout, [timer, fired, text, title, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer only fires while an event loop runs, such as inside the modal's own exec.
        if (!modal) return;
        timer->stop();
        *fired = true;
        *title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) *text = box->text();
        action(modal);
    });
    timer_->start();
}

ModalAnswer::~ModalAnswer() { timer_->stop(); }

std::unique_ptr<ModalAnswer> AcceptNextMessage() {
    return std::make_unique<ModalAnswer>([](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
        else w->close();
    });
}

}  // namespace trimsheet::testing
