// The user's clicks and keys on the real widgets, and what the lists then show.

#include <QAccessible>
#include <QApplication>
#include <QRandomGenerator>
#include <QStyleFactory>
#include <QTest>

#include "window_probe.h"

using namespace antropo;
using namespace antropo::testing;

// Each test function, and each of its data rows, works on a window of its own made by init(), so
// every one begins from the start-up state: row 0 chosen and the girls' options on. Most checks
// end in screenProblem(), whose empty string means that the three columns agree.
class WindowInputTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walk();
    void clickLinksColumns_data();
    void clickLinksColumns();
    void keysMoveAllColumns_data();
    void keysMoveAllColumns();
    void optionClickRefillsKeepingRow_data();
    void optionClickRefillsKeepingRow();
    void arrowKeysInAFrame_data();
    void arrowKeysInAFrame();
    void framesAreIndependent();
    void noDesync_data();
    void noDesync();
    void randomUserActions();
    void focusComesBackAfterSwitching();
    void onlyTheFocusedColumnReportsFocus_data();
    void onlyTheFocusedColumnReportsFocus();

private:
    MainWindow* w_ = nullptr;
};

void WindowInputTest::init() {
    w_ = new MainWindow;
    w_->showCentred();
    // Clicks sent before the window is on screen could miss widgets that have no final place yet.
    QVERIFY(QTest::qWaitForWindowExposed(w_));
}

void WindowInputTest::cleanup() {
    // Deleted and not just hidden, so neither choice nor focus reaches the next row.
    delete w_;
    w_ = nullptr;
}

// The shared walk with QTest's keys and clicks on the real widgets; where it
// taps, a click. After every step the screen keeps the rule and shows what
// the walk expects, with the focus where it says. Qt's list, one column
// wide, has no row to the left or right of its current one: it stays.
void WindowInputTest::walk() {
    constexpr expected::SidewaysInAList lists = expected::SidewaysInAList::Stays;
    // A failed check returns from this lambda only, so the walk goes on; the step's name in front
    // of each message tells which step it belongs to.
    auto shows = [this](const expected::Shows& want, const std::string& step) {
        const std::string problem = expected::problemAgainst(screenOf(*w_), want);
        QVERIFY2(problem.empty(), (step + ": " + problem).c_str());
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(focus == widgetAt(*w_, want.focus),
                 (step + ": the focus is on " + (focus ? focus->objectName().toStdString() : "nothing")).c_str());
    };
    // Qt reports a focus widget only for an active window, so without this the focus checks would
    // find nothing.
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_));
    shows(expected::kStartUp, "start-up");
    using K = expected::Key;
    for (const expected::Step& step : expected::kWalk) {
        const expected::Action& a = step.action;
        // A step acts on a row, on an option, or else by a key; the last branch takes whatever is
        // not one of the first two.
        if (a.onRow()) {
            clickRow(list(*w_, a.column), a.row);
        } else if (a.onOption()) {
            QTest::mouseClick(option(*w_, a.frame, a.sex), Qt::LeftButton);
        } else {
            // End is the fallback of this chain, so a key added to expected::Key needs its own
            // line here or it would be pressed as End.
            const Qt::Key key = a.key == K::Tab        ? Qt::Key_Tab
                                : a.key == K::ShiftTab ? Qt::Key_Backtab
                                : a.key == K::Up       ? Qt::Key_Up
                                : a.key == K::Down     ? Qt::Key_Down
                                : a.key == K::Left     ? Qt::Key_Left
                                : a.key == K::Right    ? Qt::Key_Right
                                : a.key == K::Home     ? Qt::Key_Home
                                                       : Qt::Key_End;
            // Sent to whatever has the focus now, since earlier steps may have moved it. Shift+Tab
            // reaches a widget as Backtab with Shift held, so both are given.
            QTest::keyClick(QApplication::focusWidget(), key,
                            a.key == K::ShiftTab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        shows(step.expected(lists), std::string(step.name));
    }
}

// A plain, a Ctrl and a Shift click all choose one row: the lists take a
// single row, so no modifier may extend or toggle the choice.
void WindowInputTest::clickLinksColumns_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Three kinds of click on three columns and three rows give 27 cases. The rows 1, 3 and 5 all
    // differ from the row a new window starts on, so every click has to move the choice.
    const std::pair<const char*, Qt::KeyboardModifiers> kinds[] = {
        {"click", Qt::NoModifier}, {"ctrl-click", Qt::ControlModifier}, {"shift-click", Qt::ShiftModifier}};
    for (const auto& [kind, modifiers] : kinds)
        for (int column = 0; column < 3; ++column)
            for (int row : {1, 3, 5})
                QTest::addRow("%s column %d row %d", kind, column, row) << column << row << modifiers;
}

