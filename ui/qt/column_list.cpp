#include "column_list.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "colour_scheme.h"
#include "reader_look.h"

namespace antropo {

ColumnList::ColumnList(QWidget* parent) : QListWidget(parent) {
    const int band = layout::kFocusCueWidth + 2;  // the outline, and room to keep it clear of the rows
    setViewportMargins(band, band, band, band);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);  // a click takes the focus once it has chosen
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ColumnList::showRows(const QStringList& rows, int selected, const QString& description) {
    const QSignalBlocker blocker(this);
    while (count() > rows.size()) delete takeItem(count() - 1);
    while (count() < rows.size()) addItem(QString());
    for (int i = 0; i < count(); ++i) {
        // Qt leaves an item alone when it is given what it already holds.
        item(i)->setText(rows[i]);
        item(i)->setData(Qt::AccessibleDescriptionRole, i == selected ? description : QString());
    }
    if (selected < 0 || selected >= count()) {
        clearSelection();
        return;
    }
    QListWidgetItem* it = item(selected);
    if (hasFocus()) {
        if (currentRow() != selected || !it->isSelected()) setCurrentItem(it, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->select(indexFromItem(it), QItemSelectionModel::ClearAndSelect);
    }
    scrollToItem(it);
}

// Only the column with the keyboard focus has a current row: Qt tells
// assistive technology that a view's current row has the focus, whether or
// not the view has it. The column takes its selected row as current when the
// focus comes, so the keys go on from there.
void ColumnList::takeSelectedRowAsCurrent() {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    const QModelIndex row = selected.isEmpty() ? QModelIndex() : selected.first();
    if (row == currentIndex()) return;
    // Nor does it scroll: a click on a row the user scrolled to stays on that row.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    quietly_ = true;
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    quietly_ = false;
    setAutoScroll(scrolls);
}

void ColumnList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // A column moved along by another one, or one taking its row back as the
    // focus comes, must not pull the screen reader away from where the user is.
    if (hasFocus() && !quietly_) QListWidget::currentChanged(current, previous);
    else QAbstractItemView::currentChanged(current, previous);
}

// A click chooses its row, and from another control takes the focus, when
// the button comes up, as an option does, both at once; until then the press
// leaves everything as it was. Orca, told of a press, looks up what is under
// the pointer (0.1 to 0.5 s on a busy machine) and, where that is focused by
// the time it looks, moves there without a word and takes the row's focus
// event as already presented. A row chosen at the press, as Qt's own list
// does it, is focused before that look always ends; chosen as the button
// comes up, it is focused before the look ends whenever a quick release
// beats the look, so where a reader looks, the choice waits for its look.
void ColumnList::mousePressEvent(QMouseEvent* event) {
    ReaderLook::instance().press();
    pressed_ = true;
    event->accept();
}

void ColumnList::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) QListWidget::mouseMoveEvent(event);
}

void ColumnList::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    const QModelIndex row = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !row.isValid()) return;
    if (!ReaderLook::instance().mustWait()) {
        chooseRow(row);
        return;
    }
    ReaderLook::instance().waitThen([list = QPointer<ColumnList>(this), row = QPersistentModelIndex(row)] {
        if (list) list->chooseRow(row);
    });
}

void ColumnList::chooseRow(const QPersistentModelIndex& row) {
    if (!row.isValid()) return;
    // A click on the row that already has the focus changes nothing.
    if (hasFocus() && row == currentIndex()) return;
    // The focus first, so that the column the user leaves is no longer the
    // one that reports where the choice moves its row.
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    quietly_ = true;
    setCurrentIndex(row);
    quietly_ = false;
    // The row said once, with the answer the choice made, also where the
    // click chose the row that was already selected.
    announceCurrentRow();
}

void ColumnList::keyPressEvent(QKeyEvent* event) {
    // A key can reach a column whose window was not active when it got the focus.
    if (!currentIndex().isValid()) takeSelectedRowAsCurrent();
    QListWidget::keyPressEvent(event);
}

void ColumnList::setFocusColours(const QColor& focused, const QColor& focusedText, const QColor& unfocused,
                                 const QColor& unfocusedText) {
    focused_ = focused;
    focusedText_ = focusedText;
    unfocused_ = unfocused;
    unfocusedText_ = unfocusedText;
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

void ColumnList::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    quietly_ = true;
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    quietly_ = false;
    applySelectionColours();
}

void ColumnList::focusInEvent(QFocusEvent* event) {
    takeSelectedRowAsCurrent();
    QListWidget::focusInEvent(event);
    applySelectionColours();
    // The list's own focus event is sent once this handler has returned; the
    // row follows it, so the reader says the list and then where it stands.
    // A click presents the row it chose itself.
    if (event->reason() != Qt::MouseFocusReason) QTimer::singleShot(0, this, &ColumnList::announceCurrentRow);
}

void ColumnList::announceCurrentRow() {
    if (!hasFocus() || currentRow() < 0 || !QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(currentRow());
    QAccessible::updateAccessibility(&event);
}

}  // namespace antropo
