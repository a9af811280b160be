#include "main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include "colour_scheme.h"
#include "column_list.h"
#include "compositor_decoration.h"
#include "focus_outline.h"
#include "frame_accessible.h"
#include "option_button.h"
#include "text_box.h"
#include "title_strip.h"
#include "window_accessible.h"
#include "window_layout.h"

namespace antropo {
namespace {

// Qt's device-independent pixels are 96-dpi pixels, so HiDPI scaling stays Qt's job.
QRect toPixels(const layout::TwipsRect& r) {
    constexpr int k = layout::kTwipsPerPixelAt96Dpi;
    return {r.left / k, r.top / k, r.width / k, r.height / k};
}

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor qColor(layout::Rgb c) { return {c.red, c.green, c.blue}; }

layout::Rgb rgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The desktop's colours; Qt 6.4 has no notion of high contrast.
layout::SystemColours systemColours() {
    const QPalette p = QGuiApplication::palette();
    return {rgb(p.color(QPalette::Window)), rgb(p.color(QPalette::WindowText)), rgb(p.color(QPalette::Button)),
            rgb(p.color(QPalette::ButtonText)), false};
}

// Each kind fills with its own role (a button uses Button, a label Window);
// its text is drawn with WindowText or ButtonText depending on the style, so
// both get the colour that reads on the fill.
void paint(QWidget* widget, layout::Kind kind, layout::Rgb fill, const layout::SystemColours& system) {
    const layout::Colours colours = layout::coloursOf(kind, fill, system);
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), qColor(colours.background));
    palette.setColor(QPalette::WindowText, qColor(colours.text));
    palette.setColor(QPalette::ButtonText, qColor(colours.text));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Before anything is told to assistive technology, which keeps the
    // interface it first made for an object.
    static const bool factoriesInstalled =
        (QAccessible::installFactory(frameAccessible), QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(factoriesInstalled);
    const layout::Window& w = layout::window();
    setWindowTitle(text(layout::windowCaption()));
    // The heading, for a screen reader that describes the window.
    setAccessibleDescription(text(layout::control(layout::Array::Label1, 0).text));
    setWindowIcon(QIcon(QStringLiteral(":/icons/antropo-32.png")));
    // Where Qt would draw the title bar, the window draws its own instead, and
    // its one size is then all of its surface.
    const bool ownTitleBar = windowDrawsTitleBar();
    if (ownTitleBar) clientTop_ = TitleStrip::kHeight;
    setFixedSize(toPixels({0, 0, w.clientWidth, w.clientHeight}).size() + QSize(0, clientTop_));
    QFont font(text(w.fontFamily), w.fontPoints, QFont::Normal);
    setFont(font);
    if (ownTitleBar) new TitleStrip(this);

    // While it is built, the text box lays out an empty document in the
    // application's font; with the window's font there for that moment, no
    // second font is loaded. The application's font is back before anything
    // shows, so the box's context menu keeps the desktop's font.
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(font);
    buildControls();
    QApplication::setFont(desktopFont);
    form_.setObserver(this);
    form_.Load();
}

void MainWindow::buildControls() {
    std::array<QGroupBox*, 2> frames{};
    for (const layout::Control& c : layout::controls()) {
        QWidget* parentWidget = this;
        if (c.container) parentWidget = frames[*c.container == layout::Array::Frame1 ? 0 : 1];
        QWidget* widget = nullptr;
        switch (layout::kindOf(c.array)) {
            case layout::Kind::Label: {
                auto* label = new QLabel(text(c.text), parentWidget);
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                widget = label;
                break;
            }
            case layout::Kind::Frame: {
                auto* frame = new QGroupBox(text(c.text), parentWidget);
                frames[c.array == layout::Array::Frame1 ? 0 : 1] = frame;
                widget = frame;
                break;
            }
            case layout::Kind::Option: {
                auto* option = new OptionButton(text(c.text), parentWidget);
                const OptionArray array =
                    c.array == layout::Array::Option1 ? OptionArray::Option1 : OptionArray::Option2;
                const int sex = c.index;
                options_[static_cast<std::size_t>(array)][static_cast<std::size_t>(sex)] = option;
                connect(option, &QRadioButton::toggled, this,
                        [this, array, sex](bool on) { optionToggled(array, sex, on); });
                connect(option, &OptionButton::arrowPressed, this,
                        [this, array, sex](int step) { moveInFrame(array, sex, step); });
                widget = option;
                break;
            }
            case layout::Kind::List: {
                auto* list = new ColumnList(parentWidget);  // its rows come with the form's first view
                lists_[static_cast<std::size_t>(c.index)] = list;
                const int column = c.index;
                connect(list, &QListWidget::itemSelectionChanged, this,
                        [this, column] { listSelectionChanged(column); });
                widget = list;
                break;
            }
            case layout::Kind::Text: {
                auto* box = new TextBox(parentWidget);
                textBox_ = box;
                box->setPlainText(text(c.text));
                box->setReadOnly(true);
                // Read-only, yet the keyboard still moves a caret to select and copy.
                box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
                box->setTabChangesFocus(true);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                widget = box;
                break;
            }
        }
        widget->setObjectName(QString::fromStdString(layout::controlName(c)));
        widget->setAccessibleName(text(c.accessibleName));
        widget->setGeometry(toPixels(c.rect).translated(0, c.container ? 0 : clientTop_));
    }
    applyColours();

    const auto& order = layout::focusOrder();
    QWidget* previous = nullptr;
    for (const layout::Control* c : order) {
        auto* widget = findChild<QWidget*>(QString::fromStdString(layout::controlName(*c)));
        // An option and a column take the focus once a click has chosen (they know when).
        if (!qobject_cast<OptionButton*>(widget) && !qobject_cast<ColumnList*>(widget))
            widget->setFocusPolicy(Qt::StrongFocus);
        new FocusOutline(widget);
        if (previous) setTabOrder(previous, widget);
        else firstFocus_ = widget;
        previous = widget;
    }
}

void MainWindow::applyColours() {
    const layout::SystemColours system = systemColours();
    // The window's own fill only: no text sits on it, and text colours set
    // here would pass to the lists' and the text box's scroll bars.
    QPalette palette = this->palette();
    palette.setColor(backgroundRole(), qColor(layout::window().background));
    setPalette(palette);
    setAutoFillBackground(true);
    for (const layout::Control& c : layout::controls()) {
        if (!c.background) continue;
        auto* widget = findChild<QWidget*>(QString::fromStdString(layout::controlName(c)));
        paint(widget, layout::kindOf(c.array), *c.background, system);
    }
    // The selected rows and selected text read at 4.5:1 whatever the desktop's
    // highlight pair; the desktop's pair stays where it already reads.
    const QPalette desktop = QGuiApplication::palette();
    const layout::Rgb base = rgb(desktop.color(QPalette::Base));
    const layout::SelectionColours selection =
        layout::selectionColours(rgb(desktop.color(QPalette::Highlight)), rgb(desktop.color(QPalette::HighlightedText)),
                                 base, rgb(desktop.color(QPalette::Text)));
    for (ColumnList* list : lists_)
        list->setFocusColours(qColor(selection.focused.background), qColor(selection.focused.text),
                              qColor(selection.unfocused.background), qColor(selection.unfocused.text));
    // The text box draws its selection from the inactive group whenever it
    // has not the focus, so there the selection takes the columns' quieter pair.
    QPalette textPalette = textBox_->palette();
    textPalette.setColor(QPalette::Active, QPalette::Highlight, qColor(selection.focused.background));
    textPalette.setColor(QPalette::Active, QPalette::HighlightedText, qColor(selection.focused.text));
    textPalette.setColor(QPalette::Inactive, QPalette::Highlight, qColor(selection.unfocused.background));
    textPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, qColor(selection.unfocused.text));
    textBox_->setPalette(textPalette);
}

