#include "support/EditorFixture.h"

#include "editor/PraiseBurst.h"

#include <BinaryData.h>

#include <cmath>
#include <set>

namespace
{
    using Glyph = GlyphRecord;

    const juce::Colour grey (31, 31, 31);
    const juce::Colour bypassedRed (121, 0, 0);
    const juce::Colour white (255, 255, 255);

    bool sameRgb (juce::Colour a, juce::Colour b)
    {
        return a.getARGB() == b.getARGB();
    }

    int countExact (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int n = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += sameRgb (image.getPixelAt (x, y), colour) ? 1 : 0;

        return n;
    }

    std::vector<int> glyphNumbers (const juce::Font& font, const juce::String& text)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font.getGlyphPositions (text, glyphs, offsets);

        // Whitespace is laid out but never drawn.
        std::vector<int> numbers;
        for (int i = 0; i < glyphs.size() && i < text.length(); ++i)
            if (! juce::CharacterFunctions::isWhitespace (text[i]))
                numbers.push_back (glyphs[i]);

        return numbers;
    }

    struct DrawnText
    {
        bool found = false;
        float height = 0.0f;
        juce::Colour colour;
        size_t fill = 0;
    };

    // Where each readout and label is drawn, and at what height.
    struct TextPlace
    {
        juce::Rectangle<float> box;
        float height;
    };

    const TextPlace fmReadout { { 149, 114, 100, 50 }, 30 };
    const TextPlace inputReadout { { 15, 71, 100, 25 }, 20 };
    const TextPlace driveReadout { { 288, 71, 100, 25 }, 20 };
    const TextPlace outputReadout { { 288, 242, 100, 25 }, 20 };
    const TextPlace algoLabel { { -5, 283, 100, 25 }, 14 };
    const TextPlace bypassLabel { { -8, 234, 80, 25 }, 14 };

    // The glyphs, with their exact origins, that the framework lays out for the text centred in
    // the box at that height, as every readout and label is drawn.
    std::vector<Glyph> centredGlyphs (const juce::String& text, juce::Typeface* typeface, float height,
                                      juce::Rectangle<float> box)
    {
        juce::Image scratch (juce::Image::ARGB, 400, 400, true);
        RecordingContext context (scratch);
        juce::Graphics g (context);
        g.setFont (juce::Font (typeface).withHeight (height));
        g.drawText (text, box, juce::Justification::centred, true);
        return context.glyphs;
    }

    // Finds the text among the recorded glyphs: exactly the glyphs and places of the text centred
    // in its box at its height, in the given typeface, in one colour.
    DrawnText findText (const std::vector<Glyph>& glyphs, const juce::String& text, juce::Typeface* typeface,
                        const TextPlace& place)
    {
        const auto height = place.height;
        const auto expected = centredGlyphs (text, typeface, height, place.box);

        for (size_t start = 0; ! expected.empty() && start + expected.size() <= glyphs.size(); ++start)
        {
            bool match = true;

            for (size_t k = 0; k < expected.size() && match; ++k)
            {
                const auto& g = glyphs[start + k];
                match = g == GlyphRecord { expected[k].glyph,   expected[k].x,     expected[k].y, height,
                                           typeface->getName(), glyphs[start].argb };
            }

            if (match)
                return { true, glyphs[start].height, juce::Colour (glyphs[start].argb), glyphs[start].fill };
        }

        return {};
    }

    // Inside the FM knob, around its curve and clear of its readout and ring.
    const juce::Rectangle<int> fmCurveArea { 120, 175, 160, 50 };
} // namespace

struct EditorPaintTest : EditorFixture
{
    using Access = ZarnAudioProcessorEditorTestAccess;

    juce::Typeface* bahnschrift() { return Access::bahnschriftTypeface (*editor); }
    juce::Typeface* led() { return Access::slotMachine (*editor).ledTypeface.get(); }

