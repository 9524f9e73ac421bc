// Qt for the window tests: one QApplication on the offscreen platform, and a
// way to answer the modal dialogs and message boxes the window opens.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace trimsheet::testing {

// Watches for the next modal window and hands it to `action` (which must
// close it). `fired` tells whether it appeared; the watch ends with the
// object.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> action);
    ~ModalAnswer();
    bool fired() const { return *fired_; }
    const QString& text() const { return *text_; }  // text of a message box
    const QString& title() const { return *title_; }

private:
    std::unique_ptr<QTimer> timer_;
    std::shared_ptr<bool> fired_ = std::make_shared<bool>(false);
    std::shared_ptr<QString> text_ = std::make_shared<QString>();
    std::shared_ptr<QString> title_ = std::make_shared<QString>();
};

// Closes the next message box with its default button, remembering its text.
std::unique_ptr<ModalAnswer> AcceptNextMessage();

}  // namespace trimsheet::testing
