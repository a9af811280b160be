#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "annotations.h"
#include "colour_scheme.h"
#include "reference_form.h"
#include "window_ids.h"
#include "window_layout.h"

namespace antropo {

// The program's only window. Its state lives in this object, attached to
// the window handle; the window procedure hands each message to one member.
class MainWindow : private FormObserver {
public:
    static bool registerClass(HINSTANCE instance);
    // Created hidden, with the controls filled and the start-up run.
    static HWND create(HINSTANCE instance);
    static void showCentred(HWND window, int show);

private:
    explicit MainWindow(HWND window) : hwnd_(window) {}
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool onCreate();
    void onCommand(int id, int code, HWND control);
    LRESULT onControlColour(HDC dc, HWND control);
    void onEraseBackground(HDC dc);
    void onNextDialogControl(WPARAM wParam, LPARAM lParam);
    void onActivate(WPARAM wParam);
    void onColoursChanged();
    void readSystemColours();
    void updateFocusCueColours();
    layout::Rgb fill(const layout::Control& control) const;
    void onNcDestroy();

    void createControl(std::size_t slot);
    HFONT createFont() const;
    int rowHeight() const;
    void onDrawItem(const DRAWITEMSTRUCT& item);
    void resizeFor(const RECT* suggested);
    void onDpiChanged(int dpi, const RECT& suggested);
    RECT placeOf(std::size_t slot) const;
    RECT pixelRect(const layout::TwipsRect& twips) const;
    HBRUSH brush(layout::Rgb colour);
    std::size_t slotOf(HWND control) const;

    void viewChanged(const FormView& view) override;
    void redrawColumn(std::int16_t column);
    void redrawOptions(OptionArray array, layout::Array controls);
    void describeRows(const FormView& view);

    HWND hwnd_;
    ReferenceForm form_;
    int dpi_ = 96;
    int cueWidth_ = 2;
    HFONT font_ = nullptr;
    layout::SystemColours system_{};
    std::vector<std::pair<layout::Rgb, HBRUSH>> brushes_;
    std::array<HWND, std::tuple_size_v<std::decay_t<decltype(layout::controls())>>> controls_{};
    std::array<COLORREF, std::tuple_size_v<std::decay_t<decltype(layout::controls())>>> cueColours_{};
    HWND focusBeforeDeactivation_ = nullptr;
    Annotations annotations_;
};

}  // namespace antropo