// A new desktop palette (another colour scheme chosen while the program runs)
// can make the caption texts unreadable on their fixed fills.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange) applyColours();
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QMetaObject::invokeMethod(this, &MainWindow::refuseMaximised, Qt::QueuedConnection);
    QWidget::changeEvent(event);
}

// The window has one size. A Wayland compositor may still maximise it from
// its own keys or menus whatever the window's flags say, and would move it to
// its corner; it is put back as it was at once.
void MainWindow::refuseMaximised() {
    if (windowState() & Qt::WindowMaximized) setWindowState(windowState() & ~Qt::WindowMaximized);
}

void MainWindow::showCentred() {
    // A Wayland compositor places its windows itself and refuses a position.
    placeFrameOnScreen_ = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (placeFrameOnScreen_) centreFrame();
    show();
    firstFocus_->setFocus(Qt::OtherFocusReason);
}

// Until the window manager has framed the window its frame is the client
// area alone; the whole window, title bar included, is centred again once
// the frame is known.
void MainWindow::centreFrame() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame = frameGeometry();
    frame.moveCenter(screen.center());
    move(frame.topLeft());
}

void MainWindow::moveEvent(QMoveEvent* event) {
    if (placeFrameOnScreen_ && frameGeometry().size() != size()) {
        placeFrameOnScreen_ = false;
        centreFrame();
    }
    QWidget::moveEvent(event);
}

