#pragma once

// Reads the real widgets of the main window as the user sees them.

#include <QColor>
#include <QListWidget>
#include <QRadioButton>
#include <QRect>
#include <QStringList>
#include <QTest>

#include "expected_values.h"
#include "main_window.h"

namespace antropo::testing {

inline QListWidget* list(MainWindow& w, int column) {
    return w.findChild<QListWidget*>(QStringLiteral("List1(%1)").arg(column));
}

inline QRadioButton* option(MainWindow& w, int array, int sex) {
    return w.findChild<QRadioButton*>(QStringLiteral("Option%1(%2)").arg(array).arg(sex));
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

inline int checkedSex(MainWindow& w, int array) {
    const bool girl = option(w, array, 0)->isChecked();
    const bool boy = option(w, array, 1)->isChecked();
    return girl == boy ? -1 : (girl ? 0 : 1);
}

// Empty when the screen is consistent: one row selected in all three lists,
// six rows each, weight and height showing the table of the option that is on.
inline QString screenProblem(MainWindow& w) {
    const int row = selectedRow(list(w, 0));
    if (row < 0) return QStringLiteral("age column has no single selected row");
    for (int c = 0; c < 3; ++c) {
        if (list(w, c)->count() != 6) return QStringLiteral("column %1 has %2 rows").arg(c).arg(list(w, c)->count());
        if (selectedRow(list(w, c)) != row)
            return QStringLiteral("column %1 on row %2, age on %3").arg(c).arg(selectedRow(list(w, c))).arg(row);
        if (w.form().view().columns[kColumns[static_cast<std::size_t>(c)]].selected != row)
            return QStringLiteral("form column %1 disagrees with the screen").arg(c);
    }
    const int weightSex = checkedSex(w, 1);
    const int heightSex = checkedSex(w, 2);
    if (weightSex < 0 || heightSex < 0) return QStringLiteral("a frame has not exactly one option on");
    if (shownRows(list(w, 0)) != tableRows(expected::kAges)) return QStringLiteral("age column changed");
    if (shownRows(list(w, 1)) != weights(weightSex))
        return QStringLiteral("weight column does not match its option");
    if (shownRows(list(w, 2)) != heights(heightSex))
        return QStringLiteral("height column does not match its option");
    return {};
}

// A click on a row as the user makes it: scrolled into view, then at its centre.
inline void clickRow(QListWidget* l, int row, Qt::KeyboardModifiers modifiers = {}) {
    l->scrollToItem(l->item(row));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, modifiers, l->visualItemRect(l->item(row)).center());
}

}  // namespace antropo::testing
