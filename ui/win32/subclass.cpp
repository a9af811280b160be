#include "subclass.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace antropo {
namespace {

struct Link {
    SUBCLASSPROC proc;
    UINT_PTR id;
    DWORD_PTR data;
};

// One subclassed window: the procedure it had, its links (the last added is
// called first), how far down the chain the message being handled has got,
// and how many messages are being handled (a record is dropped only when
// none is, even if its last link went during one).
struct Chain {
    HWND window;
    WNDPROC original;
    std::vector<Link> links;
    std::size_t next = 0;
    int depth = 0;
};

std::vector<std::unique_ptr<Chain>>& chains() {
    static std::vector<std::unique_ptr<Chain>> all;
    return all;
}

Chain* chainOf(HWND window) {
    for (auto& c : chains())
        if (c->window == window) return c.get();
    return nullptr;
}

void dropIfDone(Chain* chain) {
    if (chain->depth > 0 || !chain->links.empty()) return;
    SetWindowLongPtrW(chain->window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->original));
    auto& all = chains();
    all.erase(std::remove_if(all.begin(), all.end(), [chain](const auto& c) { return c.get() == chain; }), all.end());
}

LRESULT CALLBACK dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = chainOf(window);
    if (!chain) return DefWindowProcW(window, message, wParam, lParam);
    const std::size_t saved = chain->next;
    chain->next = chain->links.size();
    ++chain->depth;  // keeps the record while the message is handled
    const LRESULT result = defSubclass(window, message, wParam, lParam);
    --chain->depth;
    chain->next = saved;
    dropIfDone(chain);
    return result;
}

}  // namespace

bool subclass(HWND control, SUBCLASSPROC proc, UINT_PTR id, DWORD_PTR data) {
    if (!control || !proc) return false;
    Chain* chain = chainOf(control);
    if (!chain) {
        auto made = std::make_unique<Chain>();
        made->window = control;
        made->original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(control, GWLP_WNDPROC));
        if (!made->original) return false;
        chain = made.get();
        chains().push_back(std::move(made));
        SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&dispatch));
    }
    for (Link& l : chain->links) {
        if (l.proc == proc && l.id == id) {
            l.data = data;
            return true;
        }
    }
    chain->links.push_back({proc, id, data});
    return true;
}

bool unsubclass(HWND control, SUBCLASSPROC proc, UINT_PTR id) {
    Chain* chain = chainOf(control);
    if (!chain) return false;
    for (std::size_t i = 0; i < chain->links.size(); ++i) {
        if (chain->links[i].proc != proc || chain->links[i].id != id) continue;
        chain->links.erase(chain->links.begin() + static_cast<std::ptrdiff_t>(i));
        // A link below the message's place moves the place down with it.
        if (i < chain->next) --chain->next;
        dropIfDone(chain);
        return true;
    }
    return false;
}

LRESULT defSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    Chain* chain = chainOf(control);
    if (!chain) return DefWindowProcW(control, message, wParam, lParam);
    if (chain->next == 0) return CallWindowProcW(chain->original, control, message, wParam, lParam);
    const Link link = chain->links[--chain->next];
    return link.proc(control, message, wParam, lParam, link.id, link.data);
}

}  // namespace antropo
