/*
 * Tests the parts of the toolkit that meet the operating system: the title taken from the program
 * path, the single-instance lock file, the web browser control reading pages from the run folder,
 * shell opening, pauses, the thousand separator, the main form's life and the classic look. The
 * lock tests start this same test program again with Harness::kHoldLockFlag and a lock name, then
 * read the one line it prints (held, refused or unavailable) to see the lock from a second
 * process. Tests that change XDG_RUNTIME_DIR or TMPDIR save the values first and put them back at
 * the end.
 */
#include "SampleForm.h"
#include "support/Harness.h"

#include "toolkit/Application.h"
#include "toolkit/Locale.h"
#include "toolkit/Pause.h"
#include "toolkit/Shell.h"
#include "toolkit/SingleInstance.h"
#include "toolkit/WebBrowser.h"

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyle>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(DefaultTitle, FolderDroppedCutAtTheFirstDotRestInLowerCase)
{
    // The folder ends at whichever of '/' or '\\' comes last. For example "C:\\A\\PELVANT.EXE"
    // gives "PELVANT.EXE", which is cut at the dot to "PELVANT" and, keeping the first letter,
    // becomes "Pelvant". A name that starts with a dot, such as ".hidden", comes out empty.
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/x/Pelvant.exe", "Pelvant"},
        {"C:\\A\\PELVANT.EXE", "Pelvant"},
        {"/usr/games/pelvant", "pelvant"},
        {"a.b.c", "a"},
        {"/opt/run.d/Tool.Helper.exe", "Tool"},
        {"C:\\Jogos/Dir\\ÁRVORE.EXE", "Árvore"},
        {"/x/.hidden", ""},
        {"", ""},
    };
    // A dot in a folder, as in "run.d", does not count, because the folder is dropped before the
    // name is cut.
    for (const auto& c : cases)
        EXPECT_EQ(TApplication::DefaultTitleFor(QString::fromUtf8(c.path)), QString::fromUtf8(c.title)) << c.path;
}

// Another process holds the lock: ours is refused until that process is gone, however it ends.
TEST(InstanceLock, HeldByAnotherProcessUntilItIsKilled)
{
    // The brackets, slashes, backslash and colon check that any name maps to a usable lock file;
    // the pid keeps concurrent test runs apart.
    const QString name = QStringLiteral("[{lock test %1}] / with \\ odd: chars").arg(getpid());
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Harness::kHoldLockFlag) + name});
    ASSERT_TRUE(holder.waitForStarted(10000));
    // Waiting for the holder's line makes sure it already holds the lock before this process asks.
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_EQ(holder.readLine().trimmed(), "held");

    EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::HeldElsewhere);
    EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::HeldElsewhere) << "asking again changes nothing";
    EXPECT_EQ(AcquireInstanceLock(name + "-other"), InstanceLock::Acquired) << "another name is another lock";

    // kill() sends SIGKILL, so the holder runs none of its own cleanup.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::Acquired) << "the kernel released the killed holder's lock";

    // Now this process holds it, for the rest of its life.
    QProcess second;
    // This process now holds the lock, so a fresh copy must print "refused".
    second.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Harness::kHoldLockFlag) + name});
    ASSERT_TRUE(second.waitForReadyRead(10000));
    EXPECT_EQ(second.readLine().trimmed(), "refused");
    second.kill();
    second.waitForFinished(10000);
}

TEST(InstanceLock, UsesThePerUserRuntimeFolder)
{
    QTemporaryDir runtime;
    // qgetenv gives a null array when the variable is unset, which tells the restore below to
    // unset it rather than set it empty.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = QStringLiteral("runtime folder test %1").arg(getpid());
    EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::Acquired);
    // Exactly one lock file is made, and it goes in the runtime folder.
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::Files).size(), 1);
    // Asking again in the same process also reports HeldElsewhere, since the lock is already
    // taken.
    EXPECT_EQ(AcquireInstanceLock(name), InstanceLock::HeldElsewhere);
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