void WindowInputTest::clickLinksColumns() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    clickRow(list(*w_, column), row, modifiers);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(selectedRow(list(*w_, c)), row);
        // selectedRow() gives one number, so a second selected row is ruled out by the count.
        QCOMPARE(list(*w_, c)->selectedItems().size(), 1);
    }
    QCOMPARE(screenProblem(*w_), QString());
    // The linked row is scrolled into view in every column.
    for (int c = 0; c < 3; ++c) {
        // Both rectangles are in viewport coordinates. Touching is enough: a row that is partly in
        // view passes.
        QListWidget* l = list(*w_, c);
        QVERIFY(l->viewport()->rect().intersects(l->visualItemRect(l->item(row))));
    }
}

void WindowInputTest::keysMoveAllColumns_data() {
    // Every case starts from row 0 of a new window. `keys` are pressed one at a time and `typed`
    // is sent as text; `row` is where the choice must end, with -1 where the exact row is not
    // fixed.
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::newRow("down twice in age") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << "" << 2;
    QTest::newRow("end in weight") << 1 << QList<int>{Qt::Key_End} << "" << 5;
    QTest::newRow("end then up in height") << 2 << QList<int>{Qt::Key_End, Qt::Key_Up} << "" << 4;
    QTest::newRow("end then home") << 1 << QList<int>{Qt::Key_End, Qt::Key_Home} << "" << 0;
    // How far a page goes depends on the height of the list, so this asks only for a row below the
    // first.
    QTest::newRow("page down") << 0 << QList<int>{Qt::Key_PageDown} << "" << -1;
    QTest::newRow("up at the top stays") << 2 << QList<int>{Qt::Key_Up} << "" << 0;
    // Five presses reach row 5, the last; the other two must leave it there.
    QTest::newRow("down past the end stays") << 0 << QList<int>(7, Qt::Key_Down) << "" << 5;
    // Typing goes to a row that begins with what was typed: "5" finds the age in row 3, and "1"
    // passes the first two heights to reach row 2.
    QTest::newRow("typing an age") << 0 << QList<int>{} << "5" << 3;
    QTest::newRow("typing a height") << 2 << QList<int>{} << "1" << 2;
}

void WindowInputTest::keysMoveAllColumns() {
    QFETCH(int, column);
    QFETCH(QList<int>, keys);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QListWidget* l = list(*w_, column);
    // The focus is set without a click, so the choice stays on row 0 until the first key.
    l->setFocus();
    for (int key : keys) {
        QTest::keyClick(l, static_cast<Qt::Key>(key));
        QCOMPARE(screenProblem(*w_), QString());  // row by row, never apart
    }
    if (!typed.isEmpty()) QTest::keyClicks(l, typed);
    if (row < 0) {
        QVERIFY(selectedRow(l) > 0);  // a page is as many rows as fit
    } else {
        QCOMPARE(selectedRow(l), row);
    }
    QCOMPARE(screenProblem(*w_), QString());
}

