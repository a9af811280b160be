/*
 * Adds a translator to the application on the first call, which must come after the
 * QCoreApplication exists.
 */
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace antropo {

void loadQtTranslation() {
    static QTranslator* translator = nullptr;
    // Set even where the load below fails, so a missing file is not looked for again.
    if (translator) return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace antropo
