#pragma once

#include "support/PaintRecording.h"
#include "support/SlotTestAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using Access = tobrin::SlotTestAccess;
using Reels = std::array<int, 3>;

inline const char* const winMessages[] = { "WINNER!", "DEGENERATE!", "KEEP GOING!",
                                           "SKILL!",  "GANGNANT!",   "JACKPOT!" };
inline const char* const bustMessages[] = { "SELL WIFE!", "SELL KIDS!", "EAT MUD!",
                                            "SELL HOME!", "SELL CAR!",  "SELL PLUGINS!" };

inline bool isWin (const Reels& reels)
{
    return reels[0] == reels[1] && reels[0] == reels[2];
}

// What one spin takes from the generator, in the order in which it takes it.
struct SpinDraws
{
    Reels reels;
    std::array<float, 3> background;
    int messageIndex;
};

inline SpinDraws drawSpin (juce::Random& random)
{
    SpinDraws draws;
    for (auto& reel : draws.reels)
        reel = random.nextInt (3);
    for (auto& component : draws.background)
        component = random.nextFloat();
    draws.messageIndex = random.nextInt (6);
    return draws;
}

// The first seed from which a generator satisfies the predicate.
inline juce::int64 seedWhere (const std::function<bool (juce::Random&)>& predicate)
{
    for (juce::int64 seed = 1; seed < 100000; ++seed)
    {
        juce::Random random (seed);
        if (predicate (random))
            return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}

inline juce::int64 seedForReels (Reels reels)
{
    return seedWhere ([reels] (juce::Random& r) { return drawSpin (r).reels == reels; });
}

inline juce::int64 seedForLosses (int spins)
{
    return seedWhere ([spins] (juce::Random& r) {
        for (int i = 0; i < spins; ++i)
            if (isWin (drawSpin (r).reels))
                return false;
        return true;
    });
}

inline juce::Random advanced (juce::int64 seed, int steps)
{
    juce::Random random (seed);
    for (int i = 0; i < steps; ++i)
        random.nextInt();
    return random;
}

struct TextItem
{
    juce::String text;
    juce::Rectangle<int> area;
    float height;
    juce::Justification justification;
    juce::Colour colour;
};

struct ExpectedFrame
{
    juce::Colour boxColour = juce::Colours::black;
    std::vector<TextItem> texts;
};

// Three draws; the third gives red and the first blue, each plus its offset, clamped to 0..1.
inline juce::Colour drawnColour (juce::Random& r, double red, double green, double blue)
{
    const auto first = r.nextFloat();
    const auto second = r.nextFloat();
    const auto third = r.nextFloat();
    return juce::Colour::fromFloatRGBA ((float) (third + red), (float) (second + green),
                                        (float) (first + blue), 1.0f);
}

// Height, width, y and x in that order, each (centre + 5b) - 5a in float with a drawn first,
// truncated toward zero; centred on (0, 325, 400, 50) in a 400-wide game.
inline juce::Rectangle<int> shakenMessageBox (juce::Random& r)
{
    const auto shaken = [&r] (float centre) {
        const auto a = r.nextFloat();
        const auto b = r.nextFloat();
        return (int) ((centre + 5.0f * b) - 5.0f * a);
    };
    const auto height = shaken (50.0f);
    const auto width = shaken (400.0f);
    const auto y = shaken (325.0f);
    const auto x = shaken (0.0f);
    return { x, y, width, height };
}

// What a 400 x 400 paint should show, given the game's state before it and a generator in the state
// that the game's is in when the paint starts.
inline ExpectedFrame expectedFrame (juce::Random& r, const Reels& reels, int cash, int messageIndex)
{
    ExpectedFrame frame;
    auto colour = juce::Colours::black;

    if (isWin (reels))
    {
        frame.boxColour = drawnColour (r, 0.2, 0.4, 0.3);
        colour = drawnColour (r, -0.2, -0.4, -0.3);
        frame.texts.push_back (
            { winMessages[messageIndex], shakenMessageBox (r), 35.0f, juce::Justification::centred, colour });
    }

    if (cash < 5)
    {
        frame.texts.push_back ({ bustMessages[messageIndex], shakenMessageBox (r), 35.0f,
                                 juce::Justification::centred, colour });
        frame.texts.push_back (
            { "+$100", { 100, 370, 200, 25 }, 15.0f, juce::Justification::centred, colour });
    }

    const auto cashText = "Cash $" + juce::String (cash);
    frame.texts.push_back ({ cashText, { 11, 202, 150, 50 }, 14.0f, juce::Justification::left, colour });
    frame.texts.push_back ({ cashText, { 329, 202, 150, 50 }, 14.0f, juce::Justification::left, colour });
    return frame;
}

// The glyphs that drawing these texts in the given typeface, with the ellipsis on, asks for.
inline std::vector<GlyphRecord> glyphsOf (const juce::Typeface::Ptr& typeface,
                                          const std::vector<TextItem>& texts)
{
    juce::Image scratch (juce::Image::ARGB, 400, 400, true);
    RecordingContext context (scratch);
    juce::Graphics g (context);

    for (const auto& item : texts)
    {
        g.setColour (item.colour);
        g.setFont (juce::Font (typeface));
        g.setFont (item.height);
        g.drawText (item.text, item.area, item.justification, true);
    }

    return context.glyphs;
}

class Slot : public ::testing::Test
{
protected:
    juce::Random& random() { return Access::random (game); }

    void spinFrom (juce::int64 seed)
    {
        random().setSeed (seed);
        Access::spin (game);
    }

    tobrin::slot game;
};

// A shown game whose repaint requests are counted, painted straight into images.
class SlotPaint : public Slot
{
protected:
    SlotPaint()
    {
        game.setVisible (true);
        game.setCachedComponentImage (repaints); // the game owns it from here
    }

    struct Frame
    {
        juce::Image image;
        std::vector<GlyphRecord> glyphs;
    };

    // Runs the game's own paint alone (not its buttons) and notes what it asked to repaint.
    Frame paintFrame()
    {
        juce::Image image (juce::Image::ARGB, game.getWidth(), game.getHeight(), true);
        RecordingContext context (image);
        juce::Graphics g (context);
        repaints->clear();
        game.paint (g);
        return { image, context.glyphs };
    }

    std::vector<GlyphRecord> glyphsOf (const std::vector<TextItem>& texts) const
    {
        return ::glyphsOf (game.ledTypeface, texts);
    }

    RepaintRecorder* repaints = new RepaintRecorder;
};
