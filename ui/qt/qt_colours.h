#pragma once

#include <QColor>

#include "colour_scheme.h"

namespace antropo {

// The window description's colours and Qt's, one for the other.
inline QColor qColor(layout::Rgb c) { return {c.red, c.green, c.blue}; }

inline layout::Rgb rgb(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

}  // namespace antropo
