#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tobrin
{
    // The slot-machine game that takes the editor's window over: three reels of three animals,
    // a cash balance, SPIN and X. It is never opaque, so every repaint of it repaints the editor
    // beneath, which is how the editor notices a close request.
    class slot : public juce::Component
    {
    public:
        slot();
        ~slot() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        // Set by X; cleared only by the editor's timer.
        bool closeRequested = false;
        // Counted up by X and by every hand-back; the maker's page opens only while it is 0.
        int closeCount = 0;

    private:
        int cash = 50;
        // Given their start values by the constructor, once the images and buttons are set up.
        int reel1, reel2, reel3;
        int messageIndex;
        float backgroundRed, backgroundGreen, backgroundBlue;

    public:
        // Also lends the editor its font for the praise messages.
        juce::Typeface::Ptr ledTypeface;

    private:
        friend struct SlotTestAccess;

        void spin();
        void closeSlot();

        juce::Image reelImage1, reelImage2, reelImage3;
        juce::TextButton spinButton, closeButton;
        juce::Random random;
        juce::Image casinoSkin, fishImage, horseImage, roosterImage;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (slot)
    };
} // namespace tobrin
