#include "support/EditorFixture.h"
#include "support/SlotTestAccess.h"
#include "support/StubOpener.h"

#include <set>

// The hand-over between the editor and its slot machine, driven without waiting minutes: the
// timer's callback is called directly and the editor is painted into an image.
struct CasinoHandOverTest : EditorFixture
{
    // Every X click of an editor's first close opens the page: never a real browser here.
    StubOpener opener;

    tobrin::slot& game() { return Access::slotMachine (*editor); }

    void expectControlsVisible (bool visible)
    {
        for (auto* control : Access::controls (*editor))
            EXPECT_EQ (control->isVisible(), visible);
    }

    void expectGameShowing()
    {
        expectControlsVisible (false);
        EXPECT_TRUE (game().isVisible());
        EXPECT_EQ (game().getParentComponent(), editor.get());
        EXPECT_EQ (editor->getIndexOfChildComponent (&game()), editor->getNumChildComponents() - 1);
        EXPECT_EQ (game().getBounds(), editor->getLocalBounds());
    }

    void expectHandedBack()
    {
        expectControlsVisible (true);
        EXPECT_FALSE (game().isVisible());
        EXPECT_EQ (game().getParentComponent(), editor.get());
    }

    void expectTimerRunning() { EXPECT_TRUE (Access::timerRunning (*editor)); }

    // What X does once the game has shown a win: the page opens only while the count is 0.
    void requestCloseAsXDoes()
    {
        game().closeRequested = true;
        ++game().closeCount;
    }

    juce::TextButton& xButton() { return tobrin::SlotTestAccess::closeButton (game()); }
    juce::TextButton& spinButton() { return tobrin::SlotTestAccess::spinButton (game()); }

    // Plays until X shows, as a player would: the game's paint (under the editor's) installs the
    // SPIN handler, a spin from a seed whose three reels agree wins, and painting the win reveals X.
    void winOnce()
    {
        paint();
        tobrin::SlotTestAccess::random (game()).setSeed (winningSeed());
        spinButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([this] { return tobrin::SlotTestAccess::cash (game()) == 50 - 5 + 69; }));
        paint();
        ASSERT_TRUE (xButton().isVisible());
    }

    void clickX()
    {
        const auto countBefore = game().closeCount;
        xButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return game().closeCount > countBefore; }));
    }

    static juce::int64 winningSeed()
    {
        for (juce::int64 seed = 1;; ++seed)
        {
            juce::Random r (seed);
            const int first = r.nextInt (3);
            if (r.nextInt (3) == first && r.nextInt (3) == first)
                return seed;
        }
    }
};

TEST_F (CasinoHandOverTest, ANewEditorShowsItsControlsWithAThreeMinuteTimer)
{
    EXPECT_EQ (Access::timerPeriod (*editor), 180000);
    expectTimerRunning();
    expectControlsVisible (true);
    EXPECT_EQ (game().getParentComponent(), nullptr);
    EXPECT_FALSE (game().closeRequested);
    EXPECT_EQ (game().closeCount, 0);
}

TEST_F (CasinoHandOverTest, TheTimerEventHandsTheWindowToTheGame)
{
    game().closeRequested = true; // cleared by the take-over, whatever it was

    Access::fireTimer (*editor);

    expectGameShowing();
    EXPECT_FALSE (game().closeRequested);
    EXPECT_EQ (editor->getNumChildComponents(), 7);
    EXPECT_EQ (Access::timerPeriod (*editor), 180000); // left alone
    expectTimerRunning();
}

TEST_F (CasinoHandOverTest, FurtherTimerEventsInTheGameChangeNothing)
{
    Access::fireTimer (*editor);
    Access::fireTimer (*editor);
    Access::fireTimer (*editor);

    expectGameShowing();
    EXPECT_EQ (editor->getNumChildComponents(), 7);
    EXPECT_EQ (game().closeCount, 0);
}

TEST_F (CasinoHandOverTest, APaintWithoutACloseRequestLeavesTheGame)
{
    Access::fireTimer (*editor);
    paint();

    expectGameShowing();
    EXPECT_EQ (Access::timerPeriod (*editor), 180000);
    EXPECT_EQ (game().closeCount, 0);
}

TEST_F (CasinoHandOverTest, TheNextPaintAfterACloseRequestHandsTheWindowBack)
{
    Access::fireTimer (*editor);
    requestCloseAsXDoes();

    paint();

    expectHandedBack();
    EXPECT_TRUE (game().closeRequested); // only the timer clears it
    EXPECT_EQ (game().closeCount, 2);
    EXPECT_GE (Access::timerPeriod (*editor), 1);
    EXPECT_LT (Access::timerPeriod (*editor), 600000);
    expectTimerRunning();
}

TEST_F (CasinoHandOverTest, EveryPaintUntilTheNextTimerEventRestartsTheCountdown)
{
    Access::fireTimer (*editor);
    requestCloseAsXDoes();

    std::set<int> periods;

    for (int n = 1; n <= 20; ++n)
    {
        paint();
        EXPECT_EQ (game().closeCount, 1 + n);
        EXPECT_LT (Access::timerPeriod (*editor), 600000);
        periods.insert (Access::timerPeriod (*editor));
        expectHandedBack();
        expectTimerRunning();
    }

    // A new draw each time: twenty equal draws out of 600000 would not happen.
    EXPECT_GT (periods.size(), 1u);
}

