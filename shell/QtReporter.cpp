/*
 * Turns report calls into modal Qt boxes: the text passes through FromAnsi, and exec runs a nested
 * event loop until the user answers, so timers keep firing meanwhile.
 */
#include "shell/QtReporter.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/Messages.h"
#include "shell/Widgets.h"

namespace rdisc::shell {
namespace {

QString TitleOf(std::string_view title) {
    return FromAnsi(std::string(title.empty() ? msg::kCaption : title));
}

}  // namespace

void QtReporter::ShowMessage(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::NoIcon, TitleOf(title), FromAnsi(std::string(text)),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtReporter::AskYesNo(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Question, TitleOf(title), FromAnsi(std::string(text)),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // Anything but Yes counts as refusal, so closing the box with Escape returns false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace rdisc::shell
