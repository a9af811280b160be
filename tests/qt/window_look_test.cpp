// What the user sees: geometry, colours, font, texts and window flags, plus
// a grab of the real window on an X server when the test runs on one.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QMenu>
#include <QAbstractScrollArea>
#include <QProcess>
#include <QRegularExpression>

#include "caption_contrast.h"
#include "compositor_decoration.h"
#include "window_layout.h"
#include "window_probe.h"

using namespace antropo;
using namespace antropo::testing;

class WindowLookTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    void window();
    void explanatoryText();
    void textIsReadOnlyButSelectable();
    void focusOrder_data();
    void focusOrder();
    void startUp();
    void fontResolves();
    void pixels_data();
    void pixels();
    void captions_data();
    void captions();
    void focusCue_data();
    void focusCue();
    void selectedRowContrast_data();
    void selectedRowContrast();
    void contextMenuInBulgarian();
    void outlineOnScreen_data();
    void outlineOnScreen();
    void outlineBetween_data();
    void outlineBetween();
    void focusedLabels_data();
    void focusedLabels();
    void unfocusedColumnOnScreen_data();
    void unfocusedColumnOnScreen();
    void textSelectionWithoutFocus();
    void maximiseRequest();
    void titleStrip();

private:
    QWidget* control(const QString& name) { return window_->findChild<QWidget*>(name); }
    MainWindow* window_ = nullptr;
};

// The colours of qt6ct's "darker" scheme: white text on dark surfaces.
static QPalette darkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x22, 0x20, 0x20));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(0x42, 0x42, 0x45));
    p.setColor(QPalette::ButtonText, Qt::white);
    return p;
}

// The two high-contrast schemes of Windows 10 and 11, as a desktop's
// palette: white on black with a cyan selection, black on white with a
// purple one.
static QPalette highContrastPalette(bool black) {
    const QColor back = black ? Qt::black : Qt::white, text = black ? Qt::white : Qt::black;
    QPalette p(back, back);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        p.setColor(role, back);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    p.setColor(QPalette::Highlight, black ? QColor(0x1a, 0xeb, 0xff) : QColor(0x37, 0x00, 0x6e));
    p.setColor(QPalette::HighlightedText, black ? Qt::black : Qt::white);
    return p;
}

void WindowLookTest::init() {
    window_ = new MainWindow;
    window_->showCentred();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    // The user picks another scheme while the program is open.
    const QString scheme = qEnvironmentVariable("ANTROPO_TEST_PALETTE");
    if (scheme == QLatin1String("dark")) QApplication::setPalette(darkPalette());
    if (scheme == QLatin1String("highContrastBlack")) QApplication::setPalette(highContrastPalette(true));
    if (scheme == QLatin1String("highContrastWhite")) QApplication::setPalette(highContrastPalette(false));
}

void WindowLookTest::cleanup() {
    delete window_;
    window_ = nullptr;
}

static const QColor kCaption = colour(expected::kCaptionColour);
static const QColor kGirlFill = colour(expected::kGirlColour);
static const QColor kBoyFill = colour(expected::kBoyColour);

// Pixels at 96 dpi: twips / 15.
void WindowLookTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("background");  // invalid: the system's default

    const QString weightFrame = QString(19, ' ') + "Тегло" + QString(15, ' ');
    const QString heightFrame = QString(19, ' ') + "Ръст" + QString(16, ' ');
    QTest::newRow("heading") << "Label1(0)" << place("Label1(0)") << "Физическо равитие - ръст и тегло" << kCaption;
    QTest::newRow("weight frame") << "Frame1" << place("Frame1") << weightFrame << kCaption;
    QTest::newRow("weight girl") << "Option1(0)" << place("Option1(0)") << "Момиче" << kGirlFill;
    QTest::newRow("weight boy") << "Option1(1)" << place("Option1(1)") << "Момче" << kBoyFill;
    QTest::newRow("height frame") << "Frame2" << place("Frame2") << heightFrame << kCaption;
    QTest::newRow("height girl") << "Option2(0)" << place("Option2(0)") << "Момиче" << kGirlFill;
    QTest::newRow("height boy") << "Option2(1)" << place("Option2(1)") << "Момче" << kBoyFill;
    QTest::newRow("age caption") << "Label1(1)" << place("Label1(1)") << "Възраст" << kCaption;
    QTest::newRow("weight caption") << "Label1(2)" << place("Label1(2)") << "Тегло" << kCaption;
    QTest::newRow("height caption") << "Label1(3)" << place("Label1(3)") << "Ръст" << kCaption;
    QTest::newRow("age list") << "List1(0)" << place("List1(0)") << "" << QColor();
    QTest::newRow("weight list") << "List1(1)" << place("List1(1)") << "" << QColor();
    QTest::newRow("height list") << "List1(2)" << place("List1(2)") << "" << QColor();
    QTest::newRow("text") << "Text1(0)" << place("Text1(0)") << "" << QColor();
}

void WindowLookTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QColor, background);

    QWidget* widget = control(name);
    QVERIFY2(widget, qPrintable(name));
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(widget->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(widget->font().pointSize(), 12);
    QCOMPARE(widget->font().weight(), QFont::Normal);
    QVERIFY(!widget->font().italic() && !widget->font().underline() && !widget->font().strikeOut());

    if (auto* l = qobject_cast<QListWidget*>(widget)) {
        QCOMPARE(l->selectionMode(), QAbstractItemView::SingleSelection);
        // Six rows do not fit in the column: its scroll bar shows, with somewhere to go.
        QVERIFY(l->verticalScrollBar()->isVisible());
        QVERIFY(l->verticalScrollBar()->maximum() > 0);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        QCOMPARE(label->text(), caption);
        QVERIFY(label->alignment() & Qt::AlignHCenter);
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        QCOMPARE(frame->title(), caption);
        QCOMPARE(frame->title().size(), 39);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QCOMPARE(button->text(), caption);
    }
    if (background.isValid()) {
        QVERIFY(widget->autoFillBackground());
        QCOMPARE(widget->palette().color(widget->backgroundRole()), background);
    } else {
        // None of its own: at most the desktop's, round a scrolling control's rows.
        QVERIFY(!widget->autoFillBackground() || widget->backgroundRole() == QPalette::Base);
        QCOMPARE(widget->palette().color(QPalette::Base), QGuiApplication::palette().color(QPalette::Base));
    }
    QVERIFY(!widget->accessibleName().isEmpty());
    QVERIFY(!widget->accessibleName().startsWith(' '));
}

void WindowLookTest::window() {
    QCOMPARE(window_->windowTitle(), QStringLiteral(ANTROPO_PUBLISHER_URL " Физкултура - антропологични данни"));
    QVERIFY(window_->windowTitle().endsWith(" Физкултура - антропологични данни"));
    const QSize client(expected::kClientWidth / expected::kTwipsPerPixel, expected::kClientHeight / expected::kTwipsPerPixel);
    QCOMPARE(window_->size(), client);
    QCOMPARE(window_->minimumSize(), client);
    QCOMPARE(window_->maximumSize(), client);
    const Qt::WindowFlags flags = window_->windowFlags();
    QVERIFY(flags & Qt::CustomizeWindowHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window_->palette().color(QPalette::Window), colour(expected::kWindowColour));
    QVERIFY(!window_->windowIcon().isNull());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred up to the frame the window system adds around it.
    const QPoint offset = window_->frameGeometry().center() - screen.center();
    QVERIFY2(offset.manhattanLength() <= 6, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    // The accessible names a screen reader announces for the columns and frames.
    QCOMPARE(list(*window_, 0)->accessibleName(), QStringLiteral("Възраст"));
    QCOMPARE(list(*window_, 2)->accessibleName(), QStringLiteral("Ръст"));
    QCOMPARE(control("Frame1")->accessibleName(), QStringLiteral("Тегло"));
}

void WindowLookTest::explanatoryText() {
    auto* text = qobject_cast<QPlainTextEdit*>(control("Text1(0)"));
    // The editor keeps paragraphs, not CR LF pairs: the same seven paragraphs show.
    QStringList paragraphs;
    for (std::string_view p : expected::kParagraphs)
        paragraphs << QString::fromUtf8(p.data(), static_cast<qsizetype>(p.size()));
    QString shown = text->toPlainText();
    QCOMPARE(shown, paragraphs.join('\n') + '\n');
    QCOMPARE(shown.size() + 7, 863);  // each line break is CR LF in the program
    QCOMPARE(shown.count('\n'), 7);
    QVERIFY(shown.startsWith("Антропологията ( гръцки произход)"));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
}

void WindowLookTest::textIsReadOnlyButSelectable() {
    auto* text = qobject_cast<QPlainTextEdit*>(control("Text1(0)"));
    QCOMPARE(QApplication::focusWidget(), text);
    const QString before = text->toPlainText();
    QTest::keyClicks(text, "abc");
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Return);
    QCOMPARE(text->toPlainText(), before);

    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(text->textCursor().hasSelection());
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(text->textCursor().selectedText().size(), before.size());
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text().replace("\r\n", "\n"), before);
    QTest::keyClick(text, Qt::Key_PageDown);
    QVERIFY(text->verticalScrollBar()->value() > 0);
}

// Tab reaches each frame at the option that is on; the arrow keys move within it.
void WindowLookTest::focusOrder_data() {
    QTest::addColumn<int>("weightSex");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("girls") << 0
                           << QStringList{"Text1(0)", "Option1(0)", "Option2(0)", "List1(0)", "List1(1)", "List1(2)"};
    QTest::newRow("boys' weight")
        << 1 << QStringList{"Text1(0)", "Option1(1)", "Option2(0)", "List1(0)", "List1(1)", "List1(2)"};
}

