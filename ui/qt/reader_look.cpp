#include "reader_look.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>

#include <algorithm>

namespace antropo {

namespace {
// Longer than the slowest look measured on a loaded machine (about half a
// second from the press), short enough that a click is not felt to be lost
// where no reader looks.
constexpr int kLongestLookMs = 1500;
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
    parent->installEventFilter(this);
}

bool ReaderLook::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) settle();
    return QObject::eventFilter(watched, event);
}

void ReaderLook::childAsked(int index, int count) {
    if (index > 0) {
        deepest_ = std::max(deepest_, index);
        return;
    }
    // The walk before this one is over. A look stops at the control under
    // the pointer; the reader's other walks, as it presents a change of
    // focus, ask for the first child alone or for every one. A look begun
    // before the press (at a turn of the wheel, say) is not the press's.
    if (walks_ > walksAtPress_ && deepest_ > 0 && deepest_ < count - 1) looked_ = true;
    ++walks_;
    deepest_ = 0;
    if (!pending_) return;
    // The walk is the reader's call still being answered; the choice comes
    // once the answer has gone.
    if (looked_) QTimer::singleShot(0, this, &ReaderLook::settle);
    // A look under way has as long again to end.
    else cap_.start();
}

void ReaderLook::press() {
    settle();
    walksAtPress_ = walks_;
    looked_ = false;
}

bool ReaderLook::mustWait() const {
    // Nothing has ever looked under the pointer here: no reader to wait for.
    return QAccessible::isActive() && walks_ > 0 && !looked_;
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
