/*
 * Asks Windows afresh on every call, keeping no copy, through one stateless object that all
 * callers share.
 */
#include "system_colour_source.h"

namespace antropo {
namespace {

class FromTheSystem final : public SystemColourSource {
public:
    COLORREF colour(int index) const override { return GetSysColor(index); }
    bool highContrast() const override {
        HIGHCONTRASTW contrast{};
        // Windows requires the structure's size here before the query.
        contrast.cbSize = sizeof contrast;
        // A failed query counts as high contrast off.
        return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
               (contrast.dwFlags & HCF_HIGHCONTRASTON);
    }
};

}  // namespace

const SystemColourSource& systemColourSource() {
    static const FromTheSystem source;
    return source;
}

}  // namespace antropo
