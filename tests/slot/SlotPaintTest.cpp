/*
 * Checks what the slot's paint draws and what painting does to the game. The checks cover pixels
 * at fixed points for the tint, box outlines and reel symbols, the glyphs requested against those
 * of expectedFrame, how far the generator moved, the cash after painting and whether another
 * repaint was requested. Each test first drives the game to a state with seeds from seedForReels
 * or seedForLosses. It then builds a reference generator in the game's state at the start of the
 * paint, so expectedFrame can replay the same draws: 7 per spin, 14 per win frame and 8 per bust
 * frame.
 */
#include "SlotFixture.h"

#include <numeric>

namespace
{
    // Inside the left and the top stroke of each of the three 5-pixel box outlines.
    const juce::Point<int> boxStrokePoints[] = { { 32, 150 }, { 152, 150 }, { 272, 150 },
                                                 { 80, 102 }, { 200, 102 }, { 320, 102 } };

    // Where the skin is clear and nothing else of the first showing is drawn.
    const juce::Point<int> clearPoints[] = { { 200, 90 }, { 15, 150 }, { 385, 150 }, { 200, 300 } };

    // Where each reel's symbol image is placed in the frame; adding a pixel position inside the
    // symbol gives the matching frame pixel.
    const juce::Point<int> symbolOrigins[] = { { 42, 108 }, { 164, 108 }, { 282, 108 } };

    // Scans row by row, so it returns the topmost opaque pixel, leftmost within its row. On an
    // image with no opaque pixel it records a failure and returns (0, 0).
    juce::Point<int> firstOpaquePixel (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() == 255)
                    return { x, y };

        ADD_FAILURE() << "the image has no opaque pixel";
        return {};
    }

    juce::Colour pixel (const juce::Image& image, juce::Point<int> p)
    {
        return image.getPixelAt (p.x, p.y);
    }

    void expectBoxes (const juce::Image& image, juce::Colour colour)
    {
        for (const auto p : boxStrokePoints)
            EXPECT_EQ (pixel (image, p), colour) << "box stroke at " << p.toString();

        // Each outline lies inside its 100-pixel box, 5 pixels thick: the first and the fifth pixel
        // of each side are the stroke's, the pixels on either side of those are not.
        for (const int left : { 30, 150, 270 })
        {
            const auto middle = left + 50;
            // For left 30 the box spans x 30 to 129 and y 100 to 199. Stroke points lie at x 30,
            // 34, 125 and 129 and y 100, 104, 195 and 199; the beside points are one pixel outside
            // each of them.
            const juce::Point<int> stroke[] = { { left, 150 },      { left + 4, 150 }, { left + 95, 150 },
                                                { left + 99, 150 }, { middle, 100 },   { middle, 104 },
                                                { middle, 195 },    { middle, 199 } };
            const juce::Point<int> beside[] = { { left - 1, 150 },   { left + 5, 150 }, { left + 94, 150 },
                                                { left + 100, 150 }, { middle, 99 },    { middle, 105 },
                                                { middle, 194 },     { middle, 200 } };

            for (const auto p : stroke)
                EXPECT_EQ (pixel (image, p), colour) << "box stroke at " << p.toString();
            for (const auto p : beside)
                EXPECT_NE (pixel (image, p), colour) << "beside the box stroke at " << p.toString();
        }
    }
} // namespace

TEST_F (SlotPaint, TheFirstShowingIsTintedWithBlackBoxesAndTheCash)
{
    // A seed whose first spin loses, so that the click on SPIN below has one outcome.
    const auto seed = seedForLosses (1);
    // Seeded but not spun: painting the first showing must leave this seed untouched, which is
    // checked below.
    random().setSeed (seed);

    const auto frame = paintFrame();

    const juce::Colour tint (128, 255, 153);
    for (const auto p : clearPoints)
    {
        ASSERT_EQ (pixel (Access::skin (game), p).getAlpha(), 0) << p.toString();
        // Where the skin is fully clear, the frame shows the tint alone, so it must match it
        // exactly.
        EXPECT_EQ (pixel (frame.image, p), tint) << p.toString();
    }

    expectBoxes (frame.image, juce::Colours::black);

    const auto inSymbol = firstOpaquePixel (Access::symbols (game)[0]);
    for (const auto origin : symbolOrigins)
        EXPECT_EQ (pixel (frame.image, origin + inSymbol), tint) << "no symbol at " << origin.toString();

    juce::Random reference (seed);
    // Reels 1, 2, 3 never match as a win, and cash 50 is not below 5, so only the two balance
    // texts are expected.
    const auto expected = expectedFrame (reference, { 1, 2, 3 }, 50, 0);
    ASSERT_EQ (expected.texts.size(), 2u);
    EXPECT_FALSE (frame.glyphs.empty());
    EXPECT_EQ (frame.glyphs, glyphsOf (expected.texts));

    EXPECT_EQ (random().getSeed(), seed);
    EXPECT_TRUE (repaints->nothingPending());

    auto& x = Access::closeButton (game);
    EXPECT_FALSE (x.isVisible());
    EXPECT_EQ (x.getParentComponent(), nullptr);
    EXPECT_FALSE (x.onClick);

    auto& spin = Access::spinButton (game);
    ASSERT_TRUE (spin.onClick);
    spin.onClick();
    EXPECT_EQ (Access::cash (game), 45);
    // A losing spin costs 5 (50 to 45) and takes 7 draws: three reels, three background components
    // and one message index.
    EXPECT_EQ (random().getSeed(), advanced (seed, 7).getSeed());
}