void WindowInputTest::optionClickRefillsKeepingRow_data() {
    // Each case chooses a row, clicks an option and names the rows its column must then show. The
    // last case clicks the option that is already on, which must leave the same list.
    QTest::addColumn<expected::Frame>("frame");
    QTest::addColumn<expected::Sex>("sex");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("boys' weights at five") << expected::Frame::Weight << expected::Sex::Boy << 3
                                           << QStringList{"12.4", "14.1", "17", "18.5", "20.6", "23.3"};
    QTest::newRow("boys' heights at four") << expected::Frame::Height << expected::Sex::Boy << 2
                                           << QStringList{"86", "94.1", "102.1", "108.1", "114.1", "121.3"};
    QTest::newRow("girls' heights again") << expected::Frame::Height << expected::Sex::Girl << 5 << heights(0);
}

void WindowInputTest::optionClickRefillsKeepingRow() {
    QFETCH(expected::Frame, frame);
    QFETCH(expected::Sex, sex);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    // Chosen in the age column, which no option refills, so the row has to survive the refill
    // through the link between the columns.
    clickRow(list(*w_, 0), row);
    // Taken before the click, to show afterwards that the other frame's column was not refilled.
    const QStringList otherBefore = shownRows(list(*w_, columnOf(otherFrame(frame))));
    QTest::mouseClick(option(*w_, frame, sex), Qt::LeftButton);
    QVERIFY(option(*w_, frame, sex)->isChecked());
    QCOMPARE(shownRows(list(*w_, columnOf(frame))), shown);
    QCOMPARE(shownRows(list(*w_, columnOf(otherFrame(frame)))), otherBefore);
    // Refilling a list can drop its selection, so the row is checked in all three columns and not
    // only in the refilled one.
    for (int c = 0; c < 3; ++c) QCOMPARE(selectedRow(list(*w_, c)), row);
    QCOMPARE(screenProblem(*w_), QString());
}

// As in a Windows dialog box, every arrow key moves to the frame's other
// option and turns it on; pressed again, back.
void WindowInputTest::arrowKeysInAFrame_data() {
    QTest::addColumn<expected::Frame>("frame");
    QTest::addColumn<int>("key");
    // Two frames and four arrows give eight cases. With only two options, the arrows have to wrap:
    // Up from the first and Down from the second both reach the other one.
    for (expected::Frame frame : {expected::Frame::Weight, expected::Frame::Height}) {
        const char* name = frame == expected::Frame::Weight ? "weight" : "height";
        for (auto [key, keyName] : {std::pair{Qt::Key_Down, "Down"}, std::pair{Qt::Key_Up, "Up"},
                                    std::pair{Qt::Key_Right, "Right"}, std::pair{Qt::Key_Left, "Left"}})
            QTest::addRow("%s frame, %s", name, keyName) << frame << int(key);
    }
}

void WindowInputTest::arrowKeysInAFrame() {
    QFETCH(expected::Frame, frame);
    QFETCH(int, key);
    // The expected rows for this frame's column, with 0 for girls and 1 for boys.
    const auto rowsFor = [frame](int sex) { return frame == expected::Frame::Weight ? weights(sex) : heights(sex); };
    // A row other than the first, so that a refill which reset the choice would show.
    clickRow(list(*w_, 2), 4);
    QRadioButton* girl = option(*w_, frame, expected::Sex::Girl);
    QRadioButton* boy = option(*w_, frame, expected::Sex::Boy);
    // The girl's option is already on in a new window, so giving it the focus changes no list; the
    // key alone causes what follows.
    girl->setFocus();
    QTest::keyClick(girl, Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), boy);
    QVERIFY(boy->isChecked());
    QCOMPARE(shownRows(list(*w_, columnOf(frame))), rowsFor(1));
    QCOMPARE(selectedRow(list(*w_, columnOf(frame))), 4);
    // The focus is on the boy's option now, so the second press starts from there and has to lead
    // back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), girl);
    QVERIFY(girl->isChecked());
    QCOMPARE(shownRows(list(*w_, columnOf(frame))), rowsFor(0));
    QVERIFY2(option(*w_, otherFrame(frame), expected::Sex::Girl)->isChecked(), "the other frame is left alone");
    QCOMPARE(screenProblem(*w_), QString());
}