    void setBurstValues()
    {
        set (ParameterIds::drive, 7.25f);
        set (ParameterIds::input, 1.21f);
        set (ParameterIds::output, 0.70f);
        set (ParameterIds::fm, 12.8f);
    }

    // The editor's own paint, without the knobs and toggles that the framework paints over it.
    juce::Image paintEditorAlone()
    {
        juce::Image image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        juce::Graphics g (image);
        editor->paint (g);
        return image;
    }

    static int countInTypeface (const std::vector<Glyph>& glyphs, juce::Typeface* typeface)
    {
        return (int) std::count_if (glyphs.begin(), glyphs.end(), [typeface] (const Glyph& g) {
            return g.typeface == typeface->getName();
        });
    }
};

TEST_F (EditorPaintTest, GreyFieldWhereNothingElseIsDrawn)
{
    const auto image = paint();

    for (auto p : { juce::Point<int> (5, 5), juce::Point<int> (200, 335), juce::Point<int> (60, 190),
                    juce::Point<int> (350, 185), juce::Point<int> (150, 250), juce::Point<int> (250, 250),
                    juce::Point<int> (395, 395) })
        EXPECT_TRUE (sameRgb (image.getPixelAt (p.x, p.y), grey)) << p.toString();
}

TEST_F (EditorPaintTest, TheSkinLiesUnderEverything)
{
    const auto skin =
        juce::ImageCache::getFromMemory (BinaryData::QEL_Skin_png, BinaryData::QEL_Skin_pngSize);
    ASSERT_TRUE (skin.isValid());
    const auto image = paint();

    // The title, the knob labels and the maker's line: nothing of the editor's own covers them.
    for (auto area : { juce::Rectangle<int> (140, 5, 120, 45), juce::Rectangle<int> (10, 345, 380, 50) })
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ASSERT_TRUE (sameRgb (image.getPixelAt (x, y), skin.getPixelAt (x, y))) << x << ", " << y;
}

TEST_F (EditorPaintTest, WhiteCurvesReadoutsAndLabelsAtTheDefaults)
{
    auto& repaints = recordRepaints();
    const auto r = paintRecorded();

    EXPECT_GT (countExact (r.image, fmCurveArea, white), 20);
    EXPECT_EQ (countExact (r.image, fmCurveArea, bypassedRed), 0);

    struct Case
    {
        const char* text;
        TextPlace place;
        float height;
    };

    const Case cases[] = {
        { "0%", fmReadout, 30.0f },          { "50%", inputReadout, 20.0f },
        { "0%", driveReadout, 20.0f },       { "100%", outputReadout, 20.0f },
        { "ALGORITHM 1", algoLabel, 14.0f }, { "BYPASS", bypassLabel, 14.0f },
    };

    for (const auto& c : cases)
    {
        const auto drawn = findText (r.glyphs, c.text, bahnschrift(), c.place);
        ASSERT_TRUE (drawn.found) << c.text;
        EXPECT_FLOAT_EQ (drawn.height, c.height) << c.text;
        EXPECT_TRUE (sameRgb (drawn.colour, white)) << c.text;
    }

    EXPECT_FALSE (findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabel).found);
    EXPECT_GT (countExact (r.image, fmReadout.box.toNearestInt(), white), 20);

    // No square, no burst, no further paint asked for.
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 224), grey));
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 274), grey));
    EXPECT_EQ (countInTypeface (r.glyphs, led()), 0);
    EXPECT_EQ (repaints.wholeRepaints, 0);

    // A stroke 1.5 wide: the input curve's vertical start segment on x 20 covers x 19.25 to 20.75,
    // and the FM curve's level start segment on y 200 covers y 199.25 to 200.75, so three quarters of
    // each of the two pixels it crosses and nothing of the neighbours (right of x 20 the input curve
    // zigzags on). The knobs would hide this, so the editor is painted without them.
    const auto alone = paintEditorAlone();
    const auto threeQuartersWhite = 31 + (255 - 31) * 3 / 4;
    const juce::Point<int> covered[] = { { 19, 106 }, { 20, 106 }, { 105, 199 }, { 105, 200 } };
    const juce::Point<int> clear[] = { { 18, 106 }, { 105, 198 }, { 105, 201 } };

    for (auto p : covered)
        for (auto channel : { alone.getPixelAt (p.x, p.y).getRed(), alone.getPixelAt (p.x, p.y).getBlue() })
            EXPECT_NEAR (channel, threeQuartersWhite, 3) << p.toString();

    for (auto p : clear)
        EXPECT_TRUE (sameRgb (alone.getPixelAt (p.x, p.y), grey)) << p.toString();
}

