/*
 * Exercises TForm through SampleForm under a Harness that records message boxes, pauses and modal
 * runs instead of waiting on them, so each test drives windows with nobody at the screen. Each
 * test builds its own Harness first; answers queued with AnswerNextDialog, OnNextDialog or
 * OnNextModal are used by the next box or modal loop, and a box or loop left unanswered is closed
 * and counted in unansweredDialogs or unansweredModals. SampleForm keeps a log of the handlers it
 * ran, with entries such as "ButtonClick Button1", which the tests count to prove a handler ran
 * once or not at all.
 */
#include "SampleForm.h"
#include "support/Harness.h"

#include "toolkit/Application.h"
#include "toolkit/Exception.h"
#include "toolkit/Pause.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layout's handlers are bound and the creation event has run by the time the constructor
// returns; the window is still hidden.
TEST(Form, CreationBindsTheLayoutAndRunsOnCreateWhileHidden)
{
    Harness harness;
    SampleForm form;
    EXPECT_EQ(form.log, QStringList{"FormCreate SampleForm"});
    EXPECT_FALSE(form.isVisible());
    // The size is the one SampleForm's layout gives; a fixed border pins the minimum and maximum
    // to that size.
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a single border is not resizable";
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Form, HandlerNameMissingFromTheTableIsAnErrorAtCreation)
{
    Harness harness;
    for (const QString& missing : {QStringLiteral("LabelClick"), QStringLiteral("LabelMouseMove"),
                                   QStringLiteral("TimerTick"), QStringLiteral("FormShow")}) {
        try {
            // The second member names one handler to take out of the table, so binding must throw,
            // and the message must carry that name so the creator can tell which one.
            SampleForm form(nullptr, {{}, missing});
            ADD_FAILURE() << "no error for a missing " << missing.toStdString();
        } catch (const Exception& error) {
            EXPECT_TRUE(error.Message().contains(missing)) << error.what();
        }
    }
    EXPECT_TRUE(harness.dialogs.isEmpty()) << "a layout error is the creator's to handle, not the error box's";
}

TEST(Form, WindowedControlsStandAbovePicturesAndLabelsInLayoutOrder)
{
    Harness harness;
    SampleForm form;
    // children() lists widgets in stacking order, lowest first, so a smaller index means the
    // widget lies further down.
    const QObjectList order = form.children();
    const auto at = [&](QWidget* w) { return order.indexOf(w); };
    // The background picture comes first in the layout and stays at the bottom; the label, laid
    // out before the edit, ends below it; windowed controls keep their own order.
    EXPECT_LT(at(form.Image1), at(form.Label1));
    EXPECT_LT(at(form.Label1), at(form.Edit1));
    EXPECT_LT(at(form.Label2), at(form.Edit1));
    EXPECT_LT(at(form.Edit1), at(form.SpinEdit1));
    EXPECT_LT(at(form.Button1), at(form.BitBtn1));
    EXPECT_LT(at(form.BitBtn1), at(form.Memo1));
    EXPECT_LT(at(form.Memo1), at(form.WebBrowser1));
}

TEST(Form, ShowRunsOnShowBeforeTheWindowIsVisibleThenCentresIt)
{
    Harness harness;
    SampleForm form;
    bool visibleDuringShow = true;
    form.onShow = [&] { visibleDuringShow = form.isVisible(); };
    form.Show();
    EXPECT_FALSE(visibleDuringShow);
    EXPECT_TRUE(form.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Two pixels of slack allow for an odd leftover on each axis, which cannot be split evenly
    // when centring.
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);
    // A second Show on a window that is already visible must not run onShow again.
    form.Show();
    EXPECT_EQ(form.log.count("FormShow SampleForm"), 1) << "showing a visible window does not run OnShow again";
}

