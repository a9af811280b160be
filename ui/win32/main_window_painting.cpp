// What the main window paints itself, and the colours it gives its controls:
// the rows of the lists, the fills, the focus outline's colours, and
// following a change of the system's colours.

#include "main_window.h"

#include <windowsx.h>

#include <array>
#include <string>
#include <vector>

#include "colour_scheme.h"
#include "main_window_parts.h"
#include "text.h"

namespace antropo {
using namespace window_parts;

// A row of a list: the system's colours, the selected one in the highlight
// in the column with the focus and in a quieter fill in the others, each
// with text that reads on it.
void MainWindow::onDrawItem(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_LISTBOX || item.itemID == static_cast<UINT>(-1)) return;
    layout::Colours colours{systemRgb(COLOR_WINDOW), systemRgb(COLOR_WINDOWTEXT)};
    if (item.itemState & ODS_SELECTED) {
        const layout::SelectionColours selection =
            layout::selectionColours(systemRgb(COLOR_HIGHLIGHT), systemRgb(COLOR_HIGHLIGHTTEXT), colours.background,
                                     colours.text);
        colours = GetFocus() == item.hwndItem ? selection.focused : selection.unfocused;
    }
    // The row's text from the view the window holds, not read back from the list.
    const std::size_t slot = slotOf(item.hwndItem);
    const std::optional<Column> column = slot < controls_.size() ? described(slot).column : std::nullopt;
    const std::vector<std::string>* rows = column ? &shown_.columns[*column].rows : nullptr;
    const std::wstring text = rows && item.itemID < rows->size() ? widen((*rows)[item.itemID]) : std::wstring();
    const COLORREF oldText = SetTextColor(item.hDC, colorRef(colours.text));
    const COLORREF oldBack = SetBkColor(item.hDC, colorRef(colours.background));
    HGDIOBJ oldFont = SelectObject(item.hDC, font_);
    ExtTextOutW(item.hDC, item.rcItem.left + 1, item.rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &item.rcItem, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    SelectObject(item.hDC, oldFont);
    SetBkColor(item.hDC, oldBack);
    SetTextColor(item.hDC, oldText);
}

HBRUSH MainWindow::brush(layout::Rgb colour) {
    for (const auto& [rgb, handle] : brushes_)
        if (rgb == colour) return handle;
    HBRUSH handle = CreateSolidBrush(colorRef(colour));
    if (handle) brushes_.emplace_back(colour, handle);
    return handle;
}

// The brushes of the colours the scheme paints with, and no others: a
// colour change frees those it no longer uses.
void MainWindow::makeBrushes() {
    std::vector<layout::Rgb> used{windowFill(), system_.window};
    for (const layout::Control& c : layout::controls())
        if (c.background) used.push_back(layout::coloursOf(layout::kindOf(c.array), *c.background, system_).background);
    for (auto entry = brushes_.begin(); entry != brushes_.end();) {
        bool needed = false;
        for (layout::Rgb colour : used) needed |= colour == entry->first;
        if (needed) {
            ++entry;
        } else {
            DeleteObject(entry->second);
            entry = brushes_.erase(entry);
        }
    }
    for (layout::Rgb colour : used) brush(colour);
}

void MainWindow::freeBrushes() {
    for (const auto& entry : brushes_) DeleteObject(entry.second);
    brushes_.clear();
}

LRESULT MainWindow::onControlColour(HDC dc, HWND control) {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size())
        return DefDlgProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const layout::Control& c = described(slot);
    // A read-only edit would turn grey; the text keeps the ordinary window colours.
    const layout::Colours colours = c.background
                                        ? layout::coloursOf(layout::kindOf(c.array), *c.background, system_)
                                        : layout::Colours{system_.window, system_.windowText};
    SetTextColor(dc, colorRef(colours.text));
    SetBkColor(dc, colorRef(colours.background));
    return reinterpret_cast<LRESULT>(brush(colours.background));
}

