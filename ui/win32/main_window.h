#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "colour_scheme.h"
#include "control_jobs.h"
#include "form_view.h"
#include "reference_form.h"
#include "system_colour_source.h"
#include "window_ids.h"
#include "window_layout.h"

namespace antropo {

// The program's only window: a dialog window (a class of the dialog manager's
// own kind, DefDlgProc behind it) built from the shared description, so that
// Tab, Shift+Tab, the arrows in a frame and the focus on reactivation are the
// dialog manager's. Its state lives in this object, attached to the window
// handle; the window procedure hands each message to one member.
class MainWindow : private FormObserver, private ControlHost {
public:
    static bool registerClass(HINSTANCE instance);
    // Created hidden, with the controls filled and the start-up run; the
    // colours are read from `colours`, which must outlive the window.
    static HWND create(HINSTANCE instance, const SystemColourSource& colours);
    static void showCentred(HWND window, int show);
    // One message of the loop: the dialog manager's keys first.
    static void dispatch(HWND window, MSG& message);

private:
    MainWindow(HWND window, const SystemColourSource& colours) : hwnd_(window), colours_(colours) {}
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool onCreate();
    void onCommand(int id, int code, HWND control);
    LRESULT onControlColour(HDC dc, HWND control);
    void onEraseBackground(HDC dc);
    void onColoursChanged();
    void readSystemColours();
    layout::Rgb systemRgb(int index) const;
    layout::Rgb fill(const layout::Control& control) const;
    void onNcDestroy();

    void createControl(std::size_t slot);
    HFONT createFont() const;
    void setIcons();
    int rowHeight() const;
    void onDrawItem(const DRAWITEMSTRUCT& item);
    void resizeFor(const RECT* suggested);
    void onDpiChanged(int dpi, const RECT& suggested);
    RECT placeOf(std::size_t slot) const;
    RECT pixelRect(const layout::TwipsRect& twips) const;
    HBRUSH brush(layout::Rgb colour);
    void makeBrushes();
    void freeBrushes();
    std::size_t slotOf(HWND control) const;
    HWND handleOf(const layout::Control* control) const;

    void viewChanged(const FormView& view) override;
    void renderColumn(Column column, const ColumnView& rows, const std::vector<std::string>& before);
    void announceAnswer();

    // ControlHost
    FocusCue focusCue(HWND control, const Covered& covered) const override;
    layout::Rgb windowFill() const;
    int focusCueWidth() const override { return cueWidth_; }
    std::optional<std::wstring> name(HWND control, long child) const override;
    std::optional<std::wstring> description(HWND control, long child) const override;

    HWND hwnd_;
    const SystemColourSource& colours_;
    ReferenceForm form_;
    FormView shown_;
    std::wstring answer_;
    int dpi_ = 96;
    int cueWidth_ = 2;
    HFONT font_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    layout::SystemColours system_{};
    // The outline's colours as last worked out for a control and what it
    // covers: they are asked for at every paint of the focused control.
    mutable std::vector<std::tuple<HWND, Covered, FocusCue>> cues_;
    // One brush for each colour in use: a handful, made again after a colour change.
    std::vector<std::pair<layout::Rgb, HBRUSH>> brushes_;
    std::array<HWND, std::tuple_size_v<std::decay_t<decltype(layout::controls())>>> controls_{};
};

}  // namespace antropo
