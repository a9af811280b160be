// page_markup OUT_JSON: the page's form written once, at build time, from the
// window description: the title, the controls' markup in focus order and
// their places as style. The page is laid out before any script runs; the
// core, at run time, brings only the view and the colours.
//
// Writes {"title", "markup", "style", "width"} for assemble.py.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "colour_scheme.h"
#include "form_view.h"
#include "json_text.h"
#include "reference_form.h"
#include "window_layout.h"

namespace {

namespace L = antropo::layout;

// What the form shows once started, by the same core the page runs, so that
// the first paint already shows it and the page's script finds it there.
const antropo::FormView& startUp() {
    static const antropo::FormView view = [] {
        antropo::ReferenceForm form;
        form.start();
        return form.view();
    }();
    return view;
}

int px(int twips) { return twips / L::kTwipsPerPixelAt96Dpi; }

// Text and attribute values alike; a CR is written as a reference, which the
// parser keeps, so the text keeps its CR LF line ends.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string json(std::string_view text) {
    std::string out;
    antropo::web::appendJsonString(out, text);
    return out;
}

std::string id(const L::Control& c) { return "c" + std::to_string(L::slotOf(c)); }

// What every control element carries: the slot the core's colours are
// listed by, and the control's name as the tests and messages know it.
std::string element(std::string_view tag, std::string_view className, const L::Control& c,
                     std::string_view more = {}) {
    std::string out = "<" + std::string(tag) + " class=\"" + std::string(className) + "\" id=\"" + id(c) +
                      "\" data-control=\"" + escaped(L::controlName(c)) + '"';
    if (!more.empty()) out += ' ' + std::string(more);
    return out + '>';
}

// The numbers the core's calls take: a measure's or a sex's or a column's
// place in kMeasures, kSexes or kColumns.
template <typename Key>
std::string number(Key key) {
    return std::to_string(static_cast<int>(key));
}

// The option an arrow key turns on: in a frame of two, the other one, as the
// description groups them, so that the page works out no partner itself.
const L::Control& nextInFrame(const L::Control& c) {
    const auto group = L::groupOf(c);
    std::size_t at = 0;
    while (group[at] != &c) ++at;
    return *group[(at + 1) % group.size()];
}

std::string option(const L::Control& c) {
    std::string out = element("label", "option painted", c,
                              "data-measure=\"" + number(*c.measure) + "\" data-sex=\"" + number(*c.sex) +
                                  "\" data-arrow-sex=\"" + number(*nextInFrame(c).sex) + '"');
    const bool on = startUp().chosen[*c.measure] == c.sex;
    out += "<input type=\"radio\" name=\"" + escaped(L::controlName(*L::groupOf(c).front())) +
           "\" aria-describedby=\"answer\"" + (on ? " checked" : "") + ">" + escaped(c.text) + "</label>";
    return out;
}

std::string frame(const L::SwitchPart& part) {
    const L::Control& frame = *part.frame;
    // The caption keeps its blanks; the style centres its word, so the
    // group's name is the word alone.
    std::string out = element("div", "frame painted", frame, "data-measure=\"" + number(*frame.measure) + '"');
    out += "<fieldset aria-label=\"" + escaped(frame.accessibleName) + "\"><legend>" + escaped(frame.text) +
           "</legend>";
    for (const L::Control* c : part.options) out += option(*c);
    return out + "</fieldset></div>\n";
}

std::string list(const L::ColumnPart& part) {
    const L::Control& c = *part.list;
    const std::string column = "data-column=\"" + number(*c.column) + '"';
    std::string out = element("div", "label painted", *part.caption, column) + escaped(part.caption->text) + "</div>\n";
    out += element("div", "list", c, column + " role=\"listbox\" aria-labelledby=\"" + id(*part.caption) + '"');
    // Its rows as the page's script draws them, each in a group of its own.
    const antropo::ColumnView& rows = startUp().columns[*c.column];
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const bool selected = static_cast<std::int16_t>(r) == rows.selected;
        out += "<div role=\"group\"><div class=\"row" + std::string(selected ? " selected" : "") +
               "\" role=\"option\" id=\"r" + number(*c.column) + '-' + std::to_string(r) + "\" aria-posinset=\"" +
               std::to_string(r + 1) + "\" aria-setsize=\"" + std::to_string(rows.rows.size()) + '"' +
               (selected ? " aria-describedby=\"answer\"" : "") + " aria-selected=\"false\" tabindex=\"" +
               (selected ? "0" : "-1") + "\">" + escaped(rows.rows[r]) + "</div></div>";
    }
    return out + "</div>\n";
}

std::string text(const L::Control& c) {
    return element("textarea", "text", c,
                   "readonly spellcheck=\"false\" data-first-focus aria-label=\"" + escaped(c.accessibleName) + '"') +
           escaped(c.text) + "</textarea>\n";
}

std::string markup() {
    const L::FormParts& parts = L::parts();
    // Busy until the page's script has started the core: the form is drawn
    // from the start, and answers from then on.
    std::string out = "<main id=\"window\" aria-busy=\"true\">\n";
    out += element("h1", "label painted", *parts.heading) + escaped(parts.heading->text) + "</h1>\n";
    // Then the rest in the order Tab takes, a frame where its first option comes.
    for (const L::Control* c : L::focusOrder()) {
        if (c == parts.text) out += text(*c);
        else if (c->measure && c->sex && parts.switches[*c->measure].options.items.front() == c)
            out += frame(parts.switches[*c->measure]);
        else if (c->column) out += list(parts.columns[*c->column]);
    }
    return out + "<p id=\"answer\" class=\"answer\">" + escaped(startUp().answer) + "</p>\n</main>";
}

std::string place(const L::Control& c) {
    return '#' + id(c) + "{--l:" + std::to_string(px(c.rect.left)) + "px;--t:" + std::to_string(px(c.rect.top)) +
           "px;--cw:" + std::to_string(px(c.rect.width)) + "px;--ch:" + std::to_string(px(c.rect.height)) + "px}\n";
}

std::string style() {
    const L::Window& w = L::window();
    std::string out = ":root{--w:" + std::to_string(px(w.clientWidth)) + "px;--h:" + std::to_string(px(w.clientHeight)) +
                      "px;--font:\"" + std::string(w.fontFamily) +
                      "\", \"Liberation Serif\", Tinos, \"Times\", serif;--size:" + std::to_string(w.fontPoints) +
                      "pt;--weight:" + std::to_string(w.fontWeight) +
                      ";--cue-width:" + std::to_string(L::kFocusCueWidth) + "px}\n";
    for (const L::Control& c : L::controls()) out += place(c);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: page_markup OUT_JSON\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "{\"title\":" << json(L::window().title) << ",\"markup\":" << json(markup())
        << ",\"style\":" << json(style()) << ",\"width\":" << px(L::window().clientWidth) << "}\n";
    return out ? 0 : 1;
}
