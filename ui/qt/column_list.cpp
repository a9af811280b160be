#include "column_list.h"

#include <QAccessible>
#include <QSignalBlocker>
#include <QTimer>

#include "focus_cue.h"

namespace antropo {

ColumnList::ColumnList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ColumnList::showRow(int row) {
    const QSignalBlocker blocker(this);
    if (row < 0) {
        clearSelection();
        return;
    }
    QListWidgetItem* it = item(row);
    if (currentRow() != row || !it->isSelected()) setCurrentItem(it, QItemSelectionModel::ClearAndSelect);
    scrollToItem(it);
}

void ColumnList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // QListView tells assistive technology that the new current row has the
    // focus, whether or not the list has it; a column moved along by another
    // one must not pull the screen reader away from where the user is.
    if (hasFocus()) QListWidget::currentChanged(current, previous);
    else QAbstractItemView::currentChanged(current, previous);
}

void ColumnList::setFocusColours(const QColor& focused, const QColor& focusedText, const QColor& unfocused,
                                 const QColor& unfocusedText, const QColor& cue) {
    focused_ = focused;
    focusedText_ = focusedText;
    unfocused_ = unfocused;
    unfocusedText_ = unfocusedText;
    cue_ = cue;
    applySelectionColours();
}

// Both colour groups: the item view picks the inactive one when the window
// is not the active one, and the column's focus is what the colours tell.
void ColumnList::applySelectionColours() {
    if (!focused_.isValid()) return;
    QPalette p = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, hasFocus() ? focused_ : unfocused_);
        p.setColor(group, QPalette::HighlightedText, hasFocus() ? focusedText_ : unfocusedText_);
    }
    setPalette(p);
    viewport()->update();
}

void ColumnList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (hasFocus()) paintFocusCue(viewport(), cue_);
}

void ColumnList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    applySelectionColours();
}

// Set as the row's focus is reported, before the event loop runs again: a
// screen reader asks for the row's description only then, and says it with
// the row. (A description-change event would not help: Qt 6.4 sends it with
// the object, not the text, and Orca cannot say that.)
void ColumnList::describeCurrentRow(const QString& description) {
    if (QListWidgetItem* current = currentItem()) current->setData(Qt::AccessibleDescriptionRole, description);
}

void ColumnList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    applySelectionColours();
    // The list's own focus event is sent once this handler has returned; the
    // row follows it, so the reader says the list and then where it stands.
    QTimer::singleShot(0, this, &ColumnList::announceCurrentRow);
}

void ColumnList::announceCurrentRow() {
    if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(currentRow());
    QAccessible::updateAccessibility(&event);
}

}  // namespace antropo
