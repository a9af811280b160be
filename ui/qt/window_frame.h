#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace antropo {

class TitleStrip;

// What stands between the form and the desktop: the window's one size, its
// own title strip where no one else draws a title bar, and whatever size
// and state a compositor gives it anyway.
//
// A Wayland compositor may maximise, fullscreen or tile any window from its
// own keys, whatever size the window asks for, and it may insist that the
// surface then fill the place it gives (weston ends the connection
// otherwise). There the window takes any size and keeps its form at the
// designed size in the middle of it, and still asks the compositor for the
// one size; a maximise is turned back at once unless the compositor insists.
class WindowFrame : public QObject {
    Q_OBJECT

public:
    // Sizes the window to the client area, with the strip above it where
    // the window draws its own title bar.
    WindowFrame(QWidget* window, QSize clientSize);

    // Where the form's client area starts below the strip.
    int clientTop() const { return clientTop_; }
    // Once the window is shown: tells the compositor the one size.
    void windowShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void stateChanged();
    void resized();
    void refuseMaximised();

    QWidget* window_;
    TitleStrip* strip_ = nullptr;
    QSize designed_;
    int clientTop_ = 0;
    bool wayland_ = false;
    QPoint formOffset_;  // of the form from its designed place, in a larger surface
    QElapsedTimer refusalBurst_;
    int refusals_ = 0;
};

}  // namespace antropo
