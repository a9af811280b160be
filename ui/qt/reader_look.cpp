#include "reader_look.h"

#include <QAccessible>
#include <QCoreApplication>

namespace antropo {

namespace {
// Longer than the slowest look measured on a loaded machine (about half a
// second from the press), short enough that a click is not felt to be lost
// where no reader looks.
constexpr int kLongestLookMs = 1500;
// The press's walk, and the release's.
constexpr int kWalksOnceLooked = 2;
}  // namespace

ReaderLook& ReaderLook::instance() {
    // Gone with the application, timer and all.
    static ReaderLook* look = new ReaderLook(QCoreApplication::instance());
    return *look;
}

ReaderLook::ReaderLook(QObject* parent) : QObject(parent) {
    cap_.setSingleShot(true);
    cap_.setInterval(kLongestLookMs);
    connect(&cap_, &QTimer::timeout, this, &ReaderLook::settle);
}

bool ReaderLook::looked() const { return walks_ - walksAtPress_ >= kWalksOnceLooked; }

void ReaderLook::walkBegun() {
    ++walks_;
    if (!pending_) return;
    // The walk is the reader's call still being answered; the choice comes
    // once the answer has gone.
    if (looked()) QTimer::singleShot(0, this, &ReaderLook::settle);
    // A look under way has as long again to end.
    else cap_.start();
}

void ReaderLook::press() {
    settle();
    walksAtPress_ = walks_;
}

bool ReaderLook::mustWait() const {
    // Nothing has ever looked under the pointer here: no reader to wait for.
    return QAccessible::isActive() && walks_ > 0 && !looked();
}

void ReaderLook::waitThen(std::function<void()> choose) {
    settle();
    pending_ = std::move(choose);
    cap_.start();
}

void ReaderLook::settle() {
    cap_.stop();
    if (!pending_) return;
    const std::function<void()> choose = std::move(pending_);
    pending_ = nullptr;
    choose();
}

}  // namespace antropo
