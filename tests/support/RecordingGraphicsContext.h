/*
 * Wraps a software renderer by composition and forwards all clipping, filling, image,
 * transparency-layer and font calls to it unchanged. setOrigin, addTransform, saveState,
 * restoreState, setFill and drawGlyph also update a private stack of states that holds the
 * accumulated origin and the index of the fill in force. Each drawGlyph appends a Glyph built from
 * the renderer's current font, the colour found at that index and the accumulated position. After
 * a paint, a test reads glyphs and fills directly.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Renders into an image like the framework's software renderer and records every glyph drawn,
// with its font, colour and place, so that tests can tell which texts a paint drew and how.
class RecordingGraphicsContext : public juce::LowLevelGraphicsContext
{
public:
    // Each glyph holds its own copy of the font, taken from the renderer when the glyph was drawn.
    struct Glyph
    {
        int number;
        juce::Font font;
        juce::Colour colour;
        juce::Point<float> position;
        // Which entry of fills was in force.
        size_t fillIndex;
    };

    // The target image receives the rendered pixels.
    explicit RecordingGraphicsContext (const juce::Image& target);

    // Appended by drawGlyph in drawing order.
    std::vector<Glyph> glyphs;
    // Every colour set, in order.
    std::vector<juce::Colour> fills{juce::Colours::black};

    // Reported as a raster device, like the wrapped renderer.
    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> o) override;
    void addTransform (const juce::AffineTransform& t) override;
    float getPhysicalPixelScaleFactor() override { return renderer.getPhysicalPixelScaleFactor(); }
    bool clipToRectangle (const juce::Rectangle<int>& r) override { return renderer.clipToRectangle (r); }
    bool clipToRectangleList (const juce::RectangleList<int>& r) override
    {
        return renderer.clipToRectangleList (r);
    }
    void excludeClipRectangle (const juce::Rectangle<int>& r) override { renderer.excludeClipRectangle (r); }
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override
    {
        renderer.clipToPath (p, t);
    }
    void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override
    {
        renderer.clipToImageAlpha (i, t);
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override
    {
        return renderer.clipRegionIntersects (r);
    }
    juce::Rectangle<int> getClipBounds() const override { return renderer.getClipBounds(); }
    bool isClipEmpty() const override { return renderer.isClipEmpty(); }
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override { renderer.beginTransparencyLayer (opacity); }
    void endTransparencyLayer() override { renderer.endTransparencyLayer(); }
    void setFill (const juce::FillType& f) override;
    void setOpacity (float o) override { renderer.setOpacity (o); }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override
    {
        renderer.setInterpolationQuality (q);
    }
    void fillRect (const juce::Rectangle<int>& r, bool replace) override { renderer.fillRect (r, replace); }
    void fillRect (const juce::Rectangle<float>& r) override { renderer.fillRect (r); }
    void fillRectList (const juce::RectangleList<float>& r) override { renderer.fillRectList (r); }
    void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { renderer.fillPath (p, t); }
    void drawImage (const juce::Image& i, const juce::AffineTransform& t) override
    {
        renderer.drawImage (i, t);
    }
    void drawLine (const juce::Line<float>& l) override { renderer.drawLine (l); }
    void setFont (const juce::Font& f) override { renderer.setFont (f); }
    const juce::Font& getFont() override { return renderer.getFont(); }
    void drawGlyph (int glyphNumber, const juce::AffineTransform& t) override;

private:
    // One entry per saved graphics state, pushed and popped together with the renderer's own
    // state.
    struct State
    {
        // The sum of every setOrigin offset and transform translation since the paint began.
        juce::Point<float> origin;
        // Index 0 is the black entry that fills starts with, used by glyphs drawn before any
        // setFill.
        size_t fillIndex = 0;
    };

    // Does all the real drawing and clipping.
    juce::LowLevelGraphicsSoftwareRenderer renderer;
    // Starts with one state so that back() is always valid.
    std::vector<State> states{State{}};
};
