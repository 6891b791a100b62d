/*
 * Checks how ScopedServices overrides entries of the current Services: content root, end hook,
 * message box, audio device, process starter and settings folder. An override lasts until its
 * scope ends and then restores what was in force before it, nested overrides unwind in order, and
 * entries it never set stay as the outer scope left them. Tests compare the result of the free
 * functions (contentRoot, MsgBox, sound, shell, settings) inside and after each scope.
 */
#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "support/recordingdevice.h"
#include "support/recordingstarter.h"
#include "support/windowspath.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using testsupport::RecordingDevice;
using testsupport::RecordingStarter;
using testsupport::SoundCall;
using testsupport::Start;

class TestServices : public QObject
{
    Q_OBJECT
private slots:
    void anOverrideEndsWhereItsScopeEnds()
    {
        // Saved so that the check after both scopes end can compare against it.
        const QString real = contentRoot();
        {
            ScopedServices outer;
            outer.contentRoot(QStringLiteral("C:\\outer"));
            {
                ScopedServices inner;
                inner.contentRoot(QStringLiteral("C:\\inner"));
                QCOMPARE(contentRoot(), QStringLiteral("C:\\inner"));
            }
            QCOMPARE(contentRoot(), QStringLiteral("C:\\outer"));
        }
        QCOMPARE(contentRoot(), real);
    }

    void settingAnEntryAgainRestoresTheFirstValueFound()
    {
        const QString real = contentRoot();
        {
            ScopedServices services;
            // Set twice in one scope; when the scope ends, the value from before the scope
            // returns, not the first value set inside it.
            services.contentRoot(QStringLiteral("C:\\one")).contentRoot(QStringLiteral("C:\\two"));
            QCOMPARE(contentRoot(), QStringLiteral("C:\\two"));
        }
        QCOMPARE(contentRoot(), real);
    }

    void entriesOfOneOverrideEndTogetherAndLeaveOthersAlone()
    {
        int boxes = 0;
        ScopedServices outer;
        outer.messageBox([&](const QString &, int, const QString &) { return ++boxes; });
        {
            ScopedServices inner;
            inner.end([] {}).contentRoot(QStringLiteral("C:\\inner"));
            // Runs inner's hook; after inner ends, no end hook remains (checked below), while
            // outer's message box keeps counting: 1 inside, then 2.
            Forms::End(); // would end the process without the hook
            QCOMPARE(MsgBox(QStringLiteral("text"), vbOKOnly, QStringLiteral("title")), 1);
        }
        QVERIFY(!Services::current().end);
        QCOMPARE(MsgBox(QStringLiteral("text"), vbOKOnly, QStringLiteral("title")), 2);
    }

    void soundReachesTheOverridesDeviceUntilItEnds()
    {
        SoundService *const before = &sound();
        QStringList heard;
        {
            ScopedServices services;
            // Installing a device gives a different sound service; playing an empty name with
            // SND_ASYNC reaches the device as a Stop call.
            services.audioDevice(std::make_unique<RecordingDevice>([&](const SoundCall &call) {
                heard << QString::number(call.kind);
            }));
            QVERIFY(&sound() != before);
            sound().sndPlaySound(QString(), SND_ASYNC);
            QCOMPARE(heard, QStringList{QString::number(SoundCall::Stop)});
            // A second device replaces the first in the same service.
            services.audioDevice(std::make_unique<RecordingDevice>([&](const SoundCall &) { heard << "second"; }));
            sound().sndPlaySound(QString(), SND_ASYNC);
            QCOMPARE(heard.last(), QStringLiteral("second"));
        }
        // The service from before the scope is back, at the same address.
        QCOMPARE(&sound(), before);
    }

    void theShellStartsWithTheStarterInForce()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // An empty file with the owner execute bit set, in a temporary folder whose path is
        // converted by windowsPath.
        QFile program(root.filePath("Tool"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
        const QString dir = testsupport::windowsPath(root.path());
        QList<Start> outerStarts, innerStarts;
        ScopedServices outer;
        outer.processStarter(std::make_unique<RecordingStarter>(&outerStarts));
        {
            ScopedServices inner;
            // The inner starter is built with false, and ShellExecute then returns
            // SE_ERR_ACCESSDENIED; after the inner scope ends, the outer starter's start succeeds
            // with a value above 32. Each starter records exactly one start.
            inner.processStarter(std::make_unique<RecordingStarter>(&innerStarts, false));
            QCOMPARE(shell().ShellExecute(nullptr, "open", "Tool", QString(), dir, SW_SHOWNORMAL),
                     SE_ERR_ACCESSDENIED);
        }
        QVERIFY(shell().ShellExecute(nullptr, "open", "Tool", QString(), dir, SW_SHOWNORMAL) > 32);
        QCOMPARE(innerStarts.size(), 1);
        QCOMPARE(outerStarts.size(), 1);
    }

    void settingsLiveInTheOverridesFolderOnly()
    {
        QTemporaryDir first, second;
        QVERIFY(first.isValid() && second.isValid());
        const QString app = QStringLiteral("tst_services");
        ScopedServices outer;
        outer.settingsFolder(first.path());
        SaveSetting(app, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("first"));
        {
            ScopedServices inner;
            inner.settingsFolder(second.path());
            // A value saved in the first folder is not seen under the second, so the default
            // "none" is returned; once inner ends it reads back again.
            QCOMPARE(GetSetting(app, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("none")),
                     QStringLiteral("none"));
        }
        QCOMPARE(GetSetting(app, QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("first"));
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