TEST(Form, HandlerThatRaisesShowsTheErrorBoxAndTheProgramGoesOn)
{
    Harness harness;
    // ShowException uses this title as the error box's caption.
    Application->SetTitle("Toolkit under test");
    SampleForm form;
    form.Show();
    form.onButtonClick = [] { throw Exception("The thing failed"); };
    // Only one answer is queued, so the second box below goes unanswered and is counted.
    harness.AnswerNextDialog("OK");
    Harness::Click(form.Button1);
    ASSERT_EQ(harness.dialogs.size(), 1);
    EXPECT_EQ(harness.dialogs[0].caption, "Toolkit under test");
    EXPECT_EQ(harness.dialogs[0].text, "The thing failed");
    EXPECT_EQ(harness.dialogs[0].icon, TMsgIcon::Error);
    EXPECT_EQ(harness.dialogs[0].buttons, QStringList{"OK"});

    // Other kinds of error go to the same box; the window still reacts afterwards.
    form.onButtonClick = [] { throw std::runtime_error("plain failure"); };
    // A std::runtime_error goes through HandleException, which turns its what() into the box text.
    Harness::Click(form.Button1);
    ASSERT_EQ(harness.dialogs.size(), 2);
    EXPECT_EQ(harness.dialogs[1].text, "plain failure");
    EXPECT_EQ(harness.unansweredDialogs, 1);
    form.onButtonClick = {};
    Harness::Click(form.Button1);
    // Three entries for three clicks show the click is logged whether onButtonClick throws or is
    // empty.
    EXPECT_EQ(form.log.count("ButtonClick Button1"), 3);
    EXPECT_EQ(harness.dialogs.size(), 2);
}

TEST(Form, ErrorInOnShowIsReportedAndTheWindowIsShownAllTheSame)
{
    Harness harness;
    // The same error is checked on both paths: Show, and ShowModal with its loop.
    for (bool modal : {false, true}) {
        SampleForm form;
        form.onShow = [] { throw EMCIDeviceError("Cannot open the sound file"); };
        harness.AnswerNextDialog("OK");
        bool visibleInModalRun = false;
        if (modal) {
            // The action runs inside the modal loop; closing the form there is what lets ShowModal
            // return.
            harness.OnNextModal([&](TForm* f) {
                visibleInModalRun = f->isVisible();
                f->Close();
            });
            form.ShowModal();
            EXPECT_TRUE(visibleInModalRun);
        } else {
            form.Show();
            EXPECT_TRUE(form.isVisible());
        }
        ASSERT_FALSE(harness.dialogs.isEmpty());
        EXPECT_EQ(harness.dialogs.last().text, "Cannot open the sound file");
    }
    // One box per pass, so neither path reported the error twice.
    EXPECT_EQ(harness.dialogs.size(), 2);
}

TEST(Form, ModelessCloseHidesWithoutDestroying)
{
    Harness harness;
    SampleForm owner;
    // QPointer turns null if the form is destroyed, which is how the test tells hiding apart from
    // destroying.
    QPointer<SampleForm> form = new SampleForm(&owner);
    form->Show();
    form->Close();
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isVisible());
    form->Show();
    // CloseBox stands for the title bar's close button, which must also only hide a modeless form.
    Harness::CloseBox(form);
    ASSERT_FALSE(form.isNull());
    EXPECT_FALSE(form->isVisible());
    form->Show();
    EXPECT_TRUE(form->isVisible()) << "a hidden window can be shown again";
}

// Nothing the player does reaches a window during a pause, the close box included.
TEST(Form, CloseBoxDuringAPauseIsDropped)
{
    Harness harness;
    SampleForm form;
    form.Show();
    // Sleep hands its length to the recorder, so this presses the close box while the pause is
    // running.
    SetPauseRecorder([&](unsigned) { Harness::CloseBox(&form); });
    Sleep(500);
    // Puts back a recorder that appends to harness.pauses, as the later checks expect.
    SetPauseRecorder([&](unsigned ms) { harness.pauses.append(ms); });
    EXPECT_TRUE(form.isVisible());
    Harness::CloseBox(&form);
    EXPECT_FALSE(form.isVisible()) << "after the pause the close box works again";
}

