#pragma once

#include <QListWidget>

namespace antropo {

// A list column as a screen reader should hear it: only the column that has
// the keyboard focus reports a focused row; the columns the program moves
// along with it change their selection without claiming the focus; and a
// column that gets the focus presents its selected row.
class ColumnList : public QListWidget {
    Q_OBJECT

public:
    explicit ColumnList(QWidget* parent = nullptr);

    // The program's choice of row, made without raising the list's signals.
    void showRow(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void announceCurrentRow();
};

}  // namespace antropo
