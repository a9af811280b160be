// The program's window written plainly, as a floor for what the project's
// own code costs: the same fourteen controls, texts, colours, font, icon and
// focus outline, in one file, with no model, no window description, no
// screen-reader or colour-scheme code. Selecting a row selects it in the
// other lists; the options refill their list. Its picture at rest is the
// program's, pixel for pixel, under the default colours.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QColor kCaption(255, 192, 128), kGirl(255, 0, 0), kBoy(128, 128, 255), kWindow(192, 192, 255);
// Fusion's highlight #308cc6 with black text; two fifths of it on white for the other lists.
const QColor kQuiet(172, 209, 232);

// The first index is the sex, 0 for girls and 1 for boys; the second is the row, in step with the
// ages 2 to 7 of the first list. So kWeights[1][2], "17", belongs to a boy of four.
const char* const kWeights[2][6] = {{"11.8", "13.5", "16.4", "18", "20.4", "23"},
                                    {"12.4", "14.1", "17", "18.5", "20.6", "23.3"}};
const char* const kHeights[2][6] = {{"84.8", "92.8", "101", "107.3", "113.5", "121.4"},
                                    {"86", "94.1", "102.1", "108.1", "114.1", "121.3"}};
const char* const kText =
    "Антропологията ( гръцки произход) е често много общо определяна като наука за човека.\n"
    "Изучаването на човешката природа е свързано с физическата му характеристика като живо "
    "създание, както и небиологическата му характеристика - култура.\n"
    "Да се онагледи междупредметна връзка между Физическо възпитание и Информатика като се "
    "състави проект, чрез който се представят усреднените статистически данни при развитието "
    "на дете.\n"
    "Данните да се представят като изменение по: години (възраст), пол (момче, момиче), ръст и "
    "тегло\n"
    "Проектът да използва набори от радиобутони за избор на пол и данни за ръст и тегло. В "
    "списъчни полета да се въведат предварително антропологичните данни.\n"
    "Изборът на ред от произволно списъчно поле да показва автоматично свързаната информацията "
    "от останалите ссписъчни полета.\n"
    "Прочете допълнително информация за физическото равитие на човек.\n";

// Sets the colour of the role the widget itself takes its background from, and turns on filling,
// since a child widget otherwise lets its parent show through.
void fill(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Opens its own painter, so it belongs inside a paintEvent of the surface. QRect::bottom() is the
// last row, not one past it: at height 19 it is 18, and the lower strip covers rows 17 and 18.
void outline(QWidget* surface) {
    QPainter p(surface);
    const QRect r = surface->rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), 2), Qt::black);
    p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), Qt::black);
    p.fillRect(QRect(r.left(), r.top(), 2, r.height()), Qt::black);
    p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), Qt::black);
}

// Its indicator three pixels in, clear of the outline, and no focus tint.
class Option : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        // Cleared before the two copies are made, so neither the indicator nor the label is drawn
        // with the style's focus look.
        o.state &= ~QStyle::State_HasFocus;
        QStyleOptionButton indicator = o, label = o;
        indicator.rect = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, this).translated(3, 0);
        label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &o, this);
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);
        p.drawControl(QStyle::CE_RadioButtonLabel, label);
        if (hasFocus()) outline(this);
    }
};

// The outline of a list or the text, in the four-pixel band they leave
// round their rows.
class Ring : public QWidget {
public:
    // A child of the area, not of its viewport, so it does not move when the rows scroll. The
    // mouse attribute lets clicks through to the rows it covers.
    explicit Ring(QAbstractScrollArea* area) : QWidget(area), area_(area) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // Must run again after a change of size or focus. The four pixels added on each side match the
    // viewport margins set by List and Text, so a viewport 70 wide gets a ring 78 wide; change
    // both together.
    void follow() {
        setGeometry(area_->viewport()->geometry().adjusted(-4, -4, 4, 4));
        setVisible(area_->hasFocus());
        raise();
    }
protected:
    void paintEvent(QPaintEvent*) override { outline(this); }
private:
    QAbstractScrollArea* area_;
};

