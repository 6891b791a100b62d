// The article reader run over the articles that the build lays out beside it:
// every item of every chapter menu opens its article from the reader's
// folder, the rich-text box reads it, and the text is the chapter's.
#include "contentchecks.h"

#include "frmDocument.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "shared/richtextbox.h"

#include <QDir>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

using vorelan::frmDocument;
using vorelan::frmMain;

namespace {

const QString readerDir = QStringLiteral(VORELAN_PROGRAM_DIR);

} // namespace

class TestArticleContent : public QObject
{
    Q_OBJECT

    QTemporaryDir store_;
    QStringList messages_;
    frmMain *main_ = nullptr;
    platform::ScopedServices services;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(readerDir).isDir(), "the build lays out the reader's folder");
        QVERIFY(store_.isValid());
        services.settingsFolder(store_.path());
        services.contentRoot(QDir::toNativeSeparators(readerDir));
        services.messageBox([this](const QString &prompt, int, const QString &) {
            messages_ << prompt;
            return platform::vbOK;
        });
        main_ = new frmMain;
        platform::Forms::Load(main_);
        main_->setWindowState(Qt::WindowNoState);
        main_->resize(900, 700);
        main_->show();
    }
    void cleanupTestCase()
    {
        while (platform::Forms::Count() > 0)
            platform::Forms::Unload(platform::Forms::Item(platform::Forms::Count() - 1));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        services.messageBox({});
    }
    void cleanup()
    {
        main_->mdiArea->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages_.clear();
    }

    void everyChapterOpensItsArticle_data();
    void everyChapterOpensItsArticle();
};

void TestArticleContent::everyChapterOpensItsArticle_data()
{
    QTest::addColumn<QString>("item");
    // The items as the menus hold them, so that every file the reader can ask for is walked.
    for (QMenu *menu : {main_->mnu1, main_->mnu2, main_->mnu3, main_->mnuKuran})
        for (const QAction *action : menu->actions())
            if (!action->isSeparator())
                QTest::newRow(qPrintable(action->objectName())) << action->objectName();
}

void TestArticleContent::everyChapterOpensItsArticle()
{
    QFETCH(QString, item);
    auto *action = main_->findChild<QAction *>(item);
    QVERIFY(action);
    action->trigger();
    QVERIFY2(messages_.isEmpty(), qPrintable(messages_.join(u'\n')));

    // The caption is the path of the file that was read: a file of the reader's
    // folder under exactly that name.
    frmDocument *document = main_->ActiveForm();
    QVERIFY(document);
    const QString prefix = platform::displayPath(platform::contentRoot() + QStringLiteral("\\"));
    const QString caption = document->windowTitle();
    QVERIFY2(caption.startsWith(prefix), qPrintable(caption));
    const QString fileName = caption.mid(prefix.size());
    QVERIFY2(QDir(readerDir).entryList(QDir::Files).contains(fileName), qPrintable(fileName));
    QVERIFY(fileName.endsWith(QStringLiteral(".rtf")));

    // The article is the chapter's: it opens with the item's caption, and it is
    // prose of its own, not a sentence repeated.
    const QString text = document->rtfText->toPlainText();
    QCOMPARE(text.section(u'\n', 0, 0).trimmed(), action->text());
    const QStringList sentences = contentcheck::sentencesOf(text);
    QVERIFY2(sentences.size() >= 8, qPrintable(QString::number(sentences.size())));
    QVERIFY2(QSet<QString>(sentences.begin(), sentences.end()).size() * 10 >= sentences.size() * 9,
             "nine sentences in ten are different");
}

QTEST_MAIN(TestArticleContent)
#include "tst_articlecontent.moc"
