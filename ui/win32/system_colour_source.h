#pragma once

#include <windows.h>

namespace antropo {

// Where the window reads the desktop's colours and the high-contrast state:
// the system's, or a test's that changes them while the window runs.
class SystemColourSource {
public:
    virtual ~SystemColourSource() = default;
    virtual COLORREF colour(int index) const = 0;  // a COLOR_ index, as GetSysColor takes
    virtual bool highContrast() const = 0;
};

// GetSysColor and SPI_GETHIGHCONTRAST.
const SystemColourSource& systemColourSource();

}  // namespace antropo
