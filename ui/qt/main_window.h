#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <tuple>
#include <type_traits>

#include "reference_form.h"
#include "window_layout.h"

namespace antropo {

class ColumnList;
class OptionButton;
class TextBox;
class WindowFrame;

// The program's only window: controls built from the shared window
// description, user actions passed to the form, the form's state redrawn.
class MainWindow : public QWidget, private FormObserver {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    const ReferenceForm& form() const { return form_; }
    // Shown centred on the screen, with the focus on the text at its start.
    void showCentred();

private slots:
    void listSelectionChanged(Column column);
    void optionToggled(Measure measure, Sex sex, bool on);
    void moveInFrame(const layout::Control* option, int step);

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void applyColours();
    void centreFrame();
    void viewChanged(const FormView& view) override;
    void buildControls();
    void redrawColumn(ColumnList* list, const ColumnView& view, const QString& answer);
    void redrawOptions(Measure measure, std::optional<Sex> chosen, const QString& answer);

    ReferenceForm form_;
    // Each control of the description, by its place there.
    std::array<QWidget*, std::tuple_size_v<std::decay_t<decltype(layout::controls())>>> widgets_{};
    ByKey<Column, ColumnList*> lists_{};
    ByKey<Measure, ByKey<Sex, OptionButton*>> options_{};
    TextBox* textBox_ = nullptr;
    WindowFrame* frame_ = nullptr;
    QWidget* firstFocus_ = nullptr;
    bool placeFrameOnScreen_ = false;
    int clientTop_ = 0;  // below the window's own title bar, where it draws one
};

}  // namespace antropo
