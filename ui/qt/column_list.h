#pragma once

#include <QListWidget>
#include <QPersistentModelIndex>

namespace antropo {

// A list column as a screen reader should hear it: only the column that has
// the keyboard focus has a current row, so only its row says it is focused;
// the columns the program moves along with it change their selection
// without claiming the focus; a column that gets the focus presents its
// selected row; and a click chooses (and from elsewhere takes the focus) in
// one go as the button comes up, or where a screen reader looks under the
// pointer, once it has looked. The column with the focus shows its
// selected row in the highlight, the others in a quieter fill; round its
// rows it leaves room for the focus outline, so that no row touches it.
class ColumnList : public QListWidget {
    Q_OBJECT

public:
    explicit ColumnList(QWidget* parent = nullptr);

    // The program's rows and choice of row, made without raising the list's
    // signals; the selected row carries the description a screen reader
    // says with it (the answer), the others none.
    void showRows(const QStringList& rows, int selected, const QString& description);
    // The selected row's colours with and without the focus.
    void setFocusColours(const QColor& focused, const QColor& focusedText, const QColor& unfocused,
                         const QColor& unfocusedText);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void announceCurrentRow();
    void chooseRow(const QPersistentModelIndex& row);
    void applySelectionColours();
    void takeSelectedRowAsCurrent();

    QColor focused_, focusedText_, unfocused_, unfocusedText_;
    bool quietly_ = false;
    bool pressed_ = false;
};

}  // namespace antropo
