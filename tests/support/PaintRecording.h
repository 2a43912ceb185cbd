#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <ostream>
#include <vector>

// One glyph as the renderer was asked to draw it: which glyph, where its baseline starts, in what
// font and colour.
struct GlyphRecord
{
    int glyph;
    float x, y;
    float height;
    juce::String typeface;
    juce::uint32 argb;
    // Which entry of RecordingContext::fillsSet was in force: where in the paint, not what was drawn,
    // so equality leaves it out.
    size_t fill = 0;

    bool operator== (const GlyphRecord& other) const
    {
        return glyph == other.glyph && x == other.x && y == other.y && height == other.height
               && typeface == other.typeface && argb == other.argb;
    }
};

inline std::ostream& operator<< (std::ostream& out, const GlyphRecord& g)
{
    return out << "glyph " << g.glyph << " at (" << g.x << ", " << g.y << ") " << g.typeface << " "
               << g.height << " #" << juce::String::toHexString ((int) g.argb);
}

// A software renderer into an image that also logs every glyph it draws, so that a test can tell
// what text was drawn where and in which colour without reading anti-aliased pixels.
class RecordingContext : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    explicit RecordingContext (const juce::Image& target)
        : juce::LowLevelGraphicsSoftwareRenderer (target)
    {
    }

    void saveState() override
    {
        fills.push_back (fills.back());
        LowLevelGraphicsSoftwareRenderer::saveState();
    }

    void restoreState() override
    {
        fills.pop_back();
        LowLevelGraphicsSoftwareRenderer::restoreState();
    }

    void setFill (const juce::FillType& fill) override
    {
        fills.back() = { fill, fillsSet.size() };
        fillsSet.push_back (fill.colour.getARGB());
        LowLevelGraphicsSoftwareRenderer::setFill (fill);
    }

    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        const auto& font = getFont();
        glyphs.push_back ({ glyph, t.mat02, t.mat12, font.getHeight(), font.getTypefaceName(),
                            fills.back().fill.colour.getARGB(), fills.back().index });
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

    std::vector<GlyphRecord> glyphs;
    // Every colour set, in order; each paint starts in opaque black.
    std::vector<juce::uint32> fillsSet { juce::Colours::black.getARGB() };

private:
    struct Fill
    {
        juce::FillType fill;
        size_t index;
    };

    std::vector<Fill> fills { Fill { juce::FillType (juce::Colours::black), 0 } };
};

// Stands in for the component's cached image only to hear about repaint requests: a request for
// the whole component arrives as invalidateAll, one for a part of it as invalidate.
struct RepaintRecorder : public juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override
    {
        ++wholeRepaints;
        return false;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        partialRepaints.add (area);
        return false;
    }
    void releaseResources() override {}

    void clear()
    {
        wholeRepaints = 0;
        partialRepaints.clear();
    }

    bool nothingPending() const { return wholeRepaints == 0 && partialRepaints.isEmpty(); }

    int wholeRepaints = 0;
    juce::RectangleList<int> partialRepaints;
};
