#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace antropo {

// How a screen reader meets the main window: as a frame named by its title,
// as every desktop's application window is; a plain widget would be a filler
// with no title to read.
QAccessibleInterface* windowAccessible(const QString& className, QObject* object);

}  // namespace antropo
