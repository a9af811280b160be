#pragma once

// Reads the real widgets of the main window as the user sees them.

#include <QColor>
#include <QListWidget>
#include <QRadioButton>
#include <QRect>
#include <QStringList>
#include <QTest>

#include "expected_values.h"
#include "screen_rule.h"
#include "main_window.h"
#include "walk.h"

namespace antropo::testing {

inline QListWidget* list(MainWindow& w, int column) {
    return w.findChild<QListWidget*>(QStringLiteral("List1(%1)").arg(column));
}

// Columns and options by the walk's numbering (tests/shared/walk.h). The
// options are reached by frame and sex only, never by a bare number: a
// frame counted from 1 beside columns counted from 0 is how a test ends up
// reading the wrong frame.
inline QListWidget* list(MainWindow& w, expected::Column column) { return list(w, static_cast<int>(column)); }
inline QRadioButton* option(MainWindow& w, expected::Frame frame, expected::Sex sex) {
    // Option1 holds the weight's two options, Option2 the height's.
    const QString array = frame == expected::Frame::Weight ? QStringLiteral("Option1") : QStringLiteral("Option2");
    return w.findChild<QRadioButton*>(QStringLiteral("%1(%2)").arg(array).arg(static_cast<int>(sex)));
}

// The other frame.
inline expected::Frame otherFrame(expected::Frame frame) {
    return frame == expected::Frame::Weight ? expected::Frame::Height : expected::Frame::Weight;
}

// The widget that has the focus where the walk says it is.
inline QWidget* widgetAt(MainWindow& w, const expected::Focus& focus) {
    switch (focus.on) {
        case expected::Focus::On::Text: return w.findChild<QWidget*>(QStringLiteral("Text1(0)"));
        case expected::Focus::On::Option: return option(w, focus.frame, focus.sex);
        case expected::Focus::On::List: return list(w, focus.column);
    }
    return nullptr;
}

inline QStringList shownRows(QListWidget* l) {
    QStringList rows;
    for (int i = 0; i < l->count(); ++i) rows << l->item(i)->text();
    return rows;
}

inline QStringList tableRows(const expected::Rows& t) {
    QStringList rows;
    for (auto r : t) rows << QString::fromUtf8(r.data(), static_cast<qsizetype>(r.size()));
    return rows;
}
inline QStringList weights(int sex) { return tableRows(expected::kWeights.at(static_cast<std::size_t>(sex))); }
inline QStringList heights(int sex) { return tableRows(expected::kHeights.at(static_cast<std::size_t>(sex))); }

inline QColor colour(expected::Colour c) { return QColor(c.red, c.green, c.blue); }

// A control's expected place in pixels at 96 dpi, in its parent as Qt
// places it: an option within its frame, every other control in the window.
inline QRect place(std::string_view name) {
    const auto find = [](std::string_view n) {
        for (const expected::Place& p : expected::kPlaces)
            if (p.name == n) return p;
        return expected::Place{n, -1, -1, -1, -1};
    };
    const expected::Place p = find(name);
    int left = p.left, top = p.top;
    if (name.starts_with("Option")) {
        const expected::Place frame = find(name.starts_with("Option1") ? "Frame1" : "Frame2");
        left -= frame.left;
        top -= frame.top;
    }
    const int px = expected::kTwipsPerPixel;
    return QRect(left / px, top / px, p.width / px, p.height / px);
}

inline int selectedRow(QListWidget* l) {
    const auto items = l->selectedItems();
    return items.size() == 1 ? l->row(items.first()) : -1;
}

// The window as the shared rule reads a screen: each list's rows and its
// one selected row, the options on in each frame, and the answer every
// option and every column's selected row carries.
inline expected::Screen screenOf(MainWindow& w) {
    expected::Screen s;
    for (int c = 0; c < 3; ++c) {
        QListWidget* l = list(w, c);
        for (const QString& row : shownRows(l)) s.rows[c].push_back(row.toStdString());
        s.selected[c] = selectedRow(l);
        if (s.selected[c] >= 0)
            s.answers.push_back(l->item(s.selected[c])->data(Qt::AccessibleDescriptionRole).toString().toStdString());
    }
    for (int frame = 0; frame < 2; ++frame)
        for (int sex = 0; sex < 2; ++sex) {
            QRadioButton* o = option(w, static_cast<expected::Frame>(frame), static_cast<expected::Sex>(sex));
            s.on[frame][sex] = o->isChecked();
            s.answers.push_back(o->accessibleDescription().toStdString());
        }
    return s;
}

// Empty when the screen keeps the shared rule, and the form behind it agrees.
inline QString screenProblem(MainWindow& w) {
    const expected::Screen s = screenOf(w);
    const std::string problem = expected::problemWith(s);
    if (!problem.empty()) return QString::fromStdString(problem);
    for (std::size_t c = 0; c < 3; ++c)
        if (w.form().view().columns[kColumns[c]].selected != s.selected[c])
            return QStringLiteral("form column %1 disagrees with the screen").arg(c);
    return {};
}

// A click on a row as the user makes it: scrolled into view, then at its centre.
inline void clickRow(QListWidget* l, int row, Qt::KeyboardModifiers modifiers = {}) {
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers, l->visualItemRect(l->item(row)).center());
}

}  // namespace antropo::testing

Q_DECLARE_METATYPE(antropo::expected::Frame)
Q_DECLARE_METATYPE(antropo::expected::Sex)
