/*
 * Forwards each call to the wrapped software renderer after keeping its own stack of states. The
 * stack tracks the accumulated origin and which fill is in force, so each drawn glyph is logged
 * with its absolute position and colour.
 */
#include "RecordingGraphicsContext.h"

RecordingGraphicsContext::RecordingGraphicsContext (const juce::Image& target)
    : renderer (target)
{
}

void RecordingGraphicsContext::setOrigin (juce::Point<int> o)
{
    states.back().origin += o.toFloat();
    renderer.setOrigin (o);
}

void RecordingGraphicsContext::addTransform (const juce::AffineTransform& t)
{
    // Only translations occur in the paints under test.
    states.back().origin += {t.getTranslationX(), t.getTranslationY()};
    renderer.addTransform (t);
}

void RecordingGraphicsContext::saveState()
{
    states.push_back (states.back());
    renderer.saveState();
}

void RecordingGraphicsContext::restoreState()
{
    // Keeps the bottom state so that back() stays valid after an unbalanced restore.
    if (states.size() > 1)
        states.pop_back();

    renderer.restoreState();
}

void RecordingGraphicsContext::setFill (const juce::FillType& f)
{
    fills.push_back (f.colour);
    // The state keeps an index rather than a colour, so restoring a saved state brings back the
    // earlier fill.
    states.back().fillIndex = fills.size() - 1;
    renderer.setFill (f);
}

void RecordingGraphicsContext::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    const auto& state = states.back();
    // The position is the accumulated origin plus the glyph's own translation: an origin of (10,
    // 20) and a glyph at (3, 15) log (13, 35).
    glyphs.push_back ({glyphNumber, renderer.getFont(), fills[state.fillIndex],
                       state.origin + juce::Point<float> (t.getTranslationX(), t.getTranslationY()),
                       state.fillIndex});
    renderer.drawGlyph (glyphNumber, t);
}