void WindowLookTest::focusOrder() {
    QFETCH(int, weightSex);
    QFETCH(QStringList, order);
    if (weightSex == 1) {
        QTest::mouseClick(option(*window_, expected::Frame::Weight, expected::Sex::Boy), Qt::LeftButton);
        control("Text1(0)")->setFocus();
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i % order.size()]);
    }
    for (int i = order.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    for (const char* name : {"Label1(0)", "Frame1", "Frame2", "Label1(3)"})
        QCOMPARE(control(name)->focusPolicy(), Qt::NoFocus);
}

void WindowLookTest::startUp() {
    using expected::Frame, expected::Sex;
    QVERIFY(option(*window_, Frame::Weight, Sex::Girl)->isChecked());
    QVERIFY(option(*window_, Frame::Height, Sex::Girl)->isChecked());
    QVERIFY(!option(*window_, Frame::Weight, Sex::Boy)->isChecked());
    QVERIFY(!option(*window_, Frame::Height, Sex::Boy)->isChecked());
    for (int c = 0; c < 3; ++c) QCOMPARE(selectedRow(list(*window_, c)), 0);
    QCOMPARE(list(*window_, 0)->item(0)->text(), QStringLiteral("2"));
    QCOMPARE(shownRows(list(*window_, 1)), weights(0));
    QCOMPARE(shownRows(list(*window_, 2)), heights(0));
    QCOMPARE(screenProblem(*window_), QString());
}

// Times New Roman is served by its metric twin, so the texts fit as designed;
// on a machine without it the window falls back to another face and still opens.
void WindowLookTest::fontResolves() {
    const QString face = QFontInfo(control("Label1(0)")->font()).family();
    if (qEnvironmentVariableIsSet("ANTROPO_EXPECT_FALLBACK_FONT")) {
        QVERIFY2(!face.contains("Liberation"), qPrintable(face));
        QVERIFY(!face.isEmpty());
    } else {
        QCOMPARE(face, QStringLiteral("Liberation Serif"));
    }
}

// Only on a real X server: the colours that reach the screen.
void WindowLookTest::pixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("window") << "" << colour(expected::kWindowColour);
    QTest::newRow("heading") << "Label1(0)" << kCaption;
    QTest::newRow("frame") << "Frame2" << kCaption;
    QTest::newRow("girl") << "Option1(0)" << kGirlFill;
    QTest::newRow("boy") << "Option2(1)" << kBoyFill;
}

void WindowLookTest::pixels() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    QFETCH(QString, name);
    QFETCH(QColor, colour);
    QWidget* widget = name.isEmpty() ? static_cast<QWidget*>(window_) : control(name);
    QTest::qWait(100);
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
                            .toImage();
    QVERIFY(!shot.isNull());
    // Text and frame lines cover part of it; the colour must fill most of the rest.
    int matching = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) matching += QColor(shot.pixel(x, y)) == colour;
    const double share = double(matching) / (shot.width() * shot.height());
    QVERIFY2(share > (name.isEmpty() ? 0.2 : 0.3), qPrintable(QString::number(share)));
}

// Every caption on its fixed fill, sampled where the words are: the fill
// must be the designed colour right behind the text, and the text must stand
// out from it, whatever colour scheme the desktop has.
void WindowLookTest::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("heading") << "Label1(0)" << "label" << kCaption;
    QTest::newRow("age caption") << "Label1(1)" << "label" << kCaption;
    QTest::newRow("weight caption") << "Label1(2)" << "label" << kCaption;
    QTest::newRow("height caption") << "Label1(3)" << "label" << kCaption;
    QTest::newRow("weight frame") << "Frame1" << "frame" << kCaption;
    QTest::newRow("height frame") << "Frame2" << "frame" << kCaption;
    QTest::newRow("weight girl") << "Option1(0)" << "option" << kGirlFill;
    QTest::newRow("weight boy") << "Option1(1)" << "option" << kBoyFill;
    QTest::newRow("height girl") << "Option2(0)" << "option" << kGirlFill;
    QTest::newRow("height boy") << "Option2(1)" << "option" << kBoyFill;
}

