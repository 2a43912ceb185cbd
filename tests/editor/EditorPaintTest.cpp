#include "support/EditorFixture.h"

#include "editor/PraiseBurst.h"

#include <BinaryData.h>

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
            if (!juce::CharacterFunctions::isWhitespace (text[i]))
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

    // Finds the text among the recorded glyphs: drawn in the given typeface, with its glyphs in
    // order, in one colour, and every glyph's origin inside the box.
    DrawnText findText (const std::vector<Glyph>& glyphs, const juce::String& text, juce::Typeface* typeface,
                        juce::Rectangle<float> box)
    {
        const auto expected = glyphNumbers (juce::Font (typeface), text);

        for (size_t start = 0; start + expected.size() <= glyphs.size(); ++start)
        {
            bool match = true;

            for (size_t k = 0; k < expected.size() && match; ++k)
            {
                const auto& g = glyphs[start + k];
                match = g.glyph == expected[k] && g.typeface == typeface->getName() && g.x >= box.getX() &&
                        g.x <= box.getRight() && g.y >= box.getY() && g.y <= box.getBottom() &&
                        g.argb == glyphs[start].argb;
            }

            if (match)
                return {true, glyphs[start].height, juce::Colour (glyphs[start].argb), glyphs[start].fill};
        }

        return {};
    }

    const juce::Rectangle<float> fmReadoutBox{149, 114, 100, 50};
    const juce::Rectangle<float> inputReadoutBox{15, 71, 100, 25};
    const juce::Rectangle<float> driveReadoutBox{288, 71, 100, 25};
    const juce::Rectangle<float> outputReadoutBox{288, 242, 100, 25};
    const juce::Rectangle<float> algoLabelBox{-5, 283, 100, 25};
    const juce::Rectangle<float> bypassLabelBox{-8, 234, 80, 25};

    // Inside the FM knob, around its curve and clear of its readout and ring.
    const juce::Rectangle<int> fmCurveArea{120, 175, 160, 50};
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

    static int countInTypeface (const std::vector<Glyph>& glyphs, juce::Typeface* typeface)
    {
        return (int)std::count_if (glyphs.begin(), glyphs.end(),
                                   [typeface] (const Glyph& g) { return g.typeface == typeface->getName(); });
    }
};

TEST_F (EditorPaintTest, GreyFieldWhereNothingElseIsDrawn)
{
    const auto image = paint();

    for (auto p : {juce::Point<int> (5, 5), juce::Point<int> (200, 335), juce::Point<int> (60, 190),
                   juce::Point<int> (350, 185), juce::Point<int> (150, 250), juce::Point<int> (250, 250),
                   juce::Point<int> (395, 395)})
        EXPECT_TRUE (sameRgb (image.getPixelAt (p.x, p.y), grey)) << p.toString();
}

TEST_F (EditorPaintTest, TheSkinLiesUnderEverything)
{
    const auto skin =
        juce::ImageCache::getFromMemory (BinaryData::QEL_Skin_png, BinaryData::QEL_Skin_pngSize);
    ASSERT_TRUE (skin.isValid());
    const auto image = paint();

    // The title, the knob labels and the maker's line: nothing of the editor's own covers them.
    for (auto area : {juce::Rectangle<int> (140, 5, 120, 45), juce::Rectangle<int> (10, 345, 380, 50)})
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
        juce::Rectangle<float> box;
        float height;
    };

    const Case cases[] = {
        {"0%", fmReadoutBox, 30.0f},          {"50%", inputReadoutBox, 20.0f},
        {"0%", driveReadoutBox, 20.0f},       {"100%", outputReadoutBox, 20.0f},
        {"ALGORITHM 1", algoLabelBox, 14.0f}, {"BYPASS", bypassLabelBox, 14.0f},
    };

    for (const auto& c : cases)
    {
        const auto drawn = findText (r.glyphs, c.text, bahnschrift(), c.box);
        ASSERT_TRUE (drawn.found) << c.text;
        EXPECT_FLOAT_EQ (drawn.height, c.height) << c.text;
        EXPECT_TRUE (sameRgb (drawn.colour, white)) << c.text;
    }

    EXPECT_FALSE (findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabelBox).found);
    EXPECT_GT (countExact (r.image, fmReadoutBox.toNearestInt(), white), 20);

    // No square, no burst, no further paint asked for.
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 224), grey));
    EXPECT_TRUE (sameRgb (r.image.getPixelAt (20, 274), grey));
    EXPECT_EQ (countInTypeface (r.glyphs, led()), 0);
    EXPECT_EQ (repaints.wholeRepaints, 0);
}

