#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace antropo {

// How a screen reader meets a frame of option buttons. Qt already names each
// option's group after the frame that holds it; were the frame a panel of
// its own too, entering it would say the frame's word twice.
QAccessibleInterface* frameAccessible(const QString& className, QObject* object);

}  // namespace antropo
