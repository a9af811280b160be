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
#include "focus_outline.h"
#include "frame_accessible.h"
#include "option_button.h"
#include "qt_colours.h"
#include "text_box.h"
#include "window_accessible.h"
#include "window_frame.h"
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
    setAccessibleDescription(text(layout::parts().heading->text));
    setWindowIcon(QIcon(QStringLiteral(":/icons/antropo-32.png")));
    QFont font(text(w.fontFamily), w.fontPoints, QFont::Normal);
    setFont(font);
    frame_ = new WindowFrame(this, toPixels({0, 0, w.clientWidth, w.clientHeight}).size());
    clientTop_ = frame_->clientTop();

    // While it is built, the text box lays out an empty document in the
    // application's font; with the window's font there for that moment, no
    // second font is loaded. The application's font is back before anything
    // shows, so the box's context menu keeps the desktop's font.
    const QFont desktopFont = QApplication::font();
    QApplication::setFont(font);
    buildControls();
    QApplication::setFont(desktopFont);
    form_.setObserver(this);
    form_.start();
}

void MainWindow::buildControls() {
    ByKey<Measure, QGroupBox*> frames{};
    for (const layout::Control& c : layout::controls()) {
        QWidget* parentWidget = c.container ? frames[*c.measure] : static_cast<QWidget*>(this);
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
                frames[*c.measure] = frame;
                widget = frame;
                break;
            }
            case layout::Kind::Option: {
                auto* option = new OptionButton(text(c.text), parentWidget);
                const Measure measure = *c.measure;
                const Sex sex = *c.sex;
                options_[measure][sex] = option;
                connect(option, &QRadioButton::toggled, this,
                        [this, measure, sex](bool on) { optionToggled(measure, sex, on); });
                connect(option, &OptionButton::arrowPressed, this,
                        [this, described = &c](int step) { moveInFrame(described, step); });
                widget = option;
                break;
            }
            case layout::Kind::List: {
                auto* list = new ColumnList(parentWidget);  // its rows come with the form's first view
                const Column column = *c.column;
                lists_[column] = list;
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
        widgets_[layout::slotOf(c)] = widget;
        widget->setObjectName(QString::fromStdString(layout::controlName(c)));
        widget->setAccessibleName(text(c.accessibleName));
        widget->setGeometry(toPixels(c.rect).translated(0, c.container ? 0 : clientTop_));
    }
    applyColours();

    const auto& order = layout::focusOrder();
    QWidget* previous = nullptr;
    for (const layout::Control* c : order) {
        QWidget* widget = widgets_[layout::slotOf(*c)];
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
        paint(widgets_[layout::slotOf(c)], layout::kindOf(c.array), *c.background, system);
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
    QWidget::changeEvent(event);
}

void MainWindow::showCentred() {
    // A Wayland compositor places its windows itself and refuses a position.
    placeFrameOnScreen_ = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (placeFrameOnScreen_) centreFrame();
    show();
    frame_->windowShown();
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

void MainWindow::listSelectionChanged(Column column) {
    const QList<QListWidgetItem*> selected = lists_[column]->selectedItems();
    const int row = selected.isEmpty() ? -1 : lists_[column]->row(selected.first());
    form_.chooseRow(column, static_cast<std::int16_t>(row));
}

void MainWindow::optionToggled(Measure measure, Sex sex, bool on) {
    // The partner's toggle to off is the same change seen from the other side.
    if (!on) return;
    form_.chooseSex(measure, sex);
}

// The frame's groups come from the window description; every arrow goes on
// to the next option of the group, round from the last to the first, and
// turns it on.
void MainWindow::moveInFrame(const layout::Control* from, int step) {
    const auto group = layout::groupOf(*from);
    const int n = static_cast<int>(group.size());
    int at = 0;
    while (at < n && group[static_cast<std::size_t>(at)] != from) ++at;
    const layout::Control* next = group[static_cast<std::size_t>(((at + step) % n + n) % n)];
    auto* option = static_cast<OptionButton*>(widgets_[layout::slotOf(*next)]);
    option->setFocus(Qt::TabFocusReason);
    option->setChecked(true);
}

// Every part of the view, whatever changed: the columns, the options, and
// the answer on every option and every column's current row, so that a
// screen reader coming back to any of them hears what is true now.
void MainWindow::viewChanged(const FormView& view) {
    const QString answer = text(view.answer);
    for (Column c : kColumns) redrawColumn(lists_[c], view.columns[c], answer);
    for (Measure m : kMeasures) redrawOptions(m, view.chosen[m], answer);
}

// Qt would report these program changes as if the user made them; the form
// has already run its handlers, so the widgets are updated silently.
void MainWindow::redrawColumn(ColumnList* list, const ColumnView& view, const QString& answer) {
    const QSignalBlocker blocker(list);
    QStringList rows;
    for (const std::string& row : view.rows) rows << text(row);
    list->showRows(rows, view.selected, answer);
}

void MainWindow::redrawOptions(Measure measure, std::optional<Sex> chosen, const QString& answer) {
    for (Sex sex : kSexes) {
        OptionButton* option = options_[measure][sex];
        const QSignalBlocker blocker(option);
        // The group turns the partner off; before start-up neither is on.
        if (chosen == sex) option->setChecked(true);
        option->setAccessibleDescription(answer);
    }
}

}  // namespace antropo
