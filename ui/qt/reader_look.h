#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace antropo {

// A click's choice, made as the button comes up, or, where a screen reader
// looks under the pointer, once it has looked at the press. Orca 43, told of
// a press, looks up what is under the pointer, walking the window's children
// from the first to the one under the pointer and on into it; where what it
// finds already has the focus when it looks, it moves there without a word
// and takes the focus event that follows as already presented. Under load
// that look ends a tenth to half a second after the press, often after a
// quick click's release. It looks again, the same way, at the release, and
// only once it is done with the press: a look since the press, followed by
// the next walk, is the sign that the press has been looked at. A reader
// that never looks (or another client of the accessibility bus) holds a
// click up no longer than a short while. One click waits at a time.
class ReaderLook : public QObject {
    Q_OBJECT

public:
    static ReaderLook& instance();

    // The window's child `index` of `count` has been asked for.
    void childAsked(int index, int count);

    void press();
    // Whether a choice made as the button comes up would come before the
    // reader's look at the press.
    bool mustWait() const;
    // Runs `choose` once the reader has looked at the press, or once the
    // longest look is over.
    void waitThen(std::function<void()> choose);
    // A choice still waiting is made now, so that what comes next (a key,
    // another press) finds it made.
    void settle();

protected:
    // Any key, Tab included, which never reaches a control's own key handler.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ReaderLook(QObject* parent);

    int walks_ = 0;       // walks of the window's children begun
    int deepest_ = 0;     // the furthest child of the latest walk
    int walksAtPress_ = 0;
    bool looked_ = false;  // a look begun since the press is over
    std::function<void()> pending_;
    QTimer cap_;
};

}  // namespace antropo
