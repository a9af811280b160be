#include "column_list.h"

#include <QAccessible>
#include <QSignalBlocker>
#include <QTimer>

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

void ColumnList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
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