// The viewport does not cover the margins, so the area has to paint that band itself, in the same
// Base colour as the rows.
void fillBand(QAbstractScrollArea* area) {
    area->setBackgroundRole(QPalette::Base);
    area->setAutoFillBackground(true);
}

class List : public QListWidget {
public:
    explicit List(QWidget* parent) : QListWidget(parent), ring_(new Ring(this)) {
        setViewportMargins(4, 4, 4, 4);
        fillBand(this);
    }
    // The inactive group gets the same colours as the active one, so the selection does not change
    // when the whole window loses activation. kQuiet is the highlight already mixed: its red is (2
    // x 48 + 3 x 255) / 5 = 172.
    void setSelectionFill(bool focused) {
        QPalette p = palette();
        for (auto g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Highlight, focused ? QColor(0x30, 0x8c, 0xc6) : kQuiet);
            p.setColor(g, QPalette::HighlightedText, Qt::black);
        }
        setPalette(p);
    }
protected:
    // In these three handlers the base class goes first, so that follow() measures the viewport
    // and the focus after the list has dealt with the event.
    void resizeEvent(QResizeEvent* e) override { QListWidget::resizeEvent(e); ring_->follow(); }
    void focusInEvent(QFocusEvent* e) override { QListWidget::focusInEvent(e); setSelectionFill(true); ring_->follow(); }
    void focusOutEvent(QFocusEvent* e) override { QListWidget::focusOutEvent(e); setSelectionFill(false); ring_->follow(); }
private:
    Ring* ring_;
};

class Text : public QPlainTextEdit {
public:
    explicit Text(QWidget* parent) : QPlainTextEdit(parent), ring_(new Ring(this)) {
        setViewportMargins(4, 4, 4, 4);
        fillBand(this);
    }
protected:
    void resizeEvent(QResizeEvent* e) override { QPlainTextEdit::resizeEvent(e); ring_->follow(); }
    void focusInEvent(QFocusEvent* e) override { QPlainTextEdit::focusInEvent(e); ring_->follow(); }
    void focusOutEvent(QFocusEvent* e) override { QPlainTextEdit::focusOutEvent(e); ring_->follow(); }
private:
    Ring* ring_;
};

