/*
 * Tests the slot game component: its start state, its two buttons, the colours it gives the
 * default look-and-feel, its decoded images and typeface, and what one spin does. A spin draws
 * seven values from the game's random generator, sets the reels and their symbol images, takes 5
 * from the cash, adds 69 when all three reels match, and asks for one repaint of the whole game.
 * The fixture supplies the game, the Access door into its private state, and the helpers that seed
 * and run spins.
 */
#include "SlotFixture.h"

TEST_F (Slot, ANewGameIsHiddenWithItsStartValues)
{
    EXPECT_EQ (game.getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
    EXPECT_FALSE (game.isVisible());
    EXPECT_EQ (game.getParentComponent(), nullptr);
    EXPECT_FALSE (game.isOpaque());

    EXPECT_FALSE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 0);
    EXPECT_EQ (Access::cash (game), 50);
    EXPECT_EQ (Access::reels (game), (Reels { 1, 2, 3 }));
    EXPECT_EQ (Access::messageIndex (game), 0);
    EXPECT_EQ (Access::background (game), (std::array<float, 3> { 0.2f, 0.7f, 0.3f }));
    // No reel shows a symbol before the first spin.
    for (const auto& image : Access::reelImages (game))
        EXPECT_TRUE (image.isNull());
}

TEST_F (Slot, ANewGameShowsSpinAndHidesXWithoutHandlers)
{
    struct Case
    {
        juce::TextButton& button;
        const char* text;
        juce::Rectangle<int> bounds;
        bool visibleChild;
    };

    // The X button has bounds but is not a child of the game, so it must not be visible.
    const Case cases[] = {
        { Access::spinButton (game), "SPIN", { 50, 250, 300, 70 }, true },
        { Access::closeButton (game), "X", { 365, 10, 25, 25 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (c.button.getButtonText(), c.text);
        EXPECT_EQ (c.button.getBounds(), c.bounds);
        EXPECT_EQ (c.button.isVisible(), c.visibleChild);
        EXPECT_EQ (c.button.getParentComponent() == &game, c.visibleChild);
        EXPECT_FALSE (c.button.onClick);
        EXPECT_EQ (&c.button.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    }
}

TEST_F (Slot, TheDefaultLookAndFeelTakesTheGamesColours)
{
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_EQ (lookAndFeel.findColour (juce::Slider::trackColourId), juce::Colour (0xff000000));
    EXPECT_EQ (lookAndFeel.findColour (juce::TextButton::buttonColourId), juce::Colour (31, 31, 31));
}

TEST_F (Slot, TheSkinSymbolsAndTypefaceAreDecoded)
{
    EXPECT_EQ (Access::skin (game).getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
    for (const auto& symbol : Access::symbols (game))
        EXPECT_EQ (symbol.getBounds(), juce::Rectangle<int> (0, 0, 75, 75));

    ASSERT_NE (game.ledTypeface, nullptr);
    // A name different from the default font's typeface shows that the game's own LED typeface was
    // loaded, not a fallback.
    EXPECT_NE (game.ledTypeface->getName(), juce::Font().getTypefaceName());
}

TEST_F (Slot, OneSpinTakesSevenValuesInOrder)
{
    // One seed needs more than 32 bits, so a truncated seed would give different draws.
    for (const juce::int64 seed : { 1LL, 42LL, 123456789LL, 987654321012LL })
    {
        SCOPED_TRACE (seed);
        juce::Random reference (seed);
        // The expected values come from a reference generator with the same seed, so the game must
        // draw in the same order as drawSpin.
        const auto expected = drawSpin (reference);
        const auto cashBefore = Access::cash (game);

        spinFrom (seed);

        EXPECT_EQ (Access::reels (game), expected.reels);
        EXPECT_EQ (Access::background (game), expected.background);
        EXPECT_EQ (Access::messageIndex (game), expected.messageIndex);
        // The generator must advance exactly seven steps per spin, so an extra or a missing draw
        // fails here even when the outcome matches.
        EXPECT_EQ (random().getSeed(), advanced (seed, 7).getSeed());
        EXPECT_EQ (Access::cash (game), cashBefore - 5 + (isWin (expected.reels) ? 69 : 0));
    }
}

TEST_F (Slot, SpinPutsTheSymbolsOnTheReelsAndPaysThreeEqual)
{
    struct Case
    {
        Reels reels;
        int cashBefore, cashAfter;
    };

    // From 50, reels {0,0,0} give 50 − 5 + 69 = 114; from 5, {0,2,2} lose and leave 0; from −60,
    // {2,2,2} give 4, so a win also counts from negative cash.
    const Case cases[] = {
        { { 0, 0, 0 }, 50, 114 }, { { 2, 1, 2 }, 50, 45 }, { { 1, 1, 1 }, 5, 69 },
        { { 0, 2, 2 }, 5, 0 },    { { 2, 2, 2 }, -60, 4 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::PrintToString (c.reels) + " from " + std::to_string (c.cashBefore));
        Access::cash (game) = c.cashBefore;

        spinFrom (seedForReels (c.reels));

        // Asserted so that a wrong seed stops the case before cash and images are compared against
        // the wrong reels.
        ASSERT_EQ (Access::reels (game), c.reels);
        EXPECT_EQ (Access::cash (game), c.cashAfter);

        const auto symbols = Access::symbols (game);
        const auto onReels = Access::reelImages (game);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ (onReels[i], symbols[(size_t) c.reels[i]]) << "reel " << i + 1;
    }
}

TEST_F (Slot, SpinNeverRefusesForLackOfMoney)
{
    Access::cash (game) = 5;
    // From 5, two losing spins end at 5 − 5 − 5 = −5, so the second spin runs with no cash left.
    const auto seed = seedForLosses (2);
    spinFrom (seed);
    Access::spin (game);
    EXPECT_EQ (Access::cash (game), -5);
}

TEST_F (Slot, SpinAsksToRepaintTheWholeGame)
{
    // The game takes ownership of the recorder, and it must be visible because hidden components
    // drop repaints.
    auto* repaints = new RepaintRecorder;
    game.setVisible (true);
    game.setCachedComponentImage (repaints);
    // Drops requests caused by showing the game and installing the recorder, so only the spin's
    // requests are counted.
    repaints->clear();

    Access::spin (game);

    EXPECT_EQ (repaints->wholeRepaints, 1);
}