void MainWindow::listSelectionChanged(int column) {
    const QList<QListWidgetItem*> selected = lists_[static_cast<std::size_t>(column)]->selectedItems();
    const int row = selected.isEmpty() ? -1 : lists_[static_cast<std::size_t>(column)]->row(selected.first());
    form_.userSelectedRow(static_cast<std::int16_t>(column), static_cast<std::int16_t>(row));
}

void MainWindow::optionToggled(OptionArray array, int sex, bool on) {
    // The partner's toggle to off is the same change seen from the other side.
    if (!on) return;
    form_.userTurnedOn(array, static_cast<std::int16_t>(sex));
}

// The frame's groups come from the window description; every arrow goes on
// to the next option of the group, round from the last to the first, and
// turns it on.
void MainWindow::moveInFrame(OptionArray array, int sex, int step) {
    const layout::Array controls = array == OptionArray::Option1 ? layout::Array::Option1 : layout::Array::Option2;
    const auto group = layout::groupOf(layout::control(controls, static_cast<std::int16_t>(sex)));
    const int n = static_cast<int>(group.size());
    int at = 0;
    while (at < n && group[static_cast<std::size_t>(at)]->index != sex) ++at;
    const layout::Control* next = group[static_cast<std::size_t>(((at + step) % n + n) % n)];
    OptionButton* option = options_[static_cast<std::size_t>(array)][static_cast<std::size_t>(next->index)];
    option->setFocus(Qt::TabFocusReason);
    option->setChecked(true);
}

// Every part of the view, whatever changed: the columns, the options, and
// the answer on every option and every column's current row, so that a
// screen reader coming back to any of them hears what is true now.
void MainWindow::viewChanged(const FormView& view) {
    const QString answer = text(view.answer);
    for (std::size_t c = 0; c < lists_.size(); ++c) redrawColumn(lists_[c], view.columns[c], answer);
    redrawOptions(OptionArray::Option1, view.chosen[0], answer);
    redrawOptions(OptionArray::Option2, view.chosen[1], answer);
}

// Qt would report these program changes as if the user made them; the form
// has already run its handlers, so the widgets are updated silently.
void MainWindow::redrawColumn(ColumnList* list, const ColumnView& view, const QString& answer) {
    const QSignalBlocker blocker(list);
    QStringList rows;
    for (const std::string& row : view.rows) rows << text(row);
    list->showRows(rows, view.selected, answer);
}

void MainWindow::redrawOptions(OptionArray array, std::int16_t chosen, const QString& answer) {
    const auto& pair = options_[static_cast<std::size_t>(array)];
    for (std::size_t sex = 0; sex < pair.size(); ++sex) {
        const QSignalBlocker blocker(pair[sex]);
        // The group turns the partner off; before start-up neither is on.
        if (static_cast<std::size_t>(chosen) == sex) pair[sex]->setChecked(true);
        pair[sex]->setAccessibleDescription(answer);
    }
}

}  // namespace antropo