void WindowLookTest::captions() {
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(QColor, fill);
    QWidget* widget = control(name);
    const int w = widget->width(), h = widget->height();
    QRect region(w / 4, h / 4, w / 2, h / 2);                              // a label's words
    if (part == "frame") region = QRect(w * 35 / 100, 0, w * 30 / 100, 16);  // the word on the edge
    if (part == "option") region = QRect(18, 0, w - 18, h);                  // right of the indicator
    QImage shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTest::qWait(100);
        const QPoint origin = widget->mapToGlobal(region.topLeft());
        shot = QGuiApplication::primaryScreen()
                   ->grabWindow(0, origin.x(), origin.y(), region.width(), region.height())
                   .toImage();
    } else {
        shot = widget->grab(region).toImage();
    }
    QVERIFY(!shot.isNull());
    const testing::CaptionLook look = testing::measureCaption(shot.width(), shot.height(), [&](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return testing::Pixel{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                              static_cast<std::uint8_t>(c.blue())};
    });
    const testing::Pixel want{static_cast<std::uint8_t>(fill.red()), static_cast<std::uint8_t>(fill.green()),
                              static_cast<std::uint8_t>(fill.blue())};
    QVERIFY2(look.fill == want, (testing::show(look.fill) + " behind the text").c_str());
    QVERIFY2(look.contrast >= 4.5, (testing::show(look.text) + " on " + testing::show(look.fill) + ": " +
                                    std::to_string(look.contrast))
                                       .c_str());
}

static testing::Pixel pixelOf(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// A grab of the widget as the screen shows it, children included.
static QImage look(QWidget* widget) {
    QCoreApplication::processEvents();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

static const QStringList kTabStops{"Text1(0)", "Option1(0)", "Option1(1)", "Option2(0)",
                                   "Option2(1)", "List1(0)",  "List1(1)",  "List1(2)"};

void WindowLookTest::focusCue_data() {
    QTest::addColumn<QString>("name");
    for (const QString& stop : kTabStops) QTest::newRow(qPrintable(stop)) << stop;
}

// The focus seen at a glance: between the control without and with the
// keyboard focus, at least an outline two pixels wide round it changes by 3:1.
void WindowLookTest::focusCue() {
    QFETCH(QString, name);
    QWidget* widget = control(name);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    control(name == "Text1(0)" ? "List1(2)" : "Text1(0)")->setFocus();
    const QImage before = look(widget);
    widget->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), widget);
    const QImage after = look(widget);
    QCOMPARE(after.size(), before.size());
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            changed += testing::wcagContrast(pixelOf(before.pixelColor(x, y)), pixelOf(after.pixelColor(x, y))) >= 3.0;
    // A two-pixel outline inside a w x h box covers about 4 (w + h) pixels;
    // the scroll bar and the frame line may take some of it.
    const int outline = 4 * (widget->width() + widget->height());
    QVERIFY2(changed >= outline * 6 / 10,
             qPrintable(QStringLiteral("%1 pixels change by 3:1, an outline needs %2").arg(changed).arg(outline)));
}

void WindowLookTest::selectedRowContrast_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("focused");
    for (int column = 0; column < 3; ++column) {
        QTest::addRow("column %d with the focus", column) << column << true;
        QTest::addRow("column %d without it", column) << column << false;
    }
}

// The selected row is the answer: it reads at 4.5:1 in every column, and
// the column with the focus shows it in another fill than the other two.
void WindowLookTest::selectedRowContrast() {
    QFETCH(int, column);
    QFETCH(bool, focused);
    QListWidget* l = list(*window_, column);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    clickRow(l, 3);
    (focused ? static_cast<QWidget*>(l) : control("Text1(0)"))->setFocus();
    const QRect row = l->visualItemRect(l->item(3)).adjusted(3, 0, -3, 0);
    const QImage shot = look(l->viewport()).copy(row);
    const testing::CaptionLook seen = testing::measureCaption(
        shot.width(), shot.height(), [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); });
    QVERIFY2(seen.contrast >= 4.5, (testing::show(seen.text) + " on " + testing::show(seen.fill) + ": " +
                                    std::to_string(seen.contrast)).c_str());
    QListWidget* other = list(*window_, (column + 1) % 3);
    const QImage otherShot = look(other->viewport()).copy(other->visualItemRect(other->item(3)).adjusted(3, 0, -3, 0));
    const testing::CaptionLook otherSeen = testing::measureCaption(
        otherShot.width(), otherShot.height(), [&](int x, int y) { return pixelOf(otherShot.pixelColor(x, y)); });
    if (focused) QVERIFY2(otherSeen.fill != seen.fill, "the focused column's row looks like the others'");
}

// Qt's own texts in the window speak Bulgarian too: the text box's menu.
void WindowLookTest::contextMenuInBulgarian() {
    auto* text = qobject_cast<QPlainTextEdit*>(control("Text1(0)"));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), text->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(text->viewport(), &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
    QVERIFY2(menu, "the context menu opens");
    QStringList shown;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) shown << a->text();
    menu->close();
    QCOMPARE(shown, (QStringList{"&Копиране\tCtrl+C", "Избиране на всичко\tCtrl+A"}));
}