layout::Rgb MainWindow::systemRgb(int index) const {
    const COLORREF c = colours_.colour(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

void MainWindow::readSystemColours() {
    system_ = {systemRgb(COLOR_WINDOW), systemRgb(COLOR_WINDOWTEXT), systemRgb(COLOR_BTNFACE),
               systemRgb(COLOR_BTNTEXT), colours_.highContrast()};
}

// The focus outline stands out from both of its sides. An option's is drawn
// inside it: its fill within, the frame's and, where the option meets the
// frame's edge, the window's without. A list's or the text box's is drawn on
// its border: the window's fill and a column's caption, which overlaps the
// list's top, without; within, the rows and the highlight of the focused
// column's selected row, or the text box's fill.
ControlHost::FocusCue MainWindow::focusCue(HWND control, const Covered& covered) const {
    for (const auto& [held, heldCovered, cue] : cues_)
        if (held == control && heldCovered == covered) return cue;
    const std::size_t slot = slotOf(control);
    const layout::Rgb window = windowFill();
    auto rgb = [](COLORREF c) { return layout::Rgb{GetRValue(c), GetGValue(c), GetBValue(c)}; };
    // Two colours a side (one twice where a side shows one), and what the
    // outline is drawn over there: a border as the control drew it, or its fill.
    std::array<layout::Rgb, 2> outside{window, window}, inside{window, window};
    const layout::Rgb coveredOuter = covered.outer ? rgb(*covered.outer) : window;
    layout::Rgb overOutside = window, overInside = window;
    if (slot < controls_.size()) {
        const layout::Control& c = described(slot);
        switch (layout::kindOf(c.array)) {
            case layout::Kind::Option:
                outside = {fill(*layout::parts().switches[*c.measure].frame), window};
                inside = {fill(c), fill(c)};
                overOutside = overInside = fill(c);
                break;
            case layout::Kind::List: {
                const layout::Rgb rows = systemRgb(COLOR_WINDOW);
                const layout::Rgb selected =
                    layout::selectionColours(systemRgb(COLOR_HIGHLIGHT), systemRgb(COLOR_HIGHLIGHTTEXT), rows,
                                             systemRgb(COLOR_WINDOWTEXT))
                        .focused.background;
                const layout::Control* caption = layout::captionOf(c);
                outside = {window, caption ? fill(*caption) : window};
                inside = {rows, selected};
                overOutside = coveredOuter;
                overInside = covered.inner ? rgb(*covered.inner) : rows;
                break;
            }
            default:
                inside = {system_.window, system_.window};
                overOutside = coveredOuter;
                overInside = covered.inner ? rgb(*covered.inner) : system_.window;
                break;
        }
    }
    const layout::Rgb overOuter[] = {overOutside}, overInner[] = {overInside};
    const layout::FocusCue cue = layout::focusCue({outside, overOuter}, {inside, overInner});
    // Beside a scroll bar, the inner half stands out from its track instead.
    layout::Rgb beside = cue.inner;
    if (covered.scrollTrack) {
        const layout::Rgb around[] = {window}, border[] = {coveredOuter}, track[] = {rgb(*covered.scrollTrack)};
        const layout::Rgb overTrack[] = {covered.inner ? rgb(*covered.inner) : track[0]};
        beside = layout::focusCue({around, border}, {track, overTrack}).inner;
    }
    const FocusCue result{colorRef(cue.outer), colorRef(cue.inner), colorRef(beside)};
    cues_.emplace_back(control, covered, result);
    return result;
}

layout::Rgb MainWindow::windowFill() const {
    return layout::coloursOf(layout::Kind::Label, layout::window().background, system_).background;
}

// Another colour scheme, or high contrast turned on or off, while the window is open.
void MainWindow::onColoursChanged() {
    readSystemColours();
    cues_.clear();
    makeBrushes();
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

layout::Rgb MainWindow::fill(const layout::Control& c) const {
    return layout::coloursOf(layout::kindOf(c.array), *c.background, system_).background;
}

void MainWindow::onEraseBackground(HDC dc) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, brush(windowFill()));
    // A group box paints only its edge and caption; its inside is ours to fill.
    for (const layout::SwitchPart& s : layout::parts().switches) {
        const RECT r = pixelRect(s.frame->rect);
        FillRect(dc, &r, brush(fill(*s.frame)));
    }
}

}  // namespace antropo
