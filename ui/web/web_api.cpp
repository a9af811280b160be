// The page's way into the core: a few C functions the page calls, answering in
// JSON, and one call back into the page whenever the form's view changes. The
// form's markup is written at build time (page_markup.cpp); the page itself
// holds no value, text or rule.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "colour_scheme.h"
#include "form_terms.h"
#include "form_view.h"
#include "json_text.h"
#include "reference_form.h"
#include "window_layout.h"

namespace antropo {
namespace {

namespace L = layout;

void quoted(std::string& out, std::string_view text) { web::appendJsonString(out, text); }

void colour(std::string& out, L::Rgb c) {
    out += '[' + std::to_string(c.red) + ',' + std::to_string(c.green) + ',' + std::to_string(c.blue) + ']';
}

L::Rgb rgbOf(unsigned packed) {
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

// A sex as the page knows it: its place in kSexes, or null for none.
std::string number(std::optional<Sex> sex) {
    return sex ? std::to_string(static_cast<int>(*sex)) : std::string("null");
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
    out += "],\"chosen\":[";
    for (Measure m : kMeasures) {
        if (m != kMeasures.front()) out += ',';
        out += number(view.chosen[m]);
    }
    out += "],\"answer\":";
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
        // The page draws it within the control's edge, on its fill.
        const L::Rgb fill[] = {painted.background};
        colour(reply, L::focusCue({fill}, {fill}).outer);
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
