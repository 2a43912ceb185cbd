#include "support/EditorFixture.h"

namespace
{
    struct RingEdges
    {
        float outerDiameter, innerDiameter;
    };

    // Reads a ring's edges, to a fraction of a pixel, from the coverage along one column through
    // its centre: a partly covered edge pixel tells how far into it the ring reaches.
    RingEdges measureRing (const juce::Image& image, int column)
    {
        std::vector<float> coverage;
        for (int y = 0; y < image.getHeight(); ++y)
            coverage.push_back (image.getPixelAt (column, y).getFloatAlpha());

        const int n = (int) coverage.size();
        int topOuter = 0;
        while (topOuter < n && coverage[(size_t) topOuter] == 0.0f)
            ++topOuter;
        int topInner = topOuter;
        while (topInner + 1 < n && coverage[(size_t) topInner + 1] > 0.0f)
            ++topInner;
        int bottomOuter = n - 1;
        while (bottomOuter > 0 && coverage[(size_t) bottomOuter] == 0.0f)
            --bottomOuter;
        int bottomInner = bottomOuter;
        while (bottomInner > 0 && coverage[(size_t) bottomInner - 1] > 0.0f)
            --bottomInner;

        const auto at = [&] (int i) { return coverage[(size_t) i]; };
        const float outerTop = float (topOuter) + 1.0f - at (topOuter);
        const float innerTop = float (topInner) + at (topInner);
        const float outerBottom = float (bottomOuter) + at (bottomOuter);
        const float innerBottom = float (bottomInner) + 1.0f - at (bottomInner);

        return { outerBottom - outerTop, innerBottom - innerTop };
    }

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
} // namespace

using TobrinLNFTest = EditorFixture;

TEST_F (TobrinLNFTest, EachKnobIsAWhiteRingOfTheStatedDiameters)
{
    struct Case
    {
        const char* id;
        juce::Slider& (*knob) (ZarnAudioProcessorEditor&);
        float outer, inner;
    };

    // A 5 px line centred 5 px inside the knob's area: 10 px less and 20 px less than its size.
    const Case cases[] = {
        { ParameterIds::drive, Access::driveSlider, 100.0f, 90.0f },
        { ParameterIds::input, Access::inputSlider, 100.0f, 90.0f },
        { ParameterIds::output, Access::outputSlider, 100.0f, 90.0f },
        { ParameterIds::fm, Access::fmSlider, 195.0f, 185.0f },
    };

    for (const auto& c : cases)
    {
        auto& knob = c.knob (*editor);
        const auto image = knob.createComponentSnapshot (knob.getLocalBounds());
        const int centreColumn = knob.getWidth() / 2;

        for (int column : { centreColumn - 1, centreColumn })
        {
            const auto ring = measureRing (image, column);
            // A quarter pixel covers the rasteriser's flattening of the ellipse into lines.
            EXPECT_NEAR (ring.outerDiameter, c.outer, 0.25f) << c.id;
            EXPECT_NEAR (ring.innerDiameter, c.inner, 0.25f) << c.id;
        }

        // Fully covered pixels of the ring are opaque white; nothing else is drawn in the middle.
        EXPECT_EQ (image.getPixelAt (centreColumn, 5).getARGB(), 0xffffffffu) << c.id;
        EXPECT_EQ (image.getPixelAt (centreColumn, knob.getHeight() / 2).getAlpha(), 0) << c.id;
    }
}

TEST_F (TobrinLNFTest, TheRingIsTheSameAtEveryValue)
{
    struct Case
    {
        const char* id;
        juce::Slider& (*knob) (ZarnAudioProcessorEditor&);
        float values[3];
    };

    const Case cases[] = {
        { ParameterIds::drive, Access::driveSlider, { 1.0f, 5.5f, 10.0f } },
        { ParameterIds::input, Access::inputSlider, { 0.0f, 0.88f, 1.75f } },
        { ParameterIds::output, Access::outputSlider, { 0.0f, 0.5f, 1.0f } },
        { ParameterIds::fm, Access::fmSlider, { 1.0f, 9.0f, 18.0f } },
    };

    for (const auto& c : cases)
    {
        auto& knob = c.knob (*editor);
        set (c.id, c.values[0]);
        const auto first = knob.createComponentSnapshot (knob.getLocalBounds());

        for (float v : { c.values[1], c.values[2] })
        {
            set (c.id, v);
            ASSERT_DOUBLE_EQ (knob.getValue(), double (v));
            EXPECT_TRUE (samePixels (first, knob.createComponentSnapshot (knob.getLocalBounds())))
                << c.id << " " << v;
        }
    }
}

TEST_F (TobrinLNFTest, RingsStayWhiteInThePaintedWindowWhateverTheBypass)
{
    // Top of each ring on the column through its centre, fully inside the 5 px line.
    const juce::Point<int> ringPixels[] = { { 65, 65 }, { 337, 65 }, { 337, 237 }, { 199, 104 } };

    for (float bypass : { 0.0f, 1.0f })
    {
        set (ParameterIds::bypass, bypass);
        const auto image = paint();

        for (auto p : ringPixels)
            EXPECT_EQ (image.getPixelAt (p.x, p.y).getARGB(), 0xffffffffu)
                << p.toString() << " bypass " << bypass;
    }
}
