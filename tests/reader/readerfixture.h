#pragma once
// What the reader's suites share: a settings store and a content folder of
// their own, and a window model emptied between tests.
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/system.h"

#include "support/onscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace readertest {

// A loaded, shown main window of a fixed normal size; the caller waits for it to be exposed.
inline vorelan::frmMain *showMainWindow()
{
    auto *main = new vorelan::frmMain;
    platform::Forms::Load(main);
    main->setWindowState(Qt::WindowNoState);
    main->resize(900, 700);
    main->show();
    return main;
}

inline void unloadAll()
{
    while (platform::Forms::Count() > 0)
        platform::Forms::Unload(platform::Forms::Item(platform::Forms::Count() - 1));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Sandbox
{
    QTemporaryDir store;
    QTemporaryDir content;
    QStringList messages;
    // Ends before the folders do, and after the windows are unloaded, which may
    // still save to the store.
    platform::ScopedServices services;

    Sandbox()
    {
        services.settingsFolder(store.path())
            .contentRoot(QDir::toNativeSeparators(content.path()))
            .messageBox([this](const QString &prompt, int, const QString &) {
                messages << prompt;
                return platform::vbOK;
            });
    }
    ~Sandbox() { unloadAll(); }

    // The path of a file of the content folder as the reader builds it.
    QString articlePath(const QString &name) const
    {
        return platform::contentRoot() + QLatin1Char('\\') + name;
    }

    // A small WordPad-style RTF article whose text is `text`.
    void writeArticle(const QString &name, const QByteArray &text) const
    {
        QFile f(content.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n"
                "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
        f.write(text);
        f.write("\\par\r\n}\r\n");
    }
};

// The text of a PDF file, as pdftotext reads it.
inline QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace readertest