void WindowInputTest::framesAreIndependent() {
    // Each frame is switched in turn while the other is checked: first the weights must stay the
    // girls', then the heights must stay the boys' although the weights change.
    QTest::mouseClick(option(*w_, expected::Frame::Height, expected::Sex::Boy), Qt::LeftButton);
    QVERIFY(option(*w_, expected::Frame::Weight, expected::Sex::Girl)->isChecked());
    QCOMPARE(shownRows(list(*w_, 1)), weights(0));
    QTest::mouseClick(option(*w_, expected::Frame::Weight, expected::Sex::Boy), Qt::LeftButton);
    QVERIFY(option(*w_, expected::Frame::Height, expected::Sex::Boy)->isChecked());
    QCOMPARE(shownRows(list(*w_, 2)), heights(1));
    // The option that is already on: the same rows, the same row selected.
    clickRow(list(*w_, 1), 2);
    // Qt lets a radio button be clicked while it is on; the click must neither clear the option
    // nor lose row 2.
    QTest::mouseClick(option(*w_, expected::Frame::Weight, expected::Sex::Boy), Qt::LeftButton);
    QCOMPARE(shownRows(list(*w_, 1)), weights(1));
    QCOMPARE(selectedRow(list(*w_, 1)), 2);
}

// Gestures that make a Qt list lose or split its selection.
void WindowInputTest::noDesync_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("gesture");
    for (int column = 0; column < 3; ++column) {
        // Six gestures in three columns give 18 cases. The strings are matched word for word in
        // noDesync(); one that matches no branch there would perform no gesture, so change both
        // together.
        for (const char* gesture : {"ctrl-click selected", "ctrl-down space", "ctrl-space",
                                    "click below rows", "ctrl-end ctrl-space", "space"})
            QTest::addRow("%s in column %d", gesture, column) << column << QString(gesture);
    }
}

void WindowInputTest::noDesync() {
    QFETCH(int, column);
    QFETCH(QString, gesture);
    QListWidget* l = list(*w_, column);
    // Row 1 is chosen first, so there is a selection in every column that the gesture could drop.
    clickRow(l, 1);
    l->setFocus();
    if (gesture == "ctrl-click selected") {
        clickRow(l, 1, Qt::ControlModifier);
    } else if (gesture == "ctrl-down space") {
        QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(l, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(l, Qt::Key_Space);
    } else if (gesture == "ctrl-space") {
        QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
    } else if (gesture == "click below rows") {
        // Choosing the last row brings the end of the list into view. The click then goes 2 pixels
        // above the bottom edge, where a list taller than its rows has only empty space.
        clickRow(l, 5);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(5, l->viewport()->height() - 2));
    } else if (gesture == "ctrl-end ctrl-space") {
        QTest::keyClick(l, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(l, Qt::Key_Space, Qt::ControlModifier);
    } else if (gesture == "space") {
        QTest::keyClick(l, Qt::Key_Space);
    }
    // No particular row is asked for, since some gestures may move the choice. What has to hold is
    // that the columns still agree.
    QCOMPARE(screenProblem(*w_), QString());
}

// Seeded, so a failure replays with ANTROPO_SEED.
// Another window in front and then this one again, as Alt+Tab does: the
// focus is where the user left it.
void WindowInputTest::focusComesBackAfterSwitching() {
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_));
    // Not the first stop in the focus order, so a window that simply started its focus over would
    // be caught.
    list(*w_, 1)->setFocus(Qt::TabFocusReason);
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Makes sure the window really lost the activation; otherwise its return below would prove
    // nothing.
    QVERIFY(!w_->isActiveWindow());
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_));
    // Nothing here sets the focus again: the window has to have kept it.
    QCOMPARE(QApplication::focusWidget(), list(*w_, 1));
}