// A runtime folder that cannot hold the lock file is passed over for the per-user temporary folder,
// where two copies of one environment still exclude each other. Only when no folder can hold it
// does nobody hold it, and then no copy is told that another one runs. The folders are ones that
// hold no file for root either.
TEST(InstanceLock, FolderThatCannotHoldTheLockIsNeverTakenForARunningCopy)
{
    QTemporaryDir folder;
    // A plain file put where the runtime folder is expected.
    const QString file = folder.path() + "/file";
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const struct {
        const char* runtime;
        QString runtimeFolder;
        const char* temporaryFolder; // null: the usual one
        InstanceLock expected;
        const char* secondCopy;
    } cases[] = {
        {"a system folder", "/proc/self", nullptr, InstanceLock::Acquired, "refused"},
        {"a file", file, nullptr, InstanceLock::Acquired, "refused"},
        {"the lock's name taken by a folder", folder.path(), nullptr, InstanceLock::Acquired, "refused"},
        {"a system folder, and so is the temporary one", "/proc/self", "/proc/self", InstanceLock::Unavailable,
         "unavailable"},
    };
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runtime);
        // The case index makes each case's lock name different, so no case sees a lock left by an
        // earlier one.
        const QString name = QStringLiteral("unwritable-%1-%2").arg(getpid()).arg(&c - cases);
        // The folder named after the lock matters only in the case whose runtime folder is
        // folder.path(), where it blocks the lock file's path.
        QDir(folder.path()).mkdir(name + ".lock");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtimeFolder));
        // A null temporary folder unsets TMPDIR, so the usual temporary folder is used.
        c.temporaryFolder ? qputenv("TMPDIR", c.temporaryFolder) : qunsetenv("TMPDIR");

        EXPECT_EQ(AcquireInstanceLock(name), c.expected);
        QProcess second;
        second.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(Harness::kHoldLockFlag) + name});
        ASSERT_TRUE(second.waitForReadyRead(10000));
        EXPECT_EQ(second.readLine().trimmed(), c.secondCopy);
        second.kill();
        second.waitForFinished(10000);
    }
    savedRuntime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", savedRuntime);
    savedTemporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", savedTemporary);
}

TEST(WebBrowser, ShowsThePageOfTheAddressFromTheWorkingDirectory)
{
    Harness harness;
    // Pages are read from this folder, so banner.html written here is what every loading address
    // should find.
    const QString folder = harness.MakeRunFolder();
    {
        QFile page(folder + "/banner.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>Banner text</p><a href=\"http://site.example/more\">more</a></body></html>");
    }
    // A folder whose name looks like a page must give the error page, not load.
    ASSERT_TRUE(QDir(folder).mkdir("folder.html"));
    // A browser on screen loads at once.
    TWebBrowser browser;
    browser.show();
    // Only the last part of the address is looked up: host, folders, query and fragment are
    // dropped, so "…/pages/banner.html?x=1#top" loads banner.html. An address ending in '/' has no
    // page name, so the error names the whole address. A name with markup must show up on the
    // error page as the literal text. An empty address leaves the page blank.
    const struct {
        const char* address;
        bool loads;
        const char* errorNames; // the page the error page names, when it does not load
    } cases[] = {
        {"www.ads.example/banner.html", true, nullptr},
        {"http://www.ads.example/pages/banner.html?x=1#top", true, nullptr},
        {"banner.html", true, nullptr},
        {"www.ads.example/absent.html", false, "absent.html"},
        {"www.ads.example/folder.html", false, "folder.html"},
        {"www.ads.example/<i>x&amp;y.html", false, "<i>x&amp;y.html"},
        {"www.ads.example/", false, "www.ads.example/"},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        browser.Navigate(c.address);
        // LocationURL keeps the address exactly as it was given.
        EXPECT_EQ(browser.LocationURL(), c.address);
        EXPECT_EQ(!browser.LoadedFile().isEmpty(), c.loads);
        EXPECT_EQ(browser.toPlainText().contains("Banner text"), c.loads);
        if (c.errorNames) {
            EXPECT_TRUE(browser.toPlainText().contains(
                QStringLiteral("N\u00e3o foi poss\u00edvel exibir a p\u00e1gina %1.").arg(c.errorNames)))
                << browser.toPlainText().toStdString();
        } else if (!c.loads) {
            EXPECT_TRUE(browser.toPlainText().isEmpty());
        }
    }
    browser.Navigate("banner.html");
    // Emitting anchorClicked stands for a click on the link; the address goes to the shell opener,
    // which the harness records.
    emit browser.anchorClicked(QUrl("http://site.example/more"));
    EXPECT_EQ(harness.openedAddresses, QStringList{"http://site.example/more"});
    EXPECT_TRUE(browser.toPlainText().contains("Banner text")) << "a link does not navigate the control";
}

// A window's first frame does not wait for its page: the page comes right after it.
TEST(WebBrowser, LoadsThePageOfAWindowNotYetOnScreenAfterItsFirstPaint)
{
    Harness harness;
    const QString folder = harness.MakeRunFolder();
    // The page is removed so that the load, when it comes, must show the error page.
    QFile::remove(folder + "/publicidade.html");
    TWebBrowser browser;
    browser.Navigate("www.ads.example/publicidade.html");
    // Until the window is on screen, Navigate loads nothing.
    EXPECT_TRUE(browser.toPlainText().isEmpty());
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    // repaint() forces the first paint; processEvents() then runs the load queued after it.
    browser.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("N\u00e3o foi poss\u00edvel exibir a p\u00e1gina publicidade.html.")))
        << browser.toPlainText().toStdString();
}

TEST(Shell, OpenGoesToTheRecorderInTests)
{
    Harness harness;
    // Addresses are passed on as given; no scheme is added to the bare one.
    ShellOpen("www.site.example");
    ShellOpen("http://www.site.example/x");
    EXPECT_EQ(harness.openedAddresses, (QStringList{"www.site.example", "http://www.site.example/x"}));
}

