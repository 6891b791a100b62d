// Build tool: renders the Arabic-reading lesson player offscreen and writes the
// help window's picture, bitmap 233, as a 24-bit BMP file.
#include "helppicture.h"

#include "LessonForms.h"

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: helppicture <output 233.bmp>\n");
        return 2;
    }

    // The picture shows the player's controls, not lesson content: an empty root will do.
    QTemporaryDir root;
    if (!root.isValid()) {
        std::fprintf(stderr, "helppicture: cannot create a temporary folder\n");
        return 1;
    }
    // No sound service is made: the build makes no noise, whatever the player would play.
    platform::ScopedServices services;
    services.contentRoot(QDir::toNativeSeparators(root.path()));

    const QImage picture = helppicture::render();
    tamrisk::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString out = args.at(1);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (!helppicture::writeBmp24(picture, out)) {
        std::fprintf(stderr, "helppicture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
