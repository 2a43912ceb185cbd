/*
 * Checks the images and fonts embedded as binary data. Each PNG's header and decoded size must
 * match the table, and chosen pixels of the skins and reel symbols must have the expected colour
 * or transparency. Each font must draw a real glyph for every non-space character the game shows.
 * Images are decoded through JUCE's image cache, headers are read straight from the bytes, and
 * glyph outlines come from typefaces built from memory. For each font the outline of a character
 * it lacks is found first and used as the yardstick for the others.
 */
#include <BinaryData.h>
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    struct EmbeddedImage
    {
        const char* name;
        const char* data;
        int size;
        int width;
        int height;
        int pngColourType; // 2: RGB, 6: RGB with alpha
    };

    const EmbeddedImage embeddedImages[] = {
        { "QEL Skin.png", BinaryData::QEL_Skin_png, BinaryData::QEL_Skin_pngSize, 400, 400, 2 },
        { "casinomodeskin.png", BinaryData::casinomodeskin_png, BinaryData::casinomodeskin_pngSize, 400, 400,
          6 },
        { "fishslot.png", BinaryData::fishslot_png, BinaryData::fishslot_pngSize, 75, 75, 6 },
        { "horseslot.png", BinaryData::horseslot_png, BinaryData::horseslot_pngSize, 75, 75, 6 },
        { "roosterslot.png", BinaryData::roosterslot_png, BinaryData::roosterslot_pngSize, 75, 75, 6 },
        { "favicon-16x16.png", BinaryData::favicon16x16_png, BinaryData::favicon16x16_pngSize, 16, 16, 6 },
        { "android-chrome-512x512.png", BinaryData::androidchrome512x512_png,
          BinaryData::androidchrome512x512_pngSize, 512, 512, 6 },
    };

    // Entries 2 to 4 of embeddedImages: the fish, horse and rooster, in that order. Reordering the
    // table above changes what this array holds.
    const EmbeddedImage reelSymbols[] = { embeddedImages[2], embeddedImages[3], embeddedImages[4] };

    struct EmbeddedFont
    {
        const char* name;
        const char* data;
        int size;
    };

    const EmbeddedFont embeddedFonts[] = {
        { "LEDCALCULATOR.TTF", BinaryData::LEDCALCULATOR_TTF, BinaryData::LEDCALCULATOR_TTFSize },
        { "BAHNSCHRIFT.TTF", BinaryData::BAHNSCHRIFT_TTF, BinaryData::BAHNSCHRIFT_TTFSize },
    };

    // Every text that the slot machine and the editor draw with these two faces.
    const char* const shownTexts[] = {
        "SPIN",        "X",
        "WINNER!",     "DEGENERATE!",
        "KEEP GOING!", "SKILL!",
        "GANGNANT!",   "JACKPOT!",
        "SELL WIFE!",  "SELL KIDS!",
        "EAT MUD!",    "SELL HOME!",
        "SELL CAR!",   "SELL PLUGINS!",
        "+$100",       "Cash $-0123456789",
        "NICE!!",      "WOW!!",
        "INCREDIBLE!", "OUTSTANDING!",
        "PROFOUND!",   "BRAVO!",
        "SUPER",       "SICK!",
        "FUCK YA!",    "YESSS!",
        "WOOOOOO!",    "FUCK BITCHES!!",
        "MINT!!",      "AMAZING!",
        "WONDERFUL!",  "SPECTACULAR!",
        "FANTASTIC!",  "REMARKABLE!",
        "ALGORITHM 1", "ALGORITHM 2",
        "BYPASS",      "0123456789%",
    };

    // The PNG signature is followed by the IHDR chunk: length, type, then its fields.
    struct PngHeader
    {
        juce::String chunkType;
        int width, height, bitDepth, colourType, interlace;
    };

    int bigEndianInt (const char* bytes)
    {
        // Reads four bytes, most significant first, as PNG stores its integers. The unsigned
        // result is cast to int, which holds any real image width or height.
        return (int) juce::ByteOrder::bigEndianInt (bytes);
    }

    PngHeader readPngHeader (const EmbeddedImage& image)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*> (image.data);
        // The PNG signature takes 8 bytes and the IHDR length 4, so the chunk type is at 12, width
        // at 16 and height at 20. Bit depth is at 24 and colour type at 25; 26 and 27 hold
        // compression and filter, which are skipped, and interlace is at 28.
        return { juce::String (image.data + 12, 4),
                 bigEndianInt (image.data + 16),
                 bigEndianInt (image.data + 20),
                 bytes[24],
                 bytes[25],
                 bytes[28] };
    }

    juce::Image decode (const EmbeddedImage& image)
    {
        // Goes through JUCE's image cache, which decodes the bytes; an invalid image comes back
        // when decoding fails, which the first test checks with isValid.
        return juce::ImageCache::getFromMemory (image.data, image.size);
    }

    juce::Path outlineOf (juce::Typeface& typeface, juce::juce_wchar character)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        // Lets the typeface map the character to its glyph number, including any fallback glyph it
        // substitutes.
        typeface.getGlyphPositions (juce::String::charToString (character), glyphs, offsets);

        juce::Path outline;
        // With no glyph the outline stays empty, which the font test reports as a missing
        // character.
        if (! glyphs.isEmpty())
            typeface.getOutlineForGlyph (glyphs.getFirst(), outline);
        return outline;
    }

    bool isClear (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getAlpha() == 0;
    }

    bool isOpaqueBlack (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y) == juce::Colours::black;
    }
} // namespace