void WindowInputTest::randomUserActions() {
    // The seed has a fixed default, so an ordinary run repeats the same actions every time. Seed
    // and number of steps can both be set from the environment.
    const quint32 seed = qEnvironmentVariableIsSet("ANTROPO_SEED")
                             ? qEnvironmentVariableIntValue("ANTROPO_SEED")
                             : 20261218u;
    const int steps = qEnvironmentVariableIsSet("ANTROPO_STEPS") ? qEnvironmentVariableIntValue("ANTROPO_STEPS")
                                                                  : 1500;
    // Every choice below draws from this one generator, so adding, removing or reordering a draw
    // changes what a given seed does from that point on.
    QRandomGenerator random(seed);
    const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down,     Qt::Key_Home,  Qt::Key_End,
                            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Left,
                            Qt::Key_Right,  Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_3};
    // No modifier is listed twice, so that half the draws are plain and Ctrl and Shift get a
    // quarter each.
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier,
                                               Qt::ShiftModifier};
    for (int step = 0; step < steps; ++step) {
        QString action;
        // Five equally likely numbers for four kinds of action: 2 and 3 share the keys, which
        // makes a key press twice as likely as any other kind.
        switch (random.bounded(5)) {
            case 4: {  // anywhere in the window: labels, frames, gaps, the text
                const QPoint at(random.bounded(w_->width()), random.bounded(w_->height()));
                // Null where the point is on the bare window, which then takes the click itself.
                QWidget* target = w_->childAt(at);
                if (!target) target = w_;
                // The click position is relative to the target. A point 120,80 in the window, on a
                // widget whose corner is at 100,50, becomes 20,30.
                QTest::mouseClick(target, Qt::LeftButton, modifiers[random.bounded(4)], target->mapFrom(w_, at));
                action = QStringLiteral("click window at %1,%2").arg(at.x()).arg(at.y());
                break;
            }
            case 0: {
                QListWidget* l = list(*w_, random.bounded(3));
                // bounded() leaves out its upper limit, so the point stays inside the viewport,
                // though not necessarily on a row.
                const QPoint at(random.bounded(l->viewport()->width()), random.bounded(l->viewport()->height()));
                const auto mod = modifiers[random.bounded(4)];
                QTest::mouseClick(l->viewport(), Qt::LeftButton, mod, at);
                action = QStringLiteral("click %1 at %2,%3").arg(l->objectName()).arg(at.x()).arg(at.y());
                break;
            }
            case 1: {
                // Relies on both enumerations having exactly the values 0 and 1.
                QRadioButton* o = option(*w_, expected::Frame(random.bounded(2)), expected::Sex(random.bounded(2)));
                QTest::mouseClick(o, Qt::LeftButton);
                action = "click " + o->objectName();
                break;
            }
            case 2:
            case 3: {
                // Read afresh at each step because Tab and clicks move the focus. With no focus
                // widget the window gets the key.
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w_;
                const Qt::Key key = keys[random.bounded(int(std::size(keys)))];
                const auto mod = modifiers[random.bounded(4)];
                QTest::keyClick(target, key, mod);
                action = QStringLiteral("key %1 mod %2 on %3").arg(key).arg(int(mod)).arg(target->objectName());
                break;
            }
        }
        // Checked after every action, so the message points at the step that broke the rule and
        // not at a later one. It carries the seed, the step and the action.
        const QString problem = screenProblem(*w_);
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QStringLiteral("seed %1 step %2 (%3): %4").arg(seed).arg(step).arg(action, problem)));
    }
}

// What a screen reader is told about the keyboard focus: (widget, row)
// pairs of every focus event; row -1 for a widget itself.
static QList<QPair<QObject*, int>> focusEvents;
// The update handler is a plain function pointer with nowhere to keep state, hence the list at
// file scope that it appends to.
static void recordAccessibility(QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) focusEvents.append({event->object(), event->child()});
}

