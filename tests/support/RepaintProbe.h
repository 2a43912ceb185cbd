#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Counts the repaint requests of a component that has no window: installed as the component's
// cached image, it hears every repaint before the framework would pass it on to a peer.
// The component owns it; install() makes the component visible, since hidden components drop
// repaints at once.
class RepaintProbe : public juce::CachedComponentImage
{
public:
    static RepaintProbe& install (juce::Component& c)
    {
        auto* probe = new RepaintProbe (c);
        c.setVisible (true);
        c.setCachedComponentImage (probe);
        probe->reset();
        return *probe;
    }

    // Requests for the whole component, such as the editor's own repaint().
    int wholeRepaints = 0;
    // Requests for part of it, such as a child repainting itself.
    int partialRepaints = 0;

    void reset() { wholeRepaints = partialRepaints = 0; }

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        ++wholeRepaints;
        return true;
    }
    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++partialRepaints;
        return true;
    }
    void releaseResources() override {}

private:
    explicit RepaintProbe (juce::Component& c)
        : component (c)
    {
    }

    juce::Component& component;
};