// What the X server shows, not a fresh render of one widget: the screen's
// own pixels of a rectangle given in the widget's coordinates.
static QImage onScreen(QWidget* widget, const QRect& rect) {
    QTest::qWait(150);  // what the keys did is drawn and on the screen
    const QPoint origin = widget->mapToGlobal(rect.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), rect.width(), rect.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Real key presses, through the X server to whichever window has its focus,
// each one handled before the next as a user's are (a burst of them would
// scroll the text box in one jump, which Qt repaints whole).
static bool pressKeys(const QStringList& keys) {
    for (const QString& key : keys) {
        if (QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}) != 0) return false;
        QTest::qWait(40);
    }
    return true;
}

// Where the outline is drawn: round a scrolling control's viewport, in the
// band of four pixels it leaves, inside any other control's own rectangle.
static QRect outlinedSurface(QWidget* widget) {
    const int band = 4;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        return area->viewport()->geometry().adjusted(-band, -band, band, band);
    return widget->rect();
}

// How wide the outline is, from the outer edge of `shot` inwards: two
// pixels, and round a viewport one more where its outer ring is another
// colour than the two inner ones.
static int outlineWidth(QWidget* widget, const QImage& shot, int outerEdge) {
    const int e = outerEdge;
    const bool twoColours = shot.pixel(e, e) != shot.pixel(e + 1, e + 1);
    return twoColours && qobject_cast<QAbstractScrollArea*>(widget) ? 3 : 2;
}

void WindowLookTest::outlineOnScreen_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focused");
    QTest::newRow("Tab into the text box") << "List1(2)" << QStringList{"Tab"} << "Text1(0)";
    QTest::newRow("Down 12 times in the text box") << "Text1(0)" << QStringList(12, "Down") << "Text1(0)";
    QTest::newRow("Tab into the weight frame") << "Text1(0)" << QStringList{"Tab"} << "Option1(0)";
    QTest::newRow("Tab into the height frame") << "Option1(0)" << QStringList{"Tab"} << "Option2(0)";
    for (int column = 0; column < 3; ++column) {
        const QString name = QStringLiteral("List1(%1)").arg(column);
        QTest::addRow("End in column %d", column) << name << QStringList{"End"} << name;
        QTest::addRow("End, then Home in column %d", column) << name << QStringList{"End", "Home"} << name;
    }
    QTest::newRow("Tab into the age column, End") << "Option2(0)" << QStringList{"Tab", "End"} << "List1(0)";
}

// The outline the user sees after real keys, scrolled content included: all
// of it round the control, each of its rings in one colour, the inner one
// standing out from the control's fill, and no line of it left behind inside.
void WindowLookTest::outlineOnScreen() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    QFETCH(QString, focused);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    control(start)->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    QVERIFY2(pressKeys(keys), "xdotool could not press the keys");
    QTest::qWait(100);
    QWidget* widget = control(focused);
    QTRY_COMPARE(QApplication::focusWidget(), widget);
    const QColor fill = widget->palette().color(qobject_cast<QAbstractScrollArea*>(widget) ? QPalette::Base
                                                                                           : widget->backgroundRole());
    // The first problem the screen shows, or none.
    const auto problem = [&]() -> QString {
        const QImage shot = onScreen(widget, outlinedSurface(widget));
        const int w = shot.width(), h = shot.height(), cue = outlineWidth(widget, shot, 0);
        const auto pixel = [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); };
        const testing::Pixel colour = pixel(cue - 1, cue - 1);
        if (testing::wcagContrast(colour, pixelOf(fill)) < 3.0)
            return QString::fromStdString(testing::show(colour) + " at the corner does not stand out from the fill");
        for (int ring = 0; ring < cue; ++ring) {
            const testing::Pixel ringColour = pixel(ring, ring);
            const auto edge = [&](const char* side, int x0, int y0, int x1, int y1) {
                int missing = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x) missing += !(pixel(x, y) == ringColour);
                return missing == 0 ? QString()
                                    : QStringLiteral("%1 pixels of the %2 edge are not the outline's").arg(missing).arg(side);
            };
            const int r = ring, right = w - 1 - ring, bottom = h - 1 - ring;
            for (const QString& e : {edge("top", r, r, right, r), edge("bottom", r, bottom, right, bottom),
                                     edge("left", r, r, r, bottom), edge("right", right, r, right, bottom)})
                if (!e.isEmpty()) return e;
        }
        // Inside, the outline's colour never runs along most of a line or a
        // column: text and values are broken strokes; a scrolled-in edge of
        // the outline is not.
        if (!qobject_cast<QAbstractScrollArea*>(widget)) return {};
        for (int y = cue; y < h - cue; ++y) {
            int run = 0;
            for (int x = cue; x < w - cue; ++x) run += pixel(x, y) == colour;
            if (run >= (w - 2 * cue) * 7 / 10) return QStringLiteral("a line of the outline at y %1 inside").arg(y);
        }
        for (int x = cue; x < w - cue; ++x) {
            int run = 0;
            for (int y = cue; y < h - cue; ++y) run += pixel(x, y) == colour;
            if (run >= (h - 2 * cue) * 7 / 10) return QStringLiteral("a line of the outline at x %1 inside").arg(x);
        }
        return {};
    };
    // What stays on the screen, however long a loaded machine takes to draw it.
    QString seen = problem();
    for (int tries = 0; !seen.isEmpty() && tries < 20; ++tries) seen = problem();
    QVERIFY2(seen.isEmpty(), qPrintable(seen));
}

