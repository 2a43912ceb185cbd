#include "slot.h"

#include <BinaryData.h>

#include <string>

namespace tobrin
{
    namespace
    {
        const char* const winMessages[] = { "WINNER!", "DEGENERATE!", "KEEP GOING!",
                                            "SKILL!",  "GANGNANT!",   "JACKPOT!" };

        const char* const bustMessages[] = { "SELL WIFE!", "SELL KIDS!", "EAT MUD!",
                                             "SELL HOME!", "SELL CAR!",  "SELL PLUGINS!" };

        constexpr int spinCost = 5;
        constexpr int winPayout = 69;
        constexpr int refill = 100;

        // Each value shakes by up to 5 around its centre. The order of the two draws matters, and
        // the sum is taken in float and truncated toward zero, so x near 0 stays within -4..4.
        int jitter (juce::Random& random, float centre)
        {
            const auto a = random.nextFloat();
            const auto b = random.nextFloat();
            return static_cast<int> ((centre + 5.0f * b) - 5.0f * a);
        }

        // Three draws, used in reverse order (the third for red); the offsets are added in double
        // and fromFloatRGBA clamps what falls outside 0..1.
        juce::Colour drawColour (juce::Random& random, double redOffset, double greenOffset,
                                 double blueOffset)
        {
            const auto first = random.nextFloat();
            const auto second = random.nextFloat();
            const auto third = random.nextFloat();
            return juce::Colour::fromFloatRGBA (static_cast<float> (third + redOffset),
                                                static_cast<float> (second + greenOffset),
                                                static_cast<float> (first + blueOffset), 1.0f);
        }
    } // namespace

    slot::slot()
        : ledTypeface (juce::Typeface::createSystemTypefaceFor (BinaryData::LEDCALCULATOR_TTF,
                                                                BinaryData::LEDCALCULATOR_TTFSize))
        , casinoSkin (juce::ImageCache::getFromMemory (BinaryData::casinomodeskin_png,
                                                       BinaryData::casinomodeskin_pngSize))
        , fishImage (juce::ImageCache::getFromMemory (BinaryData::fishslot_png, BinaryData::fishslot_pngSize))
        , horseImage (
              juce::ImageCache::getFromMemory (BinaryData::horseslot_png, BinaryData::horseslot_pngSize))
        , roosterImage (
              juce::ImageCache::getFromMemory (BinaryData::roosterslot_png, BinaryData::roosterslot_pngSize))
    {
        random.setSeedRandomly();

        // Without a parent or a look-and-feel of its own, this is the framework's default
        // look-and-feel: the colours change for everything in the module that draws with it.
        getLookAndFeel().setColour (juce::Slider::trackColourId, juce::Colours::black);
        getLookAndFeel().setColour (juce::TextButton::buttonColourId, juce::Colours::black.brighter (0.14f));

        spinButton.setButtonText ("SPIN");
        closeButton.setButtonText ("X");

        // X joins the game on its first painted win.
        addAndMakeVisible (spinButton);
        closeButton.setVisible (false);

        // Pairwise different, so nothing shows a win before the first spin; 3 is no symbol.
        reel1 = 1;
        reel2 = 2;
        reel3 = 3;
        backgroundRed = 0.2f;
        backgroundGreen = 0.7f;
        backgroundBlue = 0.3f;
        messageIndex = 0;

        setSize (400, 400);
    }

    slot::~slot() = default;

    void slot::resized()
    {
        spinButton.setBounds (getWidth() / 2 - 150, getHeight() / 2 + 50, 300, 70);
        closeButton.setBounds (365, 10, 25, 25);
    }

    void slot::spin()
    {
        cash -= spinCost;

        reel1 = random.nextInt (3);
        reel2 = random.nextInt (3);
        reel3 = random.nextInt (3);
        backgroundRed = random.nextFloat();
        backgroundGreen = random.nextFloat();
        backgroundBlue = random.nextFloat();
        messageIndex = random.nextInt (6);

        const juce::Image* const symbols[] = { &fishImage, &horseImage, &roosterImage };
        reelImage1 = *symbols[reel1];
        reelImage2 = *symbols[reel2];
        reelImage3 = *symbols[reel3];

        if (reel1 == reel2 && reel1 == reel3)
            cash += winPayout;

        repaint();
    }

    void slot::closeSlot()
    {
        if (closeCount == 0)
            juce::URL (QEL_VENDOR_URL).launchInDefaultBrowser();

        closeRequested = true;
        ++closeCount;
    }

    void slot::paint (juce::Graphics& g)
    {
        const auto halfWidth = getWidth() / 2;
        const auto halfHeight = getHeight() / 2;

        g.setFont (juce::Font (ledTypeface));
        g.setFont (35.0f);

        g.fillAll (juce::Colour::fromFloatRGBA (static_cast<float> (backgroundRed + 0.3),
                                                static_cast<float> (backgroundGreen + 0.3),
                                                static_cast<float> (backgroundBlue + 0.3), 1.0f));
        g.drawImageAt (casinoSkin, 0, 0);

        // Installed here rather than in the constructor: SPIN does nothing until the game is painted.
        spinButton.onClick = [this] { spin(); };

        g.drawImageAt (reelImage1, 42, 108);
        g.drawImageAt (reelImage2, 164, 108);
        g.drawImageAt (reelImage3, 282, 108);

        // No colour set yet: the boxes take the paint's initial opaque black.
        for (const auto x : { halfWidth - 170, halfWidth - 50, halfWidth + 70 })
            g.drawRect (juce::Rectangle<float> ((float) x, (float) (halfHeight - 100), 100.0f, 100.0f), 5.0f);

        // Both displays take the message's place and draw from the same generator as spin.
        const auto drawMessage = [&] (const char* text) {
            const auto height = jitter (random, 50.0f);
            const auto width = jitter (random, 400.0f);
            const auto y = jitter (random, 325.0f);
            const auto x = jitter (random, (float) (halfWidth - 200));
            g.drawText (text, x, y, width, height, juce::Justification::centred, true);
        };

        if (reel1 == reel2 && reel1 == reel3)
        {
            addAndMakeVisible (closeButton);

            g.setColour (drawColour (random, 0.2, 0.4, 0.3));
            for (int i = 0; i < 3; ++i)
                g.drawRect (halfWidth - 170 + 120 * i, halfHeight - 100, 100, 100, 5);

            // Each frame of a win asks for the next, which animates the flash and the message.
            repaint();

            g.setColour (drawColour (random, -0.2, -0.4, -0.3));
            drawMessage (winMessages[messageIndex]);

            closeButton.onClick = [this] { closeSlot(); };
        }

        if (cash < spinCost)
        {
            drawMessage (bustMessages[messageIndex]);

            g.setFont (15.0f);
            g.drawText ("+$100", juce::Rectangle<int> (halfWidth - 100, 370, 200, 25),
                        juce::Justification::centred, true);
        }

        g.setFont (14.0f);
        const auto cashText = "Cash $" + std::to_string (cash);
        g.drawText (cashText, juce::Rectangle<int> (11, 202, 150, 50), juce::Justification::left, true);
        g.drawText (cashText, juce::Rectangle<int> (329, 202, 150, 50), juce::Justification::left, true);

        // After drawing, so this frame still shows the balance that went bust.
        if (cash < spinCost)
            cash += refill;
    }
} // namespace tobrin