class Window : public QWidget {
public:
    // CustomizeWindowHint drops the default title bar buttons, and the hints after it add back the
    // title, system menu and close button, leaving out minimise and maximise.
    Window() : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
        setWindowTitle(QStringLiteral("https://www.example.org Физкултура - антропологични данни"));
        setWindowIcon(QIcon(QStringLiteral(":/icons/antropo-32.png")));
        setFixedSize(461, 352);
        const QFont font(QStringLiteral("Times New Roman"), 12, QFont::Normal);
        setFont(font);
        fill(this, kWindow);
        // The application font is replaced while the children are built and put back afterwards;
        // they keep the window's own font, which they inherit.
        const QFont desktop = QApplication::font();
        QApplication::setFont(font);
        auto* heading = new QLabel(QStringLiteral("Физическо равитие - ръст и тегло"), this);
        heading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        heading->setGeometry(64, 0, 305, 25);
        fill(heading, kCaption);
        const char* frames[2] = {"                   Тегло               ", "                   Ръст                "};
        for (int f = 0; f < 2; ++f) {
            auto* frame = new QGroupBox(QString::fromUtf8(frames[f]), this);
            frame->setGeometry(f == 0 ? 8 : 216, 32, 193, 41);
            fill(frame, kCaption);
            for (int sex = 0; sex < 2; ++sex) {
                // Radio buttons with the same parent exclude one another, so having the frame as
                // parent makes each pair independent. It also makes the positions relative to the
                // frame.
                auto* o = new Option(sex == 0 ? QStringLiteral("Момиче") : QStringLiteral("Момче"), frame);
                o->setGeometry(sex == 0 ? (f == 0 ? 8 : 0) : 112, 16, sex == 0 ? 81 : 73, 19);
                fill(o, sex == 0 ? kGirl : kBoy);
                // Checked before the signal is connected: the handler would otherwise call
                // refill() while lists_ still holds null pointers.
                o->setChecked(sex == 0);
                options_[f][sex] = o;
                // A switch toggles two buttons, one off and one on; the test lets the newly chosen
                // one refill. List 0 holds the ages, hence f + 1.
                connect(o, &QRadioButton::toggled, this, [this, f, sex](bool on) {
                    if (on) refill(f + 1, sex);
                });
            }
        }
        const char* captions[3] = {"Възраст", "Тегло", "Ръст"};
        const int left[3] = {8, 120, 224};
        for (int c = 0; c < 3; ++c) {
            auto* caption = new QLabel(QString::fromUtf8(captions[c]), this);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            caption->setGeometry(left[c], 80, 89, 25);
            fill(caption, kCaption);
            auto* l = new List(this);
            l->setGeometry(left[c], 104, 89, 80);
            l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            l->setSelectionFill(false);
            lists_[c] = l;
            // Setting a row here raises the same signal in the other list, and the comparison ends
            // the chain. Choosing row 3 in the first list sets the second, whose handler sets the
            // third, whose handler finds all at 3. A row of -1, no current row, is not passed on.
            connect(l, &QListWidget::currentRowChanged, this, [this](int row) {
                for (List* other : lists_)
                    if (row >= 0 && other->currentRow() != row) other->setCurrentRow(row);
            });
        }
        for (int age = 2; age <= 7; ++age) lists_[0]->addItem(QString::number(age));
        refill(1, 0);
        refill(2, 0);
        text_ = new Text(this);
        text_->setPlainText(QString::fromUtf8(kText));
        text_->setReadOnly(true);
        // Has to follow setReadOnly(), which resets these flags to its own choice and would drop
        // selection by keyboard.
        text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text_->setTabChangesFocus(true);
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text_->setGeometry(8, 208, 449, 121);
        QApplication::setFont(desktop);
        // StrongFocus accepts Tab and clicks but not the wheel, so scrolling over one of these
        // does not take the focus.
        for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(options_[0][0]),
                           static_cast<QWidget*>(options_[1][0]), static_cast<QWidget*>(lists_[0]),
                           static_cast<QWidget*>(lists_[1]), static_cast<QWidget*>(lists_[2])})
            w->setFocusPolicy(Qt::StrongFocus);
        // The first call already carries row 0 to the other lists through their handlers; the
        // later ones change nothing.
        for (List* l : lists_) l->setCurrentRow(0);
    }
    // Centres the window's inner size, without its title bar, in the area left free by panels. In
    // a free area of 1920 x 1080 at the origin the top left corner lands at (729, 364).
    void showCentred() {
        QRect r(QPoint(), size());
        r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        move(r.topLeft());
        show();
        text_->setFocus();
    }

private:
    // Keeps the current row across the change of table: with row 2 current, going from girls to
    // boys turns "16.4" into "17". Signals are blocked so that emptying the list sends no row
    // changes to the others. On the first call there is no current row, and none is set.
    void refill(int column, int sex) {
        List* l = lists_[column];
        const int row = l->currentRow();
        l->blockSignals(true);
        l->clear();
        for (const char* v : (column == 1 ? kWeights : kHeights)[sex]) l->addItem(QString::fromUtf8(v));
        l->blockSignals(false);
        if (row >= 0) l->setCurrentRow(row);
    }

    Option* options_[2][2]{};
    List* lists_[3]{};
    Text* text_ = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Comes after the constructor, which needs these paths to find a platform plugin; from here on
    // no plugin directories are searched.
    QCoreApplication::setLibraryPaths({});
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    Window window;
    window.showCentred();
    return QApplication::exec();
}