TEST(Pause, MakesTheWindowWhoseShowIsRunningVisibleFirst)
{
    Harness harness;
    SampleForm form;
    bool visibleAtPause = false;
    form.onShow = [&] {
        form.Label1->SetCaption("Shown during the pause");
        // The pause comes inside onShow, before Show would make the window visible.
        Sleep(2000);
        visibleAtPause = form.isVisible();
    };
    form.Show();
    EXPECT_TRUE(visibleAtPause);
    EXPECT_EQ(harness.pauses, QVector<unsigned>{2000});
    EXPECT_EQ(harness.pauseWindowVisible, QVector<bool>{true});
    EXPECT_EQ(form.log.count("FormShow SampleForm"), 1);

    // A pause outside any show event leaves hidden windows hidden.
    SampleForm hidden;
    // This pause runs outside any show event, so no window is made visible for it.
    Sleep(10);
    EXPECT_FALSE(hidden.isVisible());
}

TEST(Harness, UnansweredDialogIsClosedAndCounted)
{
    Harness harness;
    Application->ShowException(Exception("nobody answers"));
    ASSERT_EQ(harness.dialogs.size(), 1);
    // Result 2 is the closeResult that ShowException sets, used when the box is closed rather than
    // answered.
    EXPECT_EQ(harness.dialogs[0].result, 2);
    EXPECT_EQ(harness.unansweredDialogs, 1);
}

} // namespace

namespace {

TEST(Application, ReadsTheThousandSeparatorAgainWhenTheLocaleChanges)
{
    // Read before the override, so the check below can compare against the locale's own separator.
    const QString fromLocale = QLocale::system().groupSeparator();
    ApplyThousandSeparator("#");
    ASSERT_EQ(ThousandSeparator(), "#");
    // Sending LocaleChange to the application object is what the locale watcher listens for.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    // A locale separator of one character or none is used as it is; a longer one is replaced by a
    // comma.
    EXPECT_EQ(ThousandSeparator(), fromLocale.size() <= 1 ? fromLocale : QString(","));
}

TEST(Application, FirstFormCreatedIsTheMainFormUntilItIsDestroyed)
{
    Harness harness;
    // The application object outlives each test, so a main form left over would stop first from
    // becoming the main form.
    ASSERT_EQ(Application->MainForm(), nullptr) << "an earlier test left a main form behind";
    SampleForm* first = nullptr;
    SampleForm* second = nullptr;
    Application->CreateForm(first);
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), first);
    // CreateForm gives the form no parent.
    EXPECT_EQ(first->parent(), nullptr);
    // Closing a form that is not the main one only hides it.
    second->Show();
    second->Close();
    EXPECT_FALSE(Application->Terminated());
    // Closing the main form terminates the application even though no Run loop is going.
    first->Close();
    EXPECT_TRUE(Application->Terminated());
    // Closed outside Run: later dialogs and modal runs still run their loops.
    harness.AnswerNextDialog("OK");
    Application->ShowException(Exception("still answered"));
    ASSERT_EQ(harness.dialogs.size(), 1);
    // Result 1 is the OK button's result, so the box was answered and not closed by the harness.
    EXPECT_EQ(harness.dialogs[0].result, 1);
    delete second;
    // Deleting the main form clears MainForm for the tests that follow.
    delete first;
    EXPECT_EQ(Application->MainForm(), nullptr);
}

} // namespace

namespace {

// The classic faces come from their files where the machine has them, else from the stand-ins.
TEST(Application, ClassicLookWithClassicFontsOrStandIns)
{
    // The classic style draws the texts itself and leaves the rest to Qt's unthemed classic style.
    const auto* classic = qobject_cast<const QProxyStyle*>(QApplication::style());
    // The classic style is a proxy whose base is Qt's unthemed "windows" style.
    ASSERT_NE(classic, nullptr);
    EXPECT_EQ(classic->baseStyle()->name().toLower(), "windows");
    const struct {
        const char* classic;
        const char* file;
        const char* standIn;
    } cases[] = {{"Fixedsys", "fixedsys.ttf", "DejaVu Sans Mono"},
                 {"MS Sans Serif", "ms_sans_serif.ttf", "Liberation Sans"},
                 {"Tahoma", "tahoma.ttf", "DejaVu Sans"}};
    for (const auto& c : cases) {
        const QString family = QFontInfo(QFont(c.classic, 8)).family();
        // With the face's file installed, the family must resolve to the classic name itself;
        // without it, to the first substitute if that is installed; with neither, nothing is
        // checked.
        if (QFile::exists(QStringLiteral("/usr/share/wine/fonts/") + c.file)) {
            EXPECT_EQ(family, c.classic);
        } else if (QFontDatabase::families().contains(c.standIn)) {
            EXPECT_EQ(family, c.standIn) << c.classic;
        }
    }
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed()) << "only the main form's close ends the program";
}

} // namespace