void WindowLookTest::unfocusedColumnOnScreen_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Tab from age to weight") << 0 << "Tab" << 1;
    QTest::newRow("Tab from weight to height") << 1 << "Tab" << 2;
    QTest::newRow("Shift+Tab from height to weight") << 2 << "shift+Tab" << 1;
}

// The column the focus has left shows its row in a fill the eye tells from
// the focused column's at a glance, on the screen, after a real key.
void WindowLookTest::unfocusedColumnOnScreen() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(int, to);
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    clickRow(list(*window_, from), 2);
    QVERIFY2(pressKeys({key}), "xdotool could not press the key");
    QTRY_COMPARE(QApplication::focusWidget(), list(*window_, to));
    const auto fillOf = [](QListWidget* l) {
        const QRect row = l->visualItemRect(l->item(2)).adjusted(4, 0, -4, 0).translated(l->viewport()->pos());
        const QImage shot = onScreen(l, row);
        return testing::measureCaption(shot.width(), shot.height(),
                                       [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); }).fill;
    };
    testing::Pixel left = fillOf(list(*window_, from)), focused = fillOf(list(*window_, to));
    double contrast = testing::wcagContrast(left, focused);
    // What stays on the screen, however long a loaded machine takes to draw it.
    for (int tries = 0; contrast < 1.5 && tries < 20; ++tries) {
        left = fillOf(list(*window_, from));
        focused = fillOf(list(*window_, to));
        contrast = testing::wcagContrast(left, focused);
    }
    QVERIFY2(contrast >= 1.5, (testing::show(left) + " left behind against " + testing::show(focused) + ": " +
                               std::to_string(contrast)).c_str());
}

// The focus moved onto a control as the user moves it, with real keys from
// the stop before it: styles draw some cues only after a key has moved the
// focus. A frame is one stop, its girl's option; Right goes on to the boy's.
static bool tabInto(MainWindow* window, const QString& name) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    const bool boy = name.startsWith(QLatin1String("Option")) && name.endsWith(QLatin1String("(1)"));
    const QString stop = boy ? QString(name).replace(QLatin1String("(1)"), QLatin1String("(0)")) : name;
    const qsizetype at = kTabStops.indexOf(stop);
    QString before = kTabStops[(at + kTabStops.size() - 1) % kTabStops.size()];
    if (before == QLatin1String("Option1(1)")) before = QStringLiteral("Option1(0)");
    window->findChild<QWidget*>(before)->setFocus(Qt::OtherFocusReason);
    QTest::qWait(50);
    QStringList keys{QStringLiteral("Tab")};
    if (boy) keys << QStringLiteral("Right");
    if (!pressKeys(keys)) return false;
    QWidget* widget = window->findChild<QWidget*>(name);
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == widget; }, 5000);
}

void WindowLookTest::outlineBetween_data() {
    QTest::addColumn<QString>("name");
    for (const QString& stop : kTabStops) QTest::newRow(qPrintable(stop)) << stop;
}

// The outline against what it touches, on the screen: each pixel of its
// outer edge against the pixel just outside it, each of its inner edge
// against the pixel just inside, 3:1 or more all round. It lies round a
// scrolling control's rows, a pixel clear of them in the band between them
// and the frame, and inside the edge of any other control.
void WindowLookTest::outlineBetween() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    QFETCH(QString, name);
    QWidget* widget = control(name);
    QVERIFY(tabInto(window_, name));
    const QImage shot = onScreen(widget, outlinedSurface(widget).adjusted(-1, -1, 1, 1));
    const int cue = outlineWidth(widget, shot, 1);
    const auto pixel = [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); };
    double least = 21.0;
    QString worst;
    // The outline's pixel at `ring` pixels into it against its neighbour one step further out or in.
    const auto compare = [&](int x, int y, int dx, int dy, const char* side) {
        const testing::Pixel a = pixel(x, y), b = pixel(x + dx, y + dy);
        const double c = testing::wcagContrast(a, b);
        if (c < least) {
            least = c;
            worst = QStringLiteral("%1 at (%2, %3): %4 against %5")
                        .arg(side).arg(x).arg(y)
                        .arg(QString::fromStdString(testing::show(a)), QString::fromStdString(testing::show(b)));
        }
    };
    const int right = shot.width() - 1, bottom = shot.height() - 1;
    for (int x = 1; x < right; ++x) {
        compare(x, 1, 0, -1, "outside, top");
        compare(x, bottom - 1, 0, 1, "outside, bottom");
    }
    for (int y = 1; y < bottom; ++y) {
        compare(1, y, -1, 0, "outside, left");
        compare(right - 1, y, 1, 0, "outside, right");
    }
    for (int x = cue + 1; x < right - cue; ++x) {
        compare(x, cue, 0, 1, "inside, top");
        compare(x, bottom - cue, 0, -1, "inside, bottom");
    }
    for (int y = cue + 1; y < bottom - cue; ++y) {
        compare(cue, y, 1, 0, "inside, left");
        compare(right - cue, y, -1, 0, "inside, right");
    }
    QVERIFY2(least >= 3.0, qPrintable(worst + QStringLiteral(": %1").arg(least)));
}