TEST_F (SlotPaint, EveryFrameOfAWinFlashesShakesTheMessageAndAsksForTheNext)
{
    const auto seed = seedForReels ({ 0, 0, 0 });
    spinFrom (seed);
    ASSERT_EQ (Access::cash (game), 114);

    // Skips the 7 draws the spin took, so the reference starts where the game's generator is when
    // the first paint begins.
    auto reference = advanced (seed, 7);

    for (int paintCount = 1; paintCount <= 2; ++paintCount)
    {
        SCOPED_TRACE ("paint " + std::to_string (paintCount));
        const auto expected =
            expectedFrame (reference, Access::reels (game), 114, Access::messageIndex (game));

        const auto frame = paintFrame();

        expectBoxes (frame.image, expected.boxColour);
        EXPECT_NE (expected.boxColour, juce::Colours::black);

        const auto fish = Access::symbols (game)[0];
        const auto inFish = firstOpaquePixel (fish);
        for (const auto origin : symbolOrigins)
            EXPECT_EQ (pixel (frame.image, origin + inFish), pixel (fish, inFish)) << origin.toString();

        ASSERT_EQ (expected.texts.size(), 3u);
        EXPECT_EQ (frame.glyphs, glyphsOf (expected.texts));

        // Each win frame takes 14 draws, 6 for the two colours and 8 for the shaken message box,
        // so after paint n the generator is 7 + 14n draws past the seed.
        EXPECT_EQ (random().getSeed(), advanced (seed, 7 + 14 * paintCount).getSeed());
        // A win frame asks for one whole repaint, which keeps the animation going.
        EXPECT_EQ (repaints->wholeRepaints, 1);
        EXPECT_EQ (Access::cash (game), 114);
    }

    auto& x = Access::closeButton (game);
    EXPECT_TRUE (x.isVisible());
    EXPECT_EQ (x.getParentComponent(), &game);
    ASSERT_TRUE (x.onClick);

    // A count above 0 keeps the maker's page shut.
    game.closeCount = 1;
    x.onClick();
    EXPECT_TRUE (game.closeRequested);
    EXPECT_EQ (game.closeCount, 2);
}

TEST_F (SlotPaint, ABustShowsItsMessageAndRefillsOnlyAfterDrawing)
{
    Access::cash (game) = 5;
    const auto seed = seedForLosses (1);
    spinFrom (seed);
    ASSERT_EQ (Access::cash (game), 0);

    auto reference = advanced (seed, 7);
    const auto expected = expectedFrame (reference, Access::reels (game), 0, Access::messageIndex (game));

    const auto bust = paintFrame();

    ASSERT_EQ (expected.texts.size(), 4u);
    EXPECT_EQ (bust.glyphs, glyphsOf (expected.texts));
    expectBoxes (bust.image, juce::Colours::black);
    // 7 draws for the spin plus 8 for the bust message's shake; the balance texts draw nothing.
    EXPECT_EQ (random().getSeed(), advanced (seed, 7 + 8).getSeed());
    // Cash was 0 while the frame was drawn, and the paint then adds 100.
    EXPECT_EQ (Access::cash (game), 100);
    EXPECT_TRUE (repaints->nothingPending());
    EXPECT_FALSE (Access::closeButton (game).isVisible());

    const auto next = paintFrame();

    // The reference is reused as it stands, since the second paint takes no draws.
    const auto refilled = expectedFrame (reference, Access::reels (game), 100, Access::messageIndex (game));
    ASSERT_EQ (refilled.texts.size(), 2u);
    EXPECT_EQ (next.glyphs, glyphsOf (refilled.texts));
    EXPECT_EQ (random().getSeed(), advanced (seed, 7 + 8).getSeed());
    EXPECT_EQ (Access::cash (game), 100);
}

