#pragma once

#include <pluginterfaces/base/ftypes.h>

#include <array>

// The classes that the module's VST3 factory lists, in its order, as every host reads them: the
// framework's audio component and edit controller, then the plug-in compatibility class.

// A four-character code enters a class ID as the word whose most significant byte is its first character.
constexpr Steinberg::uint32 fourCharCode (const char (&code)[5])
{
    using Steinberg::uint32, Steinberg::uint8;
    return uint32 (uint8 (code[0])) << 24 | uint32 (uint8 (code[1])) << 16 | uint32 (uint8 (code[2])) << 8
           | uint32 (uint8 (code[3]));
}

using ClassIdWords = std::array<Steinberg::uint32, 4>;

struct ExpectedClass
{
    const char* category;
    const char* subCategories;
    ClassIdWords idWords;
};

inline constexpr ExpectedClass expectedClasses[] = {
    { "Audio Module Class",
      "Fx|Distortion",
      { 0xABCDEF01, 0x9182FAEB, fourCharCode ("Manu"), fourCharCode ("mqel") } },
    { "Component Controller Class",
      "Fx|Distortion",
      { 0xABCDEF01, 0x1234ABCD, fourCharCode ("Manu"), fourCharCode ("mqel") } },
    { "Plugin Compatibility Class",
      "",
      { 0xABCDEF01, 0xC0DEF00D, fourCharCode ("Manu"), fourCharCode ("mqel") } },
};

inline constexpr int compatibilityClassIndex = 2;