void WindowLookTest::focusedLabels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("weight girl") << "Option1(0)" << kGirlFill;
    QTest::newRow("weight boy") << "Option1(1)" << kBoyFill;
    QTest::newRow("height girl") << "Option2(0)" << kGirlFill;
    QTest::newRow("height boy") << "Option2(1)" << kBoyFill;
}

// An option's label with the focus, on the screen: on the option's own fill,
// untinted, at 4.5:1; measured inside the outline, right of the indicator.
void WindowLookTest::focusedLabels() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    QFETCH(QString, name);
    QFETCH(QColor, fill);
    QWidget* widget = control(name);
    QVERIFY(tabInto(window_, name));
    const int cue = 2;
    const QImage shot = onScreen(widget, QRect(20, cue, widget->width() - 20 - cue, widget->height() - 2 * cue));
    const testing::CaptionLook look = testing::measureCaption(
        shot.width(), shot.height(), [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); });
    QVERIFY2(look.fill == pixelOf(fill), (testing::show(look.fill) + " behind the focused label").c_str());
    QVERIFY2(look.contrast >= 4.5, (testing::show(look.text) + " on " + testing::show(look.fill) + ": " +
                                    std::to_string(look.contrast)).c_str());
}

// Selected text is as quiet as a column's row once the focus leaves the
// text box, and still reads: one full highlight on the screen, not two.
void WindowLookTest::textSelectionWithoutFocus() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    auto* text = qobject_cast<QPlainTextEdit*>(control("Text1(0)"));
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QCOMPARE(QApplication::focusWidget(), text);
    QVERIFY2(pressKeys({"shift+End"}), "xdotool could not press the keys");
    QTRY_VERIFY(text->textCursor().hasSelection());
    // The middle of the first line, well inside the selection.
    const QRect firstLine = text->cursorRect(QTextCursor(text->document()));
    const QRect line(text->viewport()->pos() + QPoint(40, firstLine.top()), QSize(text->viewport()->width() / 3, firstLine.height()));
    const auto look = [&] {
        const QImage shot = onScreen(text, line);
        return testing::measureCaption(shot.width(), shot.height(),
                                       [&](int x, int y) { return pixelOf(shot.pixelColor(x, y)); });
    };
    const testing::CaptionLook focused = look();
    QVERIFY2(pressKeys({"Tab"}), "xdotool could not press the keys");
    QTRY_VERIFY(QApplication::focusWidget() != text);
    QVERIFY(text->textCursor().hasSelection());
    const testing::CaptionLook unfocused = look();
    QVERIFY2(testing::wcagContrast(focused.fill, unfocused.fill) >= 1.5,
             (testing::show(unfocused.fill) + " without the focus, " + testing::show(focused.fill) + " with it").c_str());
    QVERIFY2(unfocused.contrast >= 4.5, (testing::show(unfocused.text) + " on " + testing::show(unfocused.fill)).c_str());
    QVERIFY2(testing::wcagContrast(unfocused.fill, pixelOf(text->palette().color(QPalette::Base))) > 1.0,
             "the selection is still seen");
}

// Where a Wayland compositor put this process's toplevel, frame included,
// as weston's scene graph says (the test's weston runs with its debug
// protocol on).
static QRect toplevelOnCompositor() {
    QProcess debug;
    debug.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!debug.waitForFinished(10000) || debug.exitCode() != 0) return {};
    const QRegularExpression view(
        QStringLiteral("role xdg_toplevel, PID %1,[^\\n]*\\n\\s*position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)")
            .arg(QCoreApplication::applicationPid()));
    const QRegularExpressionMatch place = view.match(QString::fromUtf8(debug.readAllStandardOutput()));
    if (!place.hasMatch()) return {};
    const auto at = [&place](int i) { return place.captured(i).toInt(); };
    return QRect(QPoint(at(1), at(2)), QPoint(at(3) - 1, at(4) - 1));
}