void WindowInputTest::onlyTheFocusedColumnReportsFocus_data() {
    // The action strings are matched in the test below. All cases start with the focus in the
    // weight column on row 2, so one arrow down must present row 3, and tabbing into the height
    // column must present row 2, the linked row.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("column");  // the column that has the focus afterwards
    QTest::addColumn<int>("row");     // the row it must present
    QTest::newRow("click a row") << "click age row 3" << 0 << 3;
    QTest::newRow("click a row in the focused column") << "click weight row 4" << 1 << 4;
    QTest::newRow("arrow down") << "down in weight" << 1 << 3;
    QTest::newRow("tab into a column") << "tab into height" << 2 << 2;
    // A click on an option puts the focus on that option, so there is no column or row to expect;
    // -1 selects the other branch at the end.
    QTest::newRow("option refills") << "click boys' weight" << -1 << -1;
}

void WindowInputTest::onlyTheFocusedColumnReportsFocus() {
    QFETCH(QString, action);
    QFETCH(int, column);
    QFETCH(int, row);
    w_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w_));
    // Qt speaks to assistive technology only once its bridge has found the
    // accessibility bus, a moment after start.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs a desktop's accessibility bus");
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) QSKIP("no accessibility bus");
    QAccessible::installUpdateHandler(recordAccessibility);
    clickRow(list(*w_, 1), 2);
    // The click before this has reports of its own. They are dropped so that only the action under
    // test is judged.
    focusEvents.clear();
    if (action == "click age row 3") {
        clickRow(list(*w_, 0), 3);
    } else if (action == "click weight row 4") {
        // Until the button comes up, the press has chosen nothing.
        QListWidget* weights = list(*w_, 1);
        // Scrolled first, because scrolling changes where the row lies in the viewport and the
        // point is computed from that.
        weights->scrollToItem(weights->item(4));
        const QPoint at = weights->visualItemRect(weights->item(4)).center();
        // Press and release are sent apart, so that the state between them can be checked: the
        // choice is still row 2 and nothing has been reported.
        QTest::mousePress(weights->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(selectedRow(weights), 2);
        QVERIFY(focusEvents.isEmpty());
        QTest::mouseRelease(weights->viewport(), Qt::LeftButton, {}, at);
    } else if (action == "down in weight") {
        QTest::keyClick(list(*w_, 1), Qt::Key_Down);
    } else if (action == "tab into height") {
        QTest::keyClick(list(*w_, 1), Qt::Key_Tab);
    } else {
        QTest::mouseClick(option(*w_, expected::Frame::Weight, expected::Sex::Boy), Qt::LeftButton);
    }
    QTest::qWait(20);  // the row is presented once the column's own focus event is out
    // Taken off before the checks, so the list cannot grow while it is being walked.
    QAccessible::installUpdateHandler(nullptr);
    QCOMPARE(screenProblem(*w_), QString());
    // One action changes the row in all three columns, but only the widget with the focus may
    // report it. A report from a linked column would make a screen reader speak for a list the
    // user is not in.
    for (const auto& [object, child] : focusEvents) {
        QVERIFY2(object == QApplication::focusWidget(),
                 qPrintable(object->objectName() + " reported focus, " + QApplication::focusWidget()->objectName() +
                            " has it"));
    }
    if (column >= 0) {
        QCOMPARE(QApplication::focusWidget(), list(*w_, column));
        QVERIFY(!focusEvents.isEmpty());
        // The last report counts, as the column may first report itself, with child -1, before its
        // row. For a click on age row 3 the list has to end with the age column and 3.
        QCOMPARE(focusEvents.last(), qMakePair(static_cast<QObject*>(list(*w_, column)), row));
    } else {
        // No column may have kept the focus: it has to be on a radio button.
        QVERIFY(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
    }
}

// Written out in place of a QTest macro so that the style can be set before any window is made.
// With Fusion fixed, sizes and drawing do not follow the desktop's own style. qExec() returns the
// number of failures, so 0 means success.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    WindowInputTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_input_test.moc"