TEST_F (SlotPaint, LowCashIsShownAsItWasThenRefilled)
{
    struct Case
    {
        const char* name;
        int startCash;
        juce::int64 seed;
        int spins;
        int shownCash, paintDraws, cashAfter;
    };

    // The win comes last: it leaves X shown for the rest of the game.
    const Case cases[] = {
        { "cash 4", 4, 0, 0, 4, 8, 104 },
        { "cash 5", 5, 0, 0, 5, 0, 5 },
        { "two losing spins from 5 before a paint", 5, seedForLosses (2), 2, -5, 8, 95 },
        { "a win that leaves 4", -60, seedForReels ({ 2, 2, 2 }), 1, 4, 22, 104 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Access::cash (game) = c.startCash;
        // Cases without spins keep the generator where the earlier case left it; the seed is read
        // afterwards, so the reference still matches.
        if (c.spins > 0)
            random().setSeed (c.seed);
        for (int i = 0; i < c.spins; ++i)
            Access::spin (game);

        ASSERT_EQ (Access::cash (game), c.shownCash);
        const auto seed = random().getSeed();
        juce::Random reference (seed);
        const auto expected =
            expectedFrame (reference, Access::reels (game), c.shownCash, Access::messageIndex (game));

        const auto frame = paintFrame();

        EXPECT_EQ (frame.glyphs, glyphsOf (expected.texts));
        EXPECT_EQ (random().getSeed(), advanced (seed, c.paintDraws).getSeed());
        EXPECT_EQ (Access::cash (game), c.cashAfter);
        // Reels left from earlier cases still count: only a winning set of reels should request
        // the next frame.
        EXPECT_EQ (repaints->wholeRepaints, isWin (Access::reels (game)) ? 1 : 0);
    }
}

TEST_F (SlotPaint, ALosingSpinAfterAWinStopsTheAnimationButKeepsX)
{
    spinFrom (seedForReels ({ 1, 1, 1 }));
    paintFrame();
    spinFrom (seedForReels ({ 2, 1, 2 }));
    // 50, minus 5 for a win, plus 69 makes 114, then minus 5 for the losing spin makes 109.
    ASSERT_EQ (Access::cash (game), 109);
    const auto seed = random().getSeed();

    const auto frame = paintFrame();

    auto& x = Access::closeButton (game);
    EXPECT_TRUE (x.isVisible());
    EXPECT_EQ (x.getParentComponent(), &game);
    EXPECT_TRUE (x.onClick);

    expectBoxes (frame.image, juce::Colours::black);
    juce::Random reference (seed);
    const auto expected = expectedFrame (reference, Access::reels (game), 109, Access::messageIndex (game));
    ASSERT_EQ (expected.texts.size(), 2u);
    EXPECT_EQ (frame.glyphs, glyphsOf (expected.texts));
    // The losing spin's reels end the win animation, so this paint takes no draws and asks for no
    // repaint.
    EXPECT_EQ (random().getSeed(), seed);
    EXPECT_TRUE (repaints->nothingPending());
}

TEST_F (SlotPaint, BothBalancesLieInsideTheWindow)
{
    // Ten characters at height 14 from x 329 ("Cash $1004", "Cash $-100") must end before x 400.
    for (const int cash : { 50, 114, 1004, -5, -100 })
    {
        SCOPED_TRACE (cash);
        Access::cash (game) = cash;
        const auto frame = paintFrame();

        // The length after spaces are removed gives the number of glyphs with ink per balance,
        // e.g. 10 for "Cash $1004".
        const auto characters =
            juce::String ("Cash $" + std::to_string (cash)).removeCharacters (" ").length();
        std::vector<juce::Rectangle<float>> inkBoxes;

        for (const auto& glyph : frame.glyphs)
        {
            // Only the balances are drawn at height 14 on these frames, so this keeps their glyphs
            // and drops all the others.
            if (glyph.height != 14.0f)
                continue;

            juce::Path outline;
            game.ledTypeface->getOutlineForGlyph (glyph.glyph, outline);
            // Glyph outlines are in units of the font height, so scaling by 14 and moving to the
            // glyph's position gives its ink box in frame pixels.
            const auto ink = outline.getBoundsTransformed (
                juce::AffineTransform::scale (glyph.height).translated (glyph.x, glyph.y));

            // Glyphs with no ink are left out, so that the index arithmetic below counts only
            // drawn characters.
            if (! ink.isEmpty())
                inkBoxes.push_back (ink);
        }

        ASSERT_EQ ((int) inkBoxes.size(), 2 * characters) << "two balances, every character drawn";

        // Seeds the union with the first box; the ASSERT above guarantees there is at least one.
        const auto ink = std::accumulate (inkBoxes.begin(), inkBoxes.end(), inkBoxes.front(),
                                          [] (auto a, auto b) { return a.getUnion (b); });
        EXPECT_GE (ink.getX(), 11.0f);
        EXPECT_LE (ink.getRight(), 400.0f);
        EXPECT_LE (ink.getBottom(), 400.0f);

        // The right-hand balance starts at 329 and holds its last character.
        EXPECT_GE (inkBoxes[(size_t) characters].getX(), 329.0f);
        EXPECT_LE (inkBoxes.back().getRight(), 400.0f);
    }
}
