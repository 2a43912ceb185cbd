/*
 * Pins down PraiseBurst::drawMessage and its message table. drawMessage takes a juce::Random and
 * the editor size, and it uses exactly nine draws per message in a fixed order. Replaying the same
 * seed in a second generator therefore predicts every field. A long run with one seed checks the
 * ranges those draws allow. A last test fixes the table's contents and order, which the drawn
 * index selects from.
 */
#include "editor/PraiseBurst.h"

#include <gtest/gtest.h>

TEST (PraiseBurst, OneMessageTakesNineDrawsInOrder)
{
    for (const juce::int64 seed : { 1ll, 42ll, 123456789ll })
    {
        juce::Random random (seed);
        // The width and height passed in are the ranges for the x and y draws.
        const auto message = PraiseBurst::drawMessage (random, 400, 400);

        // The same draws made by hand in the order x, y, width, height, font height, blue, green, red, index.
        juce::Random reference (seed);
        const int x = reference.nextInt (400);
        const int y = reference.nextInt (400);
        const int width = reference.nextInt (100);
        const int height = reference.nextInt (100);
        const int fontHeight = reference.nextInt (35);
        const float blue = reference.nextFloat();
        const float green = reference.nextFloat();
        const float red = reference.nextFloat();
        const int index = reference.nextInt (18);

        // The box x is shifted 20 to the left, and the width is the drawn value times 100. For
        // example, a width draw of 37 gives a box 3700 wide.
        EXPECT_EQ (message.box, juce::Rectangle<int> (x - 20, y, width * 100, height)) << seed;
        EXPECT_EQ (message.fontHeight, fontHeight) << seed;
        // The colour draws arrive in blue, green, red order but are applied as red, green, blue,
        // with alpha always 1.
        EXPECT_EQ (message.colour, juce::Colour::fromFloatRGBA (red, green, blue, 1.0f)) << seed;
        EXPECT_EQ (message.index, index) << seed;

        // And no more than nine: both generators are at the same place now.
        EXPECT_EQ (random.nextInt64(), reference.nextInt64()) << seed;
    }
}

TEST (PraiseBurst, DrawsStayInTheirRanges)
{
    juce::Random random (7);

    for (int n = 0; n < 2000; ++n)
    {
        const auto m = PraiseBurst::drawMessage (random, 400, 300);
        // These bounds follow from the draws. x is 0 to 399 minus 20, so -20 to 379. y is 0 to
        // 299, the width is at most 99 × 100, the font height is 0 to 34, and the index is 0 to
        // 17.
        EXPECT_GE (m.box.getX(), -20);
        EXPECT_LT (m.box.getX(), 380);
        EXPECT_GE (m.box.getY(), 0);
        EXPECT_LT (m.box.getY(), 300);
        EXPECT_EQ (m.box.getWidth() % 100, 0);
        EXPECT_LE (m.box.getWidth(), 9900);
        EXPECT_LT (m.box.getHeight(), 100);
        EXPECT_GE (m.fontHeight, 0);
        EXPECT_LE (m.fontHeight, 34);
        EXPECT_TRUE (m.colour.isOpaque());
        EXPECT_GE (m.index, 0);
        EXPECT_LT (m.index, 18);
    }
}

TEST (PraiseBurst, TheEighteenMessagesInOrder)
{
    const char* expected[] = { "NICE!!",       "WOW!!",          "INCREDIBLE!", "OUTSTANDING!", "PROFOUND!",
                               "BRAVO!",       "SUPER",          "SICK!",       "FUCK YA!",     "YESSS!",
                               "WOOOOOO!",     "FUCK BITCHES!!", "MINT!!",      "AMAZING!",     "WONDERFUL!",
                               "SPECTACULAR!", "FANTASTIC!",     "REMARKABLE!" };

    ASSERT_EQ (PraiseBurst::praiseMessages.size(), std::size (expected));

    // Each entry is compared by index, so a reordering is reported at the first place that moved.
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_STREQ (PraiseBurst::praiseMessages[i], expected[i]) << i;
}
