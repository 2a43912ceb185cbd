#include "processor/state/FrameworkStateTrailer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// What the framework is handed for a state from outside: its trailer only where it fits, holding only
// the host's bypass.
namespace
{
    using Bytes = std::vector<uint8_t>;

    Bytes bytesOf (const std::string& text)
    {
        return { text.begin(), text.end() };
    }

    Bytes operator+ (Bytes left, const Bytes& right)
    {
        left.insert (left.end(), right.begin(), right.end());
        return left;
    }

    Bytes uint64Bytes (uint64_t value)
    {
        Bytes bytes;
        for (int i = 0; i < 8; ++i)
            bytes.push_back ((uint8_t) (value >> (8 * i)));

        return bytes;
    }

    const Bytes marker = bytesOf ("JUCEPrivateData");

    // [int64 0][private tree][uint64 its size][marker], with the size as given.
    Bytes trailer (const Bytes& privateTree, uint64_t claimedSize)
    {
        return uint64Bytes (0) + privateTree + uint64Bytes (claimedSize) + marker;
    }

    Bytes trailer (const Bytes& privateTree)
    {
        return trailer (privateTree, privateTree.size());
    }

    // The framework's private tree as it writes it: its type, one property "Bypass" with a bool value
    // (one byte: marker 2 for true, 3 for false) and no children.
    Bytes bypassTree (bool bypass)
    {
        return marker + Bytes { 0, 1, 1 } + bytesOf ("Bypass")
               + Bytes { 0, 1, 1, (uint8_t) (bypass ? 2 : 3), 0 };
    }

    const Bytes emptyTrailer = trailer ({});
    const Bytes statePart = bytesOf ("Param") + Bytes { 0, 0, 0 }; // a tree of no properties and children
} // namespace

TEST (FrameworkStateTrailer, StatesOfTheFrameworksShapeAreHandedOnAsTheyAre)
{
    const Bytes states[] = {
        statePart + trailer (bypassTree (true)),
        statePart + trailer (bypassTree (false)),
        statePart + emptyTrailer,
        trailer (bypassTree (true)), // nothing before the trailer
        emptyTrailer,
    };

    for (const auto& state : states)
        EXPECT_EQ (FrameworkStateTrailer::forFramework (state), state) << state.size();
}

TEST (FrameworkStateTrailer, AStateWithoutATrailerThatFitsIsHandedOnWholeBeforeAnEmptyTrailer)
{
    const auto alone = trailer (bypassTree (true));

    const Bytes states[] = {
        {},
        statePart,
        marker,                                                            // no room for a size
        Bytes (40, 0) + uint64Bytes ((uint64_t (1) << 40) + 100) + marker, // reaches before the state
        Bytes (40, 0) + uint64Bytes (~uint64_t (0)) + marker,
        Bytes (40, 0) + uint64Bytes (33) + marker, // one byte too many for the zero before it
        uint64Bytes (0) + bypassTree (true) + uint64Bytes (bypassTree (true).size() + 1) + marker,
        Bytes (alone.begin() + 1, alone.end()),                                         // the zero cut short
        statePart + uint64Bytes (0) + uint64Bytes (0) + bytesOf ("JUCEPrivateDat\xc1"), // not the marker
    };

    for (const auto& state : states)
        EXPECT_EQ (FrameworkStateTrailer::forFramework (state), state + emptyTrailer) << state.size();
}

// The framework takes the bypass as the private tree's "Bypass" read as a bool, false where there is
// none or the tree is not one.
TEST (FrameworkStateTrailer, AFittingTrailerIsHandedOnHoldingOnlyTheHostBypassOfItsPrivateTree)
{
    const Bytes intOne = { 1, 5, 1, 1, 0, 0, 0 }, intZero = { 1, 5, 1, 0, 0, 0, 0 };
    const Bytes textTrue = Bytes { 1, 6, 5 } + bytesOf ("true") + Bytes { 0 };

    struct Case
    {
        Bytes privateTree;
        bool bypass;
    };
    const Case cases[] = {
        { bytesOf ("Other") + Bytes { 0, 1, 2 } + bytesOf ("x") + Bytes { 0 } + intZero + bytesOf ("Bypass")
              + Bytes { 0 } + intOne + Bytes { 1, 1 } + bypassTree (false),
          true },
        { bytesOf ("Other") + Bytes { 0, 1, 1 } + bytesOf ("Bypass") + Bytes { 0 } + intZero + Bytes { 0 },
          false },
        { bytesOf ("Other") + Bytes { 0, 1, 1 } + bytesOf ("Bypass") + Bytes { 0 } + textTrue + Bytes { 0 },
          true },
        { bytesOf ("Other") + Bytes { 0, 0, 0 }, false }, // no bypass
        { Bytes { 0 } + bypassTree (true), false },       // no tree
        { Bytes (3, 0xff), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (FrameworkStateTrailer::forFramework (statePart + trailer (c.privateTree)),
                   statePart + trailer (bypassTree (c.bypass)))
            << c.privateTree.size();

    // A size that just fits: the private tree is the 32 bytes from the zero on, and nothing is before it.
    EXPECT_EQ (FrameworkStateTrailer::forFramework (Bytes (40, 0) + uint64Bytes (32) + marker),
               trailer (bypassTree (false)));
}

TEST (FrameworkStateTrailer, APrivateTreeNestedFarPastAnyRealOneIsReadToItsBypass)
{
    // Each level a tree "n" of one property and one child: the outermost holds the bypass.
    Bytes nested = bytesOf ("n") + Bytes { 0, 1, 1 } + bytesOf ("Bypass") + Bytes { 0, 1, 1, 2, 1, 1 };
    for (int level = 0; level < 300000; ++level)
        nested.insert (nested.end(), { 'n', 0, 0, 1, 1 });

    EXPECT_EQ (FrameworkStateTrailer::forFramework (statePart + trailer (nested)),
               statePart + trailer (bypassTree (true)));
}