TEST (EmbeddedResources, everyImageDecodesToItsSize)
{
    for (const auto& image : embeddedImages)
    {
        SCOPED_TRACE (image.name);
        const auto decoded = decode (image);
        ASSERT_TRUE (decoded.isValid());
        EXPECT_EQ (decoded.getWidth(), image.width);
        EXPECT_EQ (decoded.getHeight(), image.height);
        // Colour type 6 carries alpha, so only those images should decode with an alpha channel;
        // the type 2 skin decodes without one.
        EXPECT_EQ (decoded.hasAlphaChannel(), image.pngColourType == 6);
    }
}

TEST (EmbeddedResources, everyImageIsAn8BitNonInterlacedPngOfItsColourType)
{
    const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

    for (const auto& image : embeddedImages)
    {
        SCOPED_TRACE (image.name);
        // 8 bytes of signature, plus 4 of length, 4 of type, 13 of IHDR data and 4 of CRC, make
        // 33. Asserting more than that keeps every read in readPngHeader inside the data.
        ASSERT_GT (image.size, 33);
        EXPECT_EQ (std::memcmp (image.data, signature, sizeof (signature)), 0);

        const auto header = readPngHeader (image);
        EXPECT_EQ (header.chunkType, "IHDR");
        EXPECT_EQ (header.width, image.width);
        EXPECT_EQ (header.height, image.height);
        EXPECT_EQ (header.bitDepth, 8);
        EXPECT_EQ (header.colourType, image.pngColourType);
        EXPECT_EQ (header.interlace, 0);
    }
}

TEST (EmbeddedResources, editorSkinIsOpaqueGreyBehindTheKnobs)
{
    const auto skin = decode (embeddedImages[0]);
    // The expected grey is compared exactly, alpha included, so each listed point must be fully
    // opaque.
    const juce::Colour grey (31, 31, 31);

    // Corners, and the middles of the four knobs, which the editor draws over.
    for (const auto& [x, y] : { std::pair { 0, 0 },
                                { 399, 0 },
                                { 0, 399 },
                                { 399, 399 },
                                { 200, 200 },
                                { 65, 113 },
                                { 337, 113 },
                                { 337, 285 } })
        EXPECT_EQ (skin.getPixelAt (x, y), grey) << "at " << x << ", " << y;
}

TEST (EmbeddedResources, casinoSkinIsMostlyTransparent)
{
    const auto skin = decode (embeddedImages[1]);
    int clear = 0;

    for (int y = 0; y < skin.getHeight(); ++y)
        for (int x = 0; x < skin.getWidth(); ++x)
            clear += isClear (skin, x, y) ? 1 : 0;

    // Counts only fully transparent pixels; partly transparent edge pixels count as covered. The
    // share must fall between 90% and 98%.
    const auto share = clear / double (skin.getWidth() * skin.getHeight());
    EXPECT_GE (share, 0.90);
    EXPECT_LE (share, 0.98);
}