TEST_F (EditorPaintTest, BypassPaintsCurvesReadoutsAndLabelsInTheBypassedRed)
{
    set (ParameterIds::bypass, 1.0f);
    const auto r = paintRecorded();

    EXPECT_GT (countExact (r.image, fmCurveArea, bypassedRed), 20);
    EXPECT_EQ (countExact (r.image, fmCurveArea, white), 0);
    EXPECT_GT (countExact (r.image, fmReadoutBox.toNearestInt(), bypassedRed), 20);

    for (auto [text, box] : {std::pair{"0%", fmReadoutBox}, std::pair{"50%", inputReadoutBox},
                             std::pair{"ALGORITHM 1", algoLabelBox}, std::pair{"BYPASS", bypassLabelBox}})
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

    const auto drawn = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabelBox);
    ASSERT_TRUE (drawn.found);
    EXPECT_TRUE (sameRgb (drawn.colour, white));
    EXPECT_FALSE (findText (r.glyphs, "ALGORITHM 1", bahnschrift(), algoLabelBox).found);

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
        {10.0f, 1.75f, 1.0f, 18.0f, "100%", "100%", "100%", "100%"},
        {1.0f, 0.88f, 0.70f, 1.0f, "0%", "50%", "0%", "69%"},
        {1.0f, 0.88f, 0.69f, 1.0f, "0%", "50%", "0%", "68%"},
    };

    for (const auto& c : cases)
    {
        set (ParameterIds::drive, c.drive);
        set (ParameterIds::input, c.input);
        set (ParameterIds::output, c.output);
        set (ParameterIds::fm, c.fm);
        const auto r = paintRecorded();

        EXPECT_TRUE (findText (r.glyphs, c.fmText, bahnschrift(), fmReadoutBox).found) << c.fmText;
        EXPECT_TRUE (findText (r.glyphs, c.inputText, bahnschrift(), inputReadoutBox).found) << c.inputText;
        EXPECT_TRUE (findText (r.glyphs, c.driveText, bahnschrift(), driveReadoutBox).found) << c.driveText;
        EXPECT_TRUE (findText (r.glyphs, c.outputText, bahnschrift(), outputReadoutBox).found)
            << c.outputText;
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
        EXPECT_EQ (repaints.wholeRepaints, PraiseBurst::messagesPerPaint) << frame;

        // Whatever lands inside the window is praise in the LED typeface.
        std::set<int> praiseGlyphs;
        for (const auto* text : PraiseBurst::praiseMessages)
            for (int g : glyphNumbers (juce::Font (led()), juce::String (text) + "."))
                praiseGlyphs.insert (g);

        int ledGlyphs = 0;
        for (const auto& g : r.glyphs)
        {
            if (g.typeface != led()->getName())
                continue;

            ++ledGlyphs;
            EXPECT_EQ (praiseGlyphs.count (g.glyph), 1u) << g.glyph;
            EXPECT_LE (g.height, 34.0f);
        }

        EXPECT_GT (ledGlyphs, 0) << frame;

        // The labels come after the burst: height 14 again, in the colour of the tenth message,
        // which is the tenth colour set after the curves' white.
        const auto algo = findText (r.glyphs, "ALGORITHM 1", bahnschrift(), algoLabelBox);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabelBox);
        ASSERT_TRUE (algo.found && bypass.found);
        EXPECT_FLOAT_EQ (algo.height, 14.0f);
        EXPECT_FLOAT_EQ (bypass.height, 14.0f);
        EXPECT_TRUE (sameRgb (algo.colour, bypass.colour));

        const auto curves = findText (r.glyphs, "69%", bahnschrift(), fmReadoutBox);
        ASSERT_TRUE (curves.found);
        EXPECT_TRUE (sameRgb (curves.colour, white));
        EXPECT_EQ (algo.fill, curves.fill + size_t (PraiseBurst::messagesPerPaint));
        EXPECT_FALSE (sameRgb (algo.colour, white));
    }
}

TEST_F (EditorPaintTest, BurstLabelColoursWithTheToggles)
{
    setBurstValues();

    set (ParameterIds::algo, 1.0f);
    {
        const auto r = paintRecorded();
        const auto algo = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabelBox);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabelBox);
        ASSERT_TRUE (algo.found && bypass.found);
        EXPECT_FALSE (sameRgb (algo.colour, white));
        EXPECT_TRUE (sameRgb (bypass.colour, white));
    }

    set (ParameterIds::bypass, 1.0f);
    {
        const auto r = paintRecorded();
        const auto algo = findText (r.glyphs, "ALGORITHM 2", bahnschrift(), algoLabelBox);
        const auto bypass = findText (r.glyphs, "BYPASS", bahnschrift(), bypassLabelBox);
        const auto readout = findText (r.glyphs, "69%", bahnschrift(), fmReadoutBox);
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
    EXPECT_TRUE (findText (r.glyphs, "66%", bahnschrift(), driveReadoutBox).found);
}