// Asked to maximise (Qt's own title bar offers it on weston and mutter, and
// the window itself may ask), the window keeps its one size and its place.
void WindowLookTest::maximiseRequest() {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize size = window_->size();
    QTest::qWait(500);
    const QRect before = wayland ? toplevelOnCompositor() : window_->geometry();
    // On the compositor, the client area and the frame Qt draws around it.
    if (wayland) QVERIFY2(before.width() >= size.width() && before.height() >= size.height(),
                          qPrintable(QStringLiteral("%1x%2 on the compositor's screen").arg(before.width()).arg(before.height())));
    window_->showMaximized();
    QTest::qWait(1000);  // the compositor's answer, and the window's to it
    QVERIFY(!(window_->windowState() & Qt::WindowMaximized));
    QCOMPARE(window_->size(), size);
    const QRect after = wayland ? toplevelOnCompositor() : window_->geometry();
    QCOMPARE(after, before);
}

struct CloseWatch : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++count;
        return false;
    }
};

// Every object a screen reader's flat review reaches, depth first.
static QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* at) {
    QList<QAccessibleInterface*> all{at};
    for (int i = 0; i < at->childCount(); ++i)
        if (QAccessibleInterface* child = at->child(i)) all += accessibleTree(child);
    return all;
}

// Where the window draws its own title bar (the Wayland run under weston
// asks for this case): the title, one button, close, and nothing that
// maximises. Elsewhere the window manager's title bar is the only one. The
// compositor takes no input from a test, so the click comes from here.
void WindowLookTest::titleStrip() {
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize client(expected::kClientWidth / expected::kTwipsPerPixel, expected::kClientHeight / expected::kTwipsPerPixel);
    const int strip = wayland ? expected::kTitleStripHeight : 0;
    QCOMPARE(window_->size(), client + QSize(0, strip));
    // On Wayland the size is asked of the compositor in the protocol (the
    // script reads it there), and the window takes whatever it is given.
    if (!wayland) {
        QCOMPARE(window_->minimumSize(), window_->size());
        QCOMPARE(window_->maximumSize(), window_->size());
    }
    // The form sits below the strip, as it does in the X11 window's client area.
    QCOMPARE(control("Label1(0)")->geometry(), place("Label1(0)").translated(0, strip));
    QCOMPARE(control("Text1(0)")->geometry(), place("Text1(0)").translated(0, strip));

    const QString closeName = QString::fromUtf8(expected::kCloseName.data(), qsizetype(expected::kCloseName.size()));
    const QString title = QString::fromUtf8(expected::kTitle.data(), qsizetype(expected::kTitle.size()));
    QList<QAccessibleInterface*> buttons, titles;
    for (QAccessibleInterface* at : accessibleTree(QAccessible::queryAccessibleInterface(window_))) {
        if (at->role() == QAccessible::Button) buttons << at;
        if (at->text(QAccessible::Name).endsWith(title) && at->object() != window_) titles << at;
    }
    if (!wayland) {
        QVERIFY(buttons.isEmpty());
        QVERIFY(titles.isEmpty());
        return;
    }
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons[0]->text(QAccessible::Name), closeName);
    QCOMPARE(titles.size(), 1);
    auto* close = qobject_cast<QWidget*>(buttons[0]->object());
    QVERIFY(close);
    const QSize button(expected::kCloseButtonSize, expected::kCloseButtonSize);
    const QPoint corner(client.width() - expected::kCloseButtonMargin - button.width(), expected::kCloseButtonMargin);
    QCOMPARE(QRect(close->mapTo(window_, QPoint(0, 0)), close->size()), QRect(corner, button));
    // Like a title bar's, never in the Tab order.
    QCOMPARE(close->focusPolicy(), Qt::NoFocus);

    // A title bar's double click would maximise.
    const QPoint inStrip(client.width() / 2, strip / 2);
    QWidget* under = window_->childAt(inStrip);
    QVERIFY(under);
    QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(window_, inStrip));
    QTest::qWait(500);
    QCOMPARE(window_->windowState(), Qt::WindowNoState);
    QCOMPARE(window_->size(), client + QSize(0, strip));

    // Closed as the title bar's close would (a close event, which the window
    // accepts); the program's last window closed, Qt ends it.
    CloseWatch closes;
    window_->installEventFilter(&closes);
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QTRY_VERIFY(!window_->isVisible());
    QCOMPARE(closes.count, 1);
}

int main(int argc, char* argv[]) {
    // As the program starts: on a compositor that leaves the title bar to
    // the window, Qt draws none and the window its own.
    leaveTitleBarToWindow();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    WindowLookTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_look_test.moc"