TEST (EmbeddedResources, casinoSkinBarsFillTheGapsBetweenTheReelBoxes)
{
    const auto skin = decode (embeddedImages[1]);

    for (const int left : { 130, 250 })
    {
        SCOPED_TRACE (left);
        // Two bars, each 20 pixels wide starting at x 130 and 250. Rows 141 to 148 must be opaque
        // black, and rows 140 and 149 clear, so each bar is exactly 8 rows tall.
        for (int x = left; x < left + 20; ++x)
        {
            for (int y = 141; y <= 148; ++y)
                EXPECT_TRUE (isOpaqueBlack (skin, x, y)) << "at " << x << ", " << y;

            EXPECT_TRUE (isClear (skin, x, 140)) << "above, at x " << x;
            EXPECT_TRUE (isClear (skin, x, 149)) << "below, at x " << x;
        }
    }
}

TEST (EmbeddedResources, reelSymbolsAreBlackSilhouettesOnAClearGround)
{
    for (const auto& symbol : reelSymbols)
    {
        SCOPED_TRACE (symbol.name);
        const auto image = decode (symbol);
        // The symbols are square, so the width also serves as the last row index for the corners.
        const auto last = symbol.width - 1;

        for (const auto& [x, y] : { std::pair { 0, 0 }, { last, 0 }, { 0, last }, { last, last } })
            EXPECT_TRUE (isClear (image, x, y)) << "corner " << x << ", " << y;

        int opaque = 0, edge = 0, coloured = 0;
        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                opaque += pixel.getAlpha() == 255 ? 1 : 0;
                edge += (pixel.getAlpha() > 0 && pixel.getAlpha() < 255) ? 1 : 0;
                // Brightness above zero on any pixel that is not fully clear means a colour other
                // than black, which breaks the black-only rule.
                coloured += (pixel.getAlpha() > 0 && pixel.getBrightness() > 0.0f) ? 1 : 0;
            }
        }

        // More than an eighth of the area must be fully opaque: for a 75 x 75 symbol that is more
        // than 703 of its 5625 pixels.
        EXPECT_GT (opaque, symbol.width * symbol.height / 8) << "a solid figure";
        EXPECT_GT (edge, 0) << "anti-aliased edges";
        EXPECT_EQ (coloured, 0) << "black only";
    }
}

TEST (EmbeddedResources, fontsDrawEveryCharacterOfTheTextsTheyShow)
{
    // A character the faces certainly lack: where a face has no glyph it falls back to its
    // missing-glyph box, which has an outline of its own, so a match with it means missing.
    const juce::juce_wchar absent = 0x10fffd;

    for (const auto& font : embeddedFonts)
    {
        SCOPED_TRACE (font.name);
        auto typeface = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
        ASSERT_NE (typeface, nullptr);
        // Built once per font and compared as a path string, so a character that falls back to the
        // same box outline is caught even though its outline is not empty.
        const auto missing = outlineOf (*typeface, absent).toString();

        for (const juce::String text : shownTexts)
        {
            for (const auto character : text)
            {
                // Whitespace has no outline in any face, so spaces in the texts are skipped rather
                // than reported as missing.
                if (juce::CharacterFunctions::isWhitespace (character))
                    continue;

                const auto outline = outlineOf (*typeface, character);
                const auto where = "'" + juce::String::charToString (character) + "' in " + text;
                EXPECT_FALSE (outline.isEmpty()) << where;
                EXPECT_TRUE (outline.toString() != missing) << where << " is the missing-glyph box";
            }
        }
    }
}

TEST (EmbeddedResources, ledFontIsOurOwnDotMatrixFace)
{
    const auto& font = embeddedFonts[0];
    auto typeface = juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
    ASSERT_NE (typeface, nullptr);
    // The framework names a typeface from memory after the font's family on Linux and after its
    // full name on Windows.
#if JUCE_WINDOWS
    EXPECT_EQ (typeface->getName(), "Tobrin Dots Regular");
#else
    EXPECT_EQ (typeface->getName(), "Tobrin Dots");
#endif

    // A capital I is seven rows of dots: three in the top and bottom rows, one in each of the
    // five rows between, every dot a separate square.
    const auto outline = outlineOf (*typeface, 'I');
    int squares = 0;
    // Each dot is drawn as its own closed subpath, so counting subpath starts counts the dots: 3 +
    // 5 + 3 = 11 for the capital I.
    for (juce::Path::Iterator it (outline); it.next();)
        squares += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    EXPECT_EQ (squares, 3 + 5 + 3);
}
