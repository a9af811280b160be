#pragma once

namespace antropo {

// Qt's own texts (the text box's context menu) in Bulgarian, as the rest of
// the window. Loaded once; without Debian's translation the menu stays as Qt has it.
void loadQtTranslation();

}  // namespace antropo
