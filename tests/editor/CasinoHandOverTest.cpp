#include "support/EditorFixture.h"
#include "support/SlotTestAccess.h"
#include "support/StubOpener.h"

#include <array>
#include <set>
#include <vector>

// The hand-over between the editor and its slot machine, driven without waiting minutes: the
// timer's callback is called directly and the editor is painted into an image.
struct CasinoHandOverTest : EditorFixture
{
    // Every X click of an editor's first close opens the page: never a real browser here.
    StubOpener opener;

    tobrin::slot& game() { return Access::slotMachine (*editor); }

    // The knobs and toggles, in the order in which the hand-over hides them and shows them again.
    std::array<juce::Component*, 6> controls()
    {
        return { &Access::inputSlider (*editor), &Access::outputSlider (*editor),
                 &Access::driveSlider (*editor), &Access::fmSlider (*editor),
                 &Access::algoButton (*editor),  &Access::bypassButton (*editor) };
    }

    void expectControlsVisible (bool visible)
    {
        for (auto* control : controls())
            EXPECT_EQ (control->isVisible(), visible);
    }

    // Notes every change of visibility among the controls and the game, in the order they happen.
    struct VisibilityLog : juce::ComponentListener
    {
        VisibilityLog (std::vector<juce::Component*> watchedComponents)
            : watched (std::move (watchedComponents))
        {
            for (auto* c : watched)
                c->addComponentListener (this);
        }

        ~VisibilityLog() override
        {
            for (auto* c : watched)
                c->removeComponentListener (this);
        }

        void componentVisibilityChanged (juce::Component& c) override
        {
            changes.push_back ({ &c, c.isVisible() });
        }

        std::vector<juce::Component*> watched;
        std::vector<std::pair<juce::Component*, bool>> changes;
    };

    std::unique_ptr<VisibilityLog> logVisibility()
    {
        const auto controlList = controls();
        std::vector<juce::Component*> watched (controlList.begin(), controlList.end());
        watched.push_back (&game());
        return std::make_unique<VisibilityLog> (std::move (watched));
    }

    // Each control in turn, then the game; or the game first, then each control in turn.
    std::vector<std::pair<juce::Component*, bool>> expectedChanges (bool controlsVisible)
    {
        std::vector<std::pair<juce::Component*, bool>> changes;
        for (auto* control : controls())
            changes.push_back ({ control, controlsVisible });

        const std::pair<juce::Component*, bool> gameChange { &game(), ! controlsVisible };
        changes.insert (controlsVisible ? changes.begin() : changes.end(), gameChange);
        return changes;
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
    const auto log = logVisibility();

    Access::fireTimer (*editor);

    EXPECT_EQ (log->changes, expectedChanges (false));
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
    const auto log = logVisibility();

    paint();

    EXPECT_EQ (log->changes, expectedChanges (true));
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

    for (int n = 1; n <= 200; ++n)
    {
        paint();
        EXPECT_EQ (game().closeCount, 1 + n);
        EXPECT_GE (Access::timerPeriod (*editor), 1);
        EXPECT_LT (Access::timerPeriod (*editor), 600000);
        periods.insert (Access::timerPeriod (*editor));
        expectHandedBack();
        expectTimerRunning();
    }

    // A new draw each time: so many equal draws out of 600000 would not happen.
    EXPECT_GT (periods.size(), 1u);

    // Drawn below 600000 ms, evenly: two hundred draws reach both the lowest and the highest tenth
    // of that range (each is missed with odds of 0.9^200, below one in a billion).
    EXPECT_LT (*periods.begin(), 60000);
    EXPECT_GE (*periods.rbegin(), 540000);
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
