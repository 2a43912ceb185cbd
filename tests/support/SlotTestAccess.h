#pragma once

#include "slot/slot.h"

#include <array>

namespace tobrin
{
    // The one door of the tests into the slot machine's private state. It lives in the game's namespace
    // because that is where the game's friend declaration names it.
    struct SlotTestAccess
    {
        static int& cash (tobrin::slot& s) { return s.cash; }
        static std::array<int, 3> reels (const tobrin::slot& s) { return { s.reel1, s.reel2, s.reel3 }; }
        static int messageIndex (const tobrin::slot& s) { return s.messageIndex; }

        static std::array<float, 3> background (const tobrin::slot& s)
        {
            return { s.backgroundRed, s.backgroundGreen, s.backgroundBlue };
        }

        static std::array<juce::Image, 3> reelImages (const tobrin::slot& s)
        {
            return { s.reelImage1, s.reelImage2, s.reelImage3 };
        }

        // Fish, horse and rooster: the symbols for reel values 0, 1 and 2.
        static std::array<juce::Image, 3> symbols (const tobrin::slot& s)
        {
            return { s.fishImage, s.horseImage, s.roosterImage };
        }

        static const juce::Image& skin (const tobrin::slot& s) { return s.casinoSkin; }
        static juce::TextButton& spinButton (tobrin::slot& s) { return s.spinButton; }
        static juce::TextButton& closeButton (tobrin::slot& s) { return s.closeButton; }
        static juce::Random& random (tobrin::slot& s) { return s.random; }

        static void spin (tobrin::slot& s) { s.spin(); }
        static void closeSlot (tobrin::slot& s) { s.closeSlot(); }
    };
} // namespace tobrin
