/*
 * Installs the toolkit's Russian catalogue, read from its translations directory, into the running
 * application.
 */
#include "translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

bool loadToolkitTranslation()
{
    if (!QCoreApplication::instance())
        return false;
    // The application owns the translator; a failed load deletes it at once.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace platform
