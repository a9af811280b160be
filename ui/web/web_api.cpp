// The page's way into the core and the window description: a few C functions
// the page calls, answering in JSON, and one call back into the page whenever
// the form's view changes. The page itself holds no value, text or rule.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour_scheme.h"
#include "form_terms.h"
#include "form_view.h"
#include "reference_form.h"
#include "window_layout.h"

namespace antropo {
namespace {

namespace L = layout;

void quoted(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    out += '"';
}

void colour(std::string& out, L::Rgb c) {
    out += '[' + std::to_string(c.red) + ',' + std::to_string(c.green) + ',' + std::to_string(c.blue) + ']';
}

L::Rgb rgbOf(unsigned packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

int px(int twips) { return twips / L::kTwipsPerPixelAt96Dpi; }

std::string_view kindName(L::Kind kind) {
    switch (kind) {
        case L::Kind::Label: return "label";
        case L::Kind::Frame: return "frame";
        case L::Kind::Option: return "option";
        case L::Kind::List: return "list";
        case L::Kind::Text: return "text";
    }
    return "label";
}

// The control that a container array names: the frame itself.
int slotOfArray(L::Array array) { return static_cast<int>(L::slotOf(L::control(array, 0))); }

// A column, a measure or a sex as the page knows it: its place in
// kColumns, kMeasures or kSexes, or null for none.
template <typename Key>
std::string number(std::optional<Key> key) {
    return key ? std::to_string(static_cast<int>(*key)) : std::string("null");
}

std::string layoutJson() {
    const L::Window& w = L::window();
    std::string out = "{\"window\":{\"width\":" + std::to_string(px(w.clientWidth)) +
                      ",\"height\":" + std::to_string(px(w.clientHeight)) + ",\"background\":";
    colour(out, w.background);
    out += ",\"fontFamily\":";
    quoted(out, w.fontFamily);
    out += ",\"fontPoints\":" + std::to_string(w.fontPoints) + ",\"fontWeight\":" + std::to_string(w.fontWeight) +
           ",\"title\":";
    quoted(out, w.title);
    out += ",\"caption\":";
    quoted(out, L::windowCaption());
    out += "},\"controls\":[";
    bool first = true;
    for (const L::Control& c : L::controls()) {
        if (!first) out += ',';
        first = false;
        const L::Kind kind = L::kindOf(c.array);
        out += "{\"name\":";
        quoted(out, L::controlName(c));
        out += ",\"kind\":";
        quoted(out, kindName(kind));
        out += ",\"index\":" + std::to_string(c.index);
        out += ",\"container\":" + (c.container ? std::to_string(slotOfArray(*c.container)) : std::string("null"));
        out += ",\"rect\":[" + std::to_string(px(c.rect.left)) + ',' + std::to_string(px(c.rect.top)) + ',' +
               std::to_string(px(c.rect.width)) + ',' + std::to_string(px(c.rect.height)) + ']';
        out += ",\"text\":";
        quoted(out, c.text);
        out += ",\"background\":";
        if (c.background) colour(out, *c.background);
        else out += "null";
        out += ",\"accessibleName\":";
        quoted(out, c.accessibleName);
        out += ",\"spokenName\":";
        quoted(out, c.spokenName);
        out += ",\"column\":" + number(c.column);
        out += ",\"measure\":" + number(c.measure);
        out += ",\"sex\":" + number(c.sex);
        const L::Control* caption = L::captionOf(c);
        out += ",\"caption\":" + (caption ? std::to_string(L::slotOf(*caption)) : std::string("-1"));
        out += ",\"group\":" + std::to_string(L::slotOf(*L::groupOf(c).front()));
        const auto focus = L::focusPosition(c);
        out += ",\"focus\":" + (focus ? std::to_string(*focus) : std::string("-1"));
        out += ",\"heading\":";
        out += &c == L::parts().heading ? "true" : "false";
        out += '}';
    }
    out += "],\"focusOrder\":[";
    first = true;
    for (const L::Control* c : L::focusOrder()) {
        if (!first) out += ',';
        first = false;
        out += std::to_string(L::slotOf(*c));
    }
    out += "],\"focusCueWidth\":" + std::to_string(L::kFocusCueWidth) + '}';
    return out;
}

std::string viewJson(const FormView& view) {
    std::string out = "{\"columns\":[";
    for (Column c : kColumns) {
        if (c != kColumns.front()) out += ',';
        out += "{\"rows\":[";
        for (std::size_t r = 0; r < view.columns[c].rows.size(); ++r) {
            if (r) out += ',';
            quoted(out, view.columns[c].rows[r]);
        }
        out += "],\"selected\":" + std::to_string(view.columns[c].selected) + '}';
    }
    out += "],\"chosen\":[" + number(view.chosen[Measure::Weight]) + ',' + number(view.chosen[Measure::Height]) +
           "],\"answer\":";
    quoted(out, view.answer);
    out += '}';
    return out;
}

void colours(std::string& out, const L::Colours& c) {
    out += "{\"background\":";
    colour(out, c.background);
    out += ",\"text\":";
    colour(out, c.text);
    out += '}';
}

EM_JS(void, tell_page, (const char* json), { Module["viewChanged"](JSON.parse(UTF8ToString(json))); });

class PageObserver : public FormObserver {
public:
    void viewChanged(const FormView& view) override {
        const std::string json = viewJson(view);
        tell_page(json.c_str());
    }
};

ReferenceForm& form() {
    static ReferenceForm instance;
    static PageObserver observer;
    instance.setObserver(&observer);
    return instance;
}

std::string reply;

}  // namespace
}  // namespace antropo

using namespace antropo;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* antropo_layout() {
    reply = layoutJson();
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void antropo_load() { form().start(); }

// The column, measure and sex by the numbers the description gave the page.
EMSCRIPTEN_KEEPALIVE void antropo_select_row(int column, int row) {
    if (column < 0 || column >= static_cast<int>(kColumns.size())) return;
    form().chooseRow(kColumns[static_cast<std::size_t>(column)], static_cast<std::int16_t>(row));
}

EMSCRIPTEN_KEEPALIVE void antropo_turn_on(int measure, int sex) {
    if (measure < 0 || measure >= static_cast<int>(kMeasures.size()) || sex < 0 || sex >= static_cast<int>(kSexes.size()))
        return;
    form().chooseSex(kMeasures[static_cast<std::size_t>(measure)], kSexes[static_cast<std::size_t>(sex)]);
}

// The browser's colours, each 0xRRGGBB, as the desktop's colours are read by
// the other windows; what every control is painted with under them.
EMSCRIPTEN_KEEPALIVE const char* antropo_colours(unsigned window, unsigned windowText, unsigned button,
                                                 unsigned buttonText, unsigned highlight, unsigned highlightText,
                                                 int highContrast) {
    const L::SystemColours system{rgbOf(window), rgbOf(windowText), rgbOf(button), rgbOf(buttonText),
                                  highContrast != 0};
    reply = "{\"controls\":[";
    bool first = true;
    for (const L::Control& c : L::controls()) {
        if (!first) reply += ',';
        first = false;
        // Lists and the text box keep the browser's own colours.
        const L::Colours painted = c.background ? L::coloursOf(L::kindOf(c.array), *c.background, system)
                                                : L::Colours{system.window, system.windowText};
        reply += "{\"painted\":";
        colours(reply, painted);
        reply += ",\"own\":";
        reply += c.background ? "true" : "false";
        reply += ",\"cue\":";
        colour(reply, L::focusCueColour(painted.background));
        reply += '}';
    }
    const L::SelectionColours selection =
        L::selectionColours(rgbOf(highlight), rgbOf(highlightText), system.window, system.windowText);
    reply += "],\"window\":";
    colour(reply, L::coloursOf(L::Kind::Label, L::window().background, system).background);
    reply += ",\"selectionFocused\":";
    colours(reply, selection.focused);
    reply += ",\"selectionUnfocused\":";
    colours(reply, selection.unfocused);
    reply += '}';
    return reply.c_str();
}

}  // extern "C"