TEST_F (EditorPaintTest, BypassPaintsCurvesReadoutsAndLabelsInTheBypassedRed)
{
    set (ParameterIds::bypass, 1.0f);
    const auto r = paintRecorded();

    EXPECT_GT (countExact (r.image, fmCurveArea, bypassedRed), 20);
    EXPECT_EQ (countExact (r.image, fmCurveArea, white), 0);
    EXPECT_GT (countExact (r.image, fmReadout.box.toNearestInt(), bypassedRed), 20);

    for (auto [text, box] : { std::pair { "0%", fmReadout }, std::pair { "50%", inputReadout },
                              std::pair { "ALGORITHM 1", algoLabel }, std::pair { "BYPASS", bypassLabel } })
    {
        const auto drawn = findText (r.glyphs, text, bahnschrift(), box);
        ASSERT_TRUE (drawn.found) << text;
        EXPECT_TRUE (sameRgb (drawn.colour, bypassedRed)) << text;
    }

    // The lower square fills the bypass toggle's tick box; the upper one stays empty.
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 224), white));
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 274), grey));
}

TEST_F (EditorPaintTest, AlgoOnShowsAlgorithm2AndTheUpperSquare)
{
    set (ParameterIds::algo, 1.0f);
    const auto r = paintRecorded();

    const auto drawn = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabel);
    ASSERT_TRUE (drawn.found);
    EXPECT_TRUE (sameRgb (drawn.colour, white));
    EXPECT_FALSE (findText (r.glyphs, "ALGORITHM 1", bahnschrift(), algoLabel).found);

    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 274), white));
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 224), grey));
}

TEST_F (EditorPaintTest, ReadoutsFollowTheKnobsAndTruncate)
{
    struct Case
    {
        float drive, input, output, fm;
        const char *fmText, *inputText, *driveText, *outputText;
    };

    const Case cases[] = {
        { 10.0f, 1.75f, 1.0f, 18.0f, "100%", "100%", "100%", "100%" },
        { 1.0f, 0.88f, 0.70f, 1.0f, "0%", "50%", "0%", "69%" },
        { 1.0f, 0.88f, 0.69f, 1.0f, "0%", "50%", "0%", "68%" },
    };

    for (const auto& c : cases)
    {
        set (ParameterIds::drive, c.drive);
        set (ParameterIds::input, c.input);
        set (ParameterIds::output, c.output);
        set (ParameterIds::fm, c.fm);
        const auto r = paintRecorded();

        EXPECT_TRUE (findText (r.glyphs, c.fmText, bahnschrift(), fmReadout).found) << c.fmText;
        EXPECT_TRUE (findText (r.glyphs, c.inputText, bahnschrift(), inputReadout).found) << c.inputText;
        EXPECT_TRUE (findText (r.glyphs, c.driveText, bahnschrift(), driveReadout).found) << c.driveText;
        EXPECT_TRUE (findText (r.glyphs, c.outputText, bahnschrift(), outputReadout).found) << c.outputText;
    }
}

