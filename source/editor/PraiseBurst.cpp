/*
 * Keeps the fixed message list and turns one generator into one message's box, font height, opaque
 * colour and list index.
 */
#include "PraiseBurst.h"

const std::array<const char*, 18> PraiseBurst::praiseMessages {
    "NICE!!", "WOW!!",    "INCREDIBLE!", "OUTSTANDING!", "PROFOUND!",  "BRAVO!",
    "SUPER",  "SICK!",    "FUCK YA!",    "YESSS!",       "WOOOOOO!",   "FUCK BITCHES!!",
    "MINT!!", "AMAZING!", "WONDERFUL!",  "SPECTACULAR!", "FANTASTIC!", "REMARKABLE!",
};

PraiseBurst::Message PraiseBurst::drawMessage (juce::Random& random, int editorWidth,
                                               int editorHeight) noexcept
{
    // Each draw in its own statement: the order of the draws is the order of these lines.
    const int x = random.nextInt (editorWidth);
    const int y = random.nextInt (editorHeight);
    // nextInt(n) gives 0 to n-1, so width is a multiple of 100 up to 9900 and may be zero.
    const int width = random.nextInt (100) * 100;
    const int height = random.nextInt (100);
    const int fontHeight = random.nextInt (35);
    const float blue = random.nextFloat();
    const float green = random.nextFloat();
    const float red = random.nextFloat();
    const int index = random.nextInt ((int) praiseMessages.size());

    // The box starts 20 units left of the drawn x, and the colour takes red, green, blue, the
    // reverse of their draw order.
    return {
        { x - 20, y, width, height }, fontHeight, juce::Colour::fromFloatRGBA (red, green, blue, 1.0f), index
    };
}