TEST(Form, OwnedFormsAreDestroyedWithTheirOwner)
{
    Harness harness;
    auto owner = std::make_unique<SampleForm>();
    QPointer<SampleForm> first = new SampleForm(owner.get());
    QPointer<SampleForm> second = new SampleForm(owner.get());
    first->Show();
    // Having an owner does not make the form a child widget drawn inside the owner.
    EXPECT_TRUE(first->isWindow()) << "an owned form is a window of its own";
    // Resetting the owner deletes it; both owned forms, the shown one and the never-shown one, go
    // with it.
    owner.reset();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST(Form, BindingALayoutLeavesTheFormsItOwnsAlone)
{
    Harness harness;
    SampleForm* owned = nullptr;
    // The callback runs inside owner's construction and creates a form owned by it that has its
    // own Label1; binding owner's layout must not hook that label.
    SampleForm owner(nullptr, {[&](SampleForm& f) { owned = new SampleForm(&f); }, {}});
    owned->Show();
    Harness::Click(owned->Label1);
    EXPECT_EQ(owned->log.count("LabelClick Label1"), 1);
    EXPECT_EQ(owner.log.count("LabelClick Label1"), 0);
}

TEST(Form, ModalRunEndsAfterTheHandlerThatClosedItReturns)
{
    Harness harness;
    SampleForm owner;
    owner.Show();
    auto form = std::make_unique<SampleForm>(&owner);
    QStringList steps;
    // The handler closes the form and then pauses, so the test can see whether the run ends before
    // the handler returns.
    form->onButtonClick = [&] {
        form->Close();
        steps << "closed";
        EXPECT_TRUE(form->isVisible()) << "the window stays until the handler is over";
        Sleep(5000);
        steps << "after pause";
    };
    harness.OnNextModal([&](TForm* f) {
        EXPECT_EQ(f, form.get());
        EXPECT_TRUE(f->InModalRun());
        // Click returns only after the whole handler, pause included, has finished.
        Harness::Click(form->Button1);
        steps << "click returned";
        // Input that comes after the close does not reach the window.
        Harness::Click(form->Button1);
    });
    const int result = form->ShowModal();
    steps << "modal run over";
    // The form was closed without a result being set, which gives mrCancel.
    EXPECT_EQ(result, mrCancel);
    // This order proves the modal run ended only after the click handler, and the action around
    // it, had returned.
    EXPECT_EQ(steps, (QStringList{"closed", "after pause", "click returned", "modal run over"}));
    // One entry: the second click came after the close and was not delivered.
    EXPECT_EQ(form->log.count("ButtonClick Button1"), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->InModalRun());
    EXPECT_EQ(harness.pauses, QVector<unsigned>{5000});
    // The pause inside the handler saw the window still on screen.
    EXPECT_EQ(harness.pauseWindowVisible, QVector<bool>{true});
    EXPECT_EQ(harness.unansweredModals, 0);
}

TEST(Form, CloseBoxEndsAModalRunAndCloseDuringOnShowSkipsTheLoop)
{
    Harness harness;
    SampleForm form;
    // The close box alone, with no handler, ends the loop with mrCancel.
    harness.OnNextModal([](TForm* f) { Harness::CloseBox(f); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());

    // A show event that ends the run: its pause stands on the visible window, then it closes
    // without a modal loop.
    form.onShow = [&] {
        // The pause runs while the window is shown, then Close ends the run before any loop
        // starts.
        Sleep(5000);
        form.Close();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(harness.pauseWindowVisible, QVector<bool>{true});
    EXPECT_EQ(harness.unansweredModals, 0) << "no loop ran, so there was nothing to answer";
}

TEST(Form, ModalRunWithNothingQueuedIsClosedAndCounted)
{
    Harness harness;
    SampleForm form;
    // Nothing is queued, so the harness closes the loop itself and counts it.
    form.ShowModal();
    EXPECT_EQ(harness.unansweredModals, 1);
    harness.OnNextModal([](TForm*) {});
    form.ShowModal();
    EXPECT_EQ(harness.unansweredModals, 2) << "an action that leaves the run open is counted too";
}

TEST(Form, ModalRunBlocksOtherWindowsWhileTimersTick)
{
    Harness harness;
    SampleForm other;
    other.Show();
    SampleForm modal;
    int ticksSeenInModalRun = 0;
    modal.onTimer = [&] { ++ticksSeenInModalRun; };
    harness.OnNextModal([&](TForm*) {
        // Both the click and the Return key go to the other window, which the modal run blocks.
        Harness::Click(other.Button1);
        Harness::Key(other.Edit1, Qt::Key_Return);
        // The clock is the test's: each tick is handled inside the modal loop, as it would be.
        modal.Timer1->Tick();
        modal.Timer1->Tick();
        // The modal window itself still takes clicks during its own run.
        Harness::Click(modal.Button1);
        modal.Close();
    });
    modal.ShowModal();
    EXPECT_EQ(other.log.count("ButtonClick Button1"), 0) << "a blocked window takes no click";
    EXPECT_EQ(ticksSeenInModalRun, 2);
    EXPECT_EQ(modal.log.count("ButtonClick Button1"), 1);
    Harness::Click(other.Button1);
    EXPECT_EQ(other.log.count("ButtonClick Button1"), 1) << "after the run the window takes input again";
}

// A modal window stays above its owner for the run with its own border icons, and a dialog opened
// from it stays above it in turn; after the run it is a window of its own again.
TEST(Form, ModalWindowStaysAboveItsOwnerAndItsDialogsAboveIt)
{
    Harness harness;
    SampleForm owner;
    owner.Show();
    SampleForm modal(&owner);
    QWindow *modalBelongsTo = nullptr, *errorBoxBelongsTo = nullptr;
    Qt::WindowFlags flagsInRun;
    harness.OnNextDialog([&](TMessageDialog& box) {
        errorBoxBelongsTo = box.windowHandle()->transientParent();
        box.PressButton(0);
    });
    harness.OnNextModal([&](TForm* form) {
        modalBelongsTo = form->windowHandle()->transientParent();
        flagsInRun = form->windowFlags();
        // The error box raised inside the run must belong to the modal window.
        Application->ShowException(Exception("in the run"));
    });
    modal.ShowModal();
    EXPECT_EQ(modalBelongsTo, owner.windowHandle());
    EXPECT_EQ(errorBoxBelongsTo, modal.windowHandle());
    // Masking off the window type compares only the hint bits, so the border icons during the run
    // match an ordinary SampleForm's.
    EXPECT_EQ(flagsInRun & ~Qt::WindowType_Mask, owner.windowFlags() & ~Qt::WindowType_Mask);
    // After the run the form is a plain top-level window again, with no transient parent.
    EXPECT_EQ(modal.windowType(), Qt::Window);
    EXPECT_EQ(modal.windowHandle()->transientParent(), nullptr);
}

TEST(Form, TimerTicksByTheClockUnlessManual)
{
    Harness harness;
    SampleForm form;
    // A 1 ms interval plus a handler that disables the timer gives exactly one tick from the real
    // clock.
    form.Timer1->SetInterval(1);
    form.onTimer = [&] { form.Timer1->SetTimerEnabled(false); };
    // Switches the timers to the real clock for this part only.
    SetTimersManualForTesting(false);
    // The clock: a real QTimer, so this waits in the event loop for at most a second.
    for (int i = 0; i < 100 && form.log.count("TimerTick Timer1") == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(form.log.count("TimerTick Timer1"), 1);

    // Back to manual, so ticks come only from Tick().
    SetTimersManualForTesting(true);
    form.Timer1->SetTimerEnabled(true);
    form.onTimer = {};
    // With a 1 ms interval, 30 ms would give many ticks if the clock were still driving the timer.
    QTest::qWait(30);
    EXPECT_EQ(form.log.count("TimerTick Timer1"), 1) << "manual timers do not tick by the clock";
    form.Timer1->Tick();
    EXPECT_EQ(form.log.count("TimerTick Timer1"), 2);
}

TEST(Form, ErrorInATickIsReportedAndTheTimerGoesOn)
{
    Harness harness;
    SampleForm form;
    form.onTimer = [] { throw Exception("tick failed"); };
    form.Timer1->Tick();
    form.Timer1->Tick();
    // Each failing tick raises its own box, and the error does not disable the timer.
    EXPECT_EQ(harness.dialogs.size(), 2);
    EXPECT_TRUE(form.Timer1->TimerEnabled());
}

TEST(Form, ClosingTheMainFormEndsRun)
{
    Harness harness;
    TForm* main = nullptr;
    SampleForm* typed = nullptr;
    // The first form created is adopted as the main form, since none existed yet.
    Application->CreateForm(typed);
    main = typed;
    ASSERT_EQ(Application->MainForm(), main);
    QPointer<SampleForm> owned = new SampleForm(typed);
    // The zero-delay timer runs these steps inside Run's loop, after Run has shown the main form.
    QTimer::singleShot(0, [&] {
        owned->Show();
        Harness::Click(typed->Button1);
        // The close box on the main form terminates the application, which ends Run's loop.
        Harness::CloseBox(typed);
    });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(typed->log.count("FormShow SampleForm"), 1) << "Run shows the main form through Show";
    EXPECT_EQ(typed->log.count("ButtonClick Button1"), 1);
    // Deleting the main form clears MainForm and takes the form it owns with it.
    delete main;
    EXPECT_EQ(Application->MainForm(), nullptr);
    EXPECT_TRUE(owned.isNull());
}

} // namespace