TEST_F (CasinoHandOverTest, TheTimerEventAfterAHandBackBringsTheGameBack)
{
    Access::fireTimer (*editor);
    requestCloseAsXDoes();
    paint();
    const auto period = Access::timerPeriod (*editor);

    Access::fireTimer (*editor);

    expectGameShowing();
    EXPECT_FALSE (game().closeRequested);
    EXPECT_EQ (Access::timerPeriod (*editor), period);
    EXPECT_EQ (editor->getNumChildComponents(), 7);

    // And with the flag clear, paints no longer hand back or count.
    paint();
    expectGameShowing();
    EXPECT_EQ (game().closeCount, 2);
}

TEST_F (CasinoHandOverTest, ATimerEventBetweenTheRequestAndThePaintLosesTheRequest)
{
    Access::fireTimer (*editor);
    requestCloseAsXDoes();

    Access::fireTimer (*editor);
    paint();

    expectGameShowing();
    EXPECT_FALSE (game().closeRequested);
    EXPECT_EQ (game().closeCount, 1);
    EXPECT_EQ (Access::timerPeriod (*editor), 180000);
}

TEST_F (CasinoHandOverTest, AutomationUnderTheGameMovesTheHiddenKnobs)
{
    Access::fireTimer (*editor);
    set (ParameterIds::fm, 9.5f);

    EXPECT_DOUBLE_EQ (Access::fmSlider (*editor).getValue(), double (9.5f));
    expectGameShowing();
}

TEST_F (CasinoHandOverTest, ANewEditorStartsOver)
{
    Access::fireTimer (*editor);
    requestCloseAsXDoes();
    paint();

    closeEditor();
    editor = openEditor();

    EXPECT_EQ (Access::timerPeriod (*editor), 180000);
    EXPECT_EQ (game().closeCount, 0);
    EXPECT_FALSE (game().closeRequested);
    EXPECT_EQ (game().getParentComponent(), nullptr);
    expectControlsVisible (true);
}

TEST_F (CasinoHandOverTest, ClosingTheWindowWithTheGameShowingIsClean)
{
    Access::fireTimer (*editor);
    paint();
    ASSERT_EQ (processor.getActiveEditor(), editor.get());

    closeEditor();

    EXPECT_EQ (processor.getActiveEditor(), nullptr);
}

TEST_F (CasinoHandOverTest, XOnTheGameRequestsTheCloseAndOpensThePageOnce)
{
    Access::fireTimer (*editor);
    winOnce();

    clickX();

    EXPECT_TRUE (game().closeRequested);
    EXPECT_EQ (game().closeCount, 1);
    expectGameShowing(); // X hides nothing itself
    EXPECT_EQ (opener.waitFor (QEL_VENDOR_URL), juce::StringArray (QEL_VENDOR_URL));

    // The editor's next paint hands the window back.
    paint();
    expectHandedBack();
    EXPECT_EQ (game().closeCount, 2);
    EXPECT_LT (Access::timerPeriod (*editor), 600000);
    expectTimerRunning();

    // The game comes back with X already there; a second X opens nothing.
    Access::fireTimer (*editor);
    expectGameShowing();
    EXPECT_TRUE (xButton().isVisible());
    clickX();
    EXPECT_TRUE (game().closeRequested);
    EXPECT_EQ (game().closeCount, 3);
    EXPECT_EQ (opener.openedAfterMarker(), juce::StringArray (QEL_VENDOR_URL, StubOpener::marker));

    paint();
    expectHandedBack();
    EXPECT_EQ (game().closeCount, 4);
}

TEST_F (CasinoHandOverTest, XIsHiddenUntilTheFirstWin)
{
    Access::fireTimer (*editor);
    paint();

    EXPECT_FALSE (xButton().isVisible());
    EXPECT_TRUE (spinButton().isVisible());
}

TEST_F (CasinoHandOverTest, TheGameKeepsItsStateAcrossHandOvers)
{
    Access::fireTimer (*editor);
    winOnce();
    const auto cash = tobrin::SlotTestAccess::cash (game());
    clickX();
    paint();

    Access::fireTimer (*editor);

    EXPECT_EQ (tobrin::SlotTestAccess::cash (game()), cash);
    EXPECT_TRUE (xButton().isVisible());
}

TEST_F (CasinoHandOverTest, ANewEditorOpensThePageAgainAtItsFirstX)
{
    Access::fireTimer (*editor);
    winOnce();
    clickX();
    ASSERT_EQ (opener.waitFor (QEL_VENDOR_URL), juce::StringArray (QEL_VENDOR_URL));

    closeEditor();
    editor = openEditor();
    Access::fireTimer (*editor);
    winOnce();
    clickX();

    EXPECT_EQ (game().closeCount, 1);
    EXPECT_EQ (opener.waitFor (QEL_VENDOR_URL, 2), juce::StringArray (QEL_VENDOR_URL, QEL_VENDOR_URL));
}

TEST_F (CasinoHandOverTest, NothingOfTheGameIsOpaque)
{
    Access::fireTimer (*editor);
    winOnce();

    EXPECT_FALSE (game().isOpaque());
    EXPECT_FALSE (spinButton().isOpaque());
    EXPECT_FALSE (xButton().isOpaque());
}

TEST_F (CasinoHandOverTest, OnScreenTheXClickAloneBringsTheControlsBack)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    editor->addToDesktop (0);
    editor->setVisible (true);
    Access::fireTimer (*editor);
    winOnce();

    // No paint by the test: X's own repaint, passed through the game to the editor, does it.
    clickX();
    EXPECT_TRUE (pumpUntil ([this] { return Access::fmSlider (*editor).isVisible(); }));
    expectHandedBack();
    EXPECT_GE (game().closeCount, 2);

    editor->removeFromDesktop();
}