TEST_F (EditorPaintTest, AllFourAt69RunTheBurstOfTenMessages)
{
    setBurstValues();
    auto& repaints = recordRepaints();

    for (int frame = 0; frame < 3; ++frame)
    {
        repaints.clear();
        const auto r = paintRecorded();

        // One repaint request after each of the ten messages.
        EXPECT_EQ (repaints.wholeRepaints, 10) << frame;

        // Whatever lands inside the window is praise in the LED typeface.
        std::set<int> praiseGlyphs;
        for (const auto* text : PraiseBurst::praiseMessages)
            for (int g : glyphNumbers (juce::Font (led()), juce::String (text) + "."))
                praiseGlyphs.insert (g);

        int ledGlyphs = 0;
        std::set<size_t> messagesSeen;
        for (const auto& g : r.glyphs)
        {
            if (g.typeface != led()->getName())
                continue;

            ++ledGlyphs;
            EXPECT_EQ (praiseGlyphs.count (g.glyph), 1u) << g.glyph;
            EXPECT_LE (g.height, 34.0f);

            // Each message sets its own colour. Left-justified, its first glyph starts at its box's
            // left edge, x0 - 20 for a whole x0 from 0 to 399; centred in a box up to 9900 wide,
            // it would start somewhere inside that box.
            if (messagesSeen.insert (g.fill).second)
            {
                EXPECT_EQ (g.x, std::floor (g.x)) << g;
                EXPECT_GE (g.x, -20.0f) << g;
                EXPECT_LT (g.x, 380.0f) << g;
            }
        }

        EXPECT_GT (ledGlyphs, 0) << frame;
        EXPECT_LE (messagesSeen.size(), 10u) << frame;

        // The labels come after the burst: height 14 again, in the colour of the tenth message,
        // which is the tenth colour set after the curves' white.
        const auto algo = findText (r.glyphs, "ALGORITHM 1", bahnschrift(), algoLabel);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabel);
        ASSERT_TRUE (algo.found && bypass.found);
        EXPECT_FLOAT_EQ (algo.height, 14.0f);
        EXPECT_FLOAT_EQ (bypass.height, 14.0f);
        EXPECT_TRUE (sameRgb (algo.colour, bypass.colour));

        const auto curves = findText (r.glyphs, "69%", bahnschrift(), fmReadout);
        ASSERT_TRUE (curves.found);
        EXPECT_TRUE (sameRgb (curves.colour, white));
        EXPECT_EQ (algo.fill, curves.fill + 10);
        EXPECT_FALSE (sameRgb (algo.colour, white));
    }
}

TEST_F (EditorPaintTest, BurstLabelColoursWithTheToggles)
{
    setBurstValues();

    set (ParameterIds::algo, 1.0f);
    {
        const auto r = paintRecorded();
        const auto algo = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabel);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabel);
        ASSERT_TRUE (algo.found && bypass.found);
        EXPECT_FALSE (sameRgb (algo.colour, white));
        EXPECT_TRUE (sameRgb (bypass.colour, white));
    }

    set (ParameterIds::bypass, 1.0f);
    {
        const auto r = paintRecorded();
        const auto algo = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabel);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabel);
        const auto readout = findText (r.glyphs, "69%", bahnschrift(), fmReadout);
        ASSERT_TRUE (algo.found && bypass.found && readout.found);
        EXPECT_TRUE (sameRgb (readout.colour, bypassedRed));
        EXPECT_FALSE (sameRgb (algo.colour, bypassedRed));
        EXPECT_TRUE (sameRgb (bypass.colour, bypassedRed));
    }
}

TEST_F (EditorPaintTest, TheBurstStopsOnceAKnobLeaves69)
{
    setBurstValues();
    auto& repaints = recordRepaints();
    ASSERT_GT (countInTypeface (paintRecorded().glyphs, led()), 0);

    set (ParameterIds::drive, 7.0f); // 66 %
    repaints.clear();
    const auto r = paintRecorded();

    EXPECT_EQ (repaints.wholeRepaints, 0);
    EXPECT_EQ (countInTypeface (r.glyphs, led()), 0);
    EXPECT_TRUE (findText (r.glyphs, "66%", bahnschrift(), driveReadout).found);
}
