// The main window rendering the form's view, and the texts its controls
// give screen readers.

#include "main_window.h"

#include <oleacc.h>
#include <windowsx.h>

#include <string>
#include <utility>

#include "main_window_parts.h"
#include "text.h"

namespace antropo {
using namespace window_parts;

// Every part of the window from the view, after every change: the rows and
// the selected row of each column, the option that is on in each frame, and
// the answer every option and every column's current row carries.
void MainWindow::viewChanged(const FormView& view) {
    // The rows are drawn from the view held, so it is the new one before any list draws.
    const FormView before = std::exchange(shown_, view);
    for (Column column : kColumns) renderColumn(column, view.columns[column], before.columns[column].rows);
    for (Measure measure : kMeasures)
        for (Sex sex : kSexes)
            Button_SetCheck(handleOf(layout::parts().switches[measure].options[sex]),
                            view.chosen[measure] == sex ? BST_CHECKED : BST_UNCHECKED);
    const bool answerChanged = widen(view.answer) != answer_;
    answer_ = widen(view.answer);
    if (answerChanged) announceAnswer();
}

// LB_SETCURSEL notifies nobody, so the rendering cannot loop back. Rows are
// replaced in place, so that the list keeps its scroll position.
void MainWindow::renderColumn(Column column, const ColumnView& rows, const std::vector<std::string>& before) {
    HWND list = handleOf(layout::parts().columns[column].list);
    if (rows.rows != before) {
        const LRESULT top = SendMessageW(list, LB_GETTOPINDEX, 0, 0);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        if (rows.rows.size() != before.size()) SendMessageW(list, LB_RESETCONTENT, 0, 0);
        for (std::size_t i = 0; i < rows.rows.size(); ++i) {
            const std::wstring text = widen(rows.rows[i]);
            if (rows.rows.size() == before.size()) SendMessageW(list, LB_DELETESTRING, i, 0);
            SendMessageW(list, LB_INSERTSTRING, i, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(rows.selected), 0);
        if (top > 0) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    } else {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(rows.selected), 0);
    }
}

// Screen readers hear that the descriptions changed; they read them again
// from the controls' objects, where they are always the current answer. The
// control with the focus is not told: a change there comes with its own
// news (its row or its option), or with the focus arriving after a click,
// and a reader reads the answer with that; told again, it would say it twice.
void MainWindow::announceAnswer() {
    HWND focus = GetFocus();
    auto tell = [focus](HWND control, LONG child) {
        if (control != focus) NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, child);
    };
    for (const layout::SwitchPart& s : layout::parts().switches)
        for (const layout::Control* option : s.options) tell(handleOf(option), CHILDID_SELF);
    for (Column column : kColumns) {
        const std::int16_t row = shown_.columns[column].selected;
        if (row >= 0) tell(handleOf(layout::parts().columns[column].list), row + 1);
    }
}

// The options, the lists and the text box by their names said alone; no
// frame is heard with an option here.
std::optional<std::wstring> MainWindow::name(HWND control, long child) const {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size() || child != CHILDID_SELF) return std::nullopt;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Option:
        case layout::Kind::List:
        case layout::Kind::Text:
            return widen(c.spokenName);
        default:
            return std::nullopt;
    }
}

// The answer, on every option and on every column's current row.
std::optional<std::wstring> MainWindow::description(HWND control, long child) const {
    const std::size_t slot = slotOf(control);
    if (slot >= controls_.size()) return std::nullopt;
    const layout::Control& c = described(slot);
    switch (layout::kindOf(c.array)) {
        case layout::Kind::Option:
            if (child == CHILDID_SELF) return answer_;
            return std::nullopt;
        case layout::Kind::List:
            if (child != CHILDID_SELF && child == shown_.columns[*c.column].selected + 1)
                return answer_;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace antropo
