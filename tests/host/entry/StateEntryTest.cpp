/*
 * Builds component states by hand around the framework's trailer and hands them to fresh or
 * already-used instances. Each test checks the state saved back and the parameter values: for a
 * trailer whose size cannot fit, a very deep private tree, a state with no trailer, and a restored
 * host bypass. withoutTrailer and withTrailer cut a saved state's trailer off and put a new one
 * on. changeSettings first gives an instance known Drive and bypass values. Every 8-byte integer
 * here is little-endian.
 */
#include "support/rawhost/HostFixture.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;

// States handed to the component as a host hands them over: the framework's own trailer at the end
// of a state ([int64 0][private tree][uint64 size]["JUCEPrivateData"]) is read only where it is sound.
namespace
{
    using Bytes = std::vector<char>;

    const std::string trailerMarker = "JUCEPrivateData";

    // Least significant byte first: 33, for example, becomes the bytes 33, 0, 0, 0, 0, 0, 0, 0.
    void appendUint64 (Bytes& bytes, uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back (static_cast<char> (value >> (8 * i)));
    }

    // Reads the layout appendUint64 writes, from byte 7 down to byte 0, so byte 0 ends lowest. The
    // uint8_t cast keeps char values above 127 from sign-extending.
    uint64_t readUint64 (const char* bytes)
    {
        uint64_t value = 0;
        for (int i = 8; --i >= 0;)
            value = (value << 8) | static_cast<uint8_t> (bytes[i]);

        return value;
    }

    // What a saved state holds before its trailer.
    Bytes withoutTrailer (const Bytes& state)
    {
        // Assumes the state ends in a trailer, with its size field 8 bytes before the marker. For
        // the 63-byte state of the first test, this is 63 - 15 - 8 = 40.
        const auto sizeAt = state.size() - trailerMarker.size() - 8;
        const auto privateSize = readUint64 (state.data() + sizeAt);
        // Also drops the leading 8-byte zero, so the state is cut at sizeAt - privateSize - 8.
        return { state.begin(), state.begin() + static_cast<std::ptrdiff_t> (sizeAt - privateSize - 8) };
    }

    Bytes withTrailer (Bytes state, const Bytes& privateSection)
    {
        appendUint64 (state, 0);
        state.insert (state.end(), privateSection.begin(), privateSection.end());
        appendUint64 (state, privateSection.size());
        state.insert (state.end(), trailerMarker.begin(), trailerMarker.end());
        return state;
    }

    Vst::ParamID hostBypassOf (const PluginInstance& plugin)
    {
        for (const auto& info : plugin.getParameters())
            if ((info.flags & Vst::ParameterInfo::kIsBypass) != 0)
                return info.id;

        // kNoParamId when no parameter carries the kIsBypass flag.
        return Vst::kNoParamId;
    }

    // Drive at 0.7 and the host's bypass as given, processed so that the processor holds them.
    void changeSettings (PluginInstance& plugin, bool hostBypass)
    {
        // The processor takes the values only through a processed block, hence activate, set,
        // process, then deactivate.
        ASSERT_TRUE (plugin.activate (44100.0, 64));
        plugin.setParameter (plugin.idOf (u"Drive"), 0.7);
        plugin.setParameter (hostBypassOf (plugin), hostBypass ? 1.0 : 0.0);
        PluginInstance::Channels block (2, std::vector<float> (64, 0.25f));
        plugin.process (block);
        plugin.deactivate();
    }

    using StateEntryTest = HostFixture;
} // namespace

TEST_F (StateEntryTest, ATrailerWhoseSizeDoesNotFitInTheStateLeavesEverythingAsItWas)
{
    changeSettings (*instance, true);
    const auto before = instance->getState();

    // 40 bytes, then a size and the marker: 63 bytes in all.
    for (const auto claimedSize :
         { (uint64_t (1) << 40) + 100, ~uint64_t (0), uint64_t (1) << 63, uint64_t (33) })
    {
        Bytes state (40, 0);
        appendUint64 (state, claimedSize);
        state.insert (state.end(), trailerMarker.begin(), trailerMarker.end());
        ASSERT_EQ (state.size(), 63u);

        // The result is not checked; the test only requires that nothing changed.
        instance->setState (state);

        EXPECT_EQ (instance->getState(), before) << claimedSize;
        EXPECT_NEAR (instance->getController().getParamNormalized (instance->idOf (u"Drive")), 0.7, 1.0e-6);
        EXPECT_EQ (instance->getController().getParamNormalized (hostBypassOf (*instance)), 1.0);
    }
}

TEST_F (StateEntryTest, APrivateSectionNestedVeryDeepIsReadWithoutExhaustingTheStack)
{
    changeSettings (*instance, false);
    const auto saved = instance->getState();

    // 300 000 trees, each the only child of the one before: 2.4 MB.
    Bytes nested;
    for (int level = 0; level < 300000; ++level)
        nested.insert (nested.end(), { 'n', 'o', 'd', 'e', 0, 0, 1, 1 });

    PluginInstance target (*module.getFactory());
    ASSERT_TRUE (target.isValid());
    // The saved body keeps Drive at 0.7, and only its trailer is swapped for the deep one.
    ASSERT_TRUE (target.setState (withTrailer (withoutTrailer (saved), nested)));

    // Saving yields exactly the original bytes, so the deep section changed nothing, and the
    // bypass stays off as it was saved.
    EXPECT_EQ (target.getState(), saved);
    EXPECT_EQ (target.getController().getParamNormalized (hostBypassOf (target)), 0.0);
}

TEST_F (StateEntryTest, ASavedStateWithOrWithoutItsTrailerRestoresAndSavesBackByteForByte)
{
    changeSettings (*instance, false);
    const auto saved = instance->getState();
    // Makes sure saved really has a trailer, so the loop tries two different states.
    ASSERT_GT (saved.size(), withoutTrailer (saved).size());

    for (const auto& state : { saved, withoutTrailer (saved) })
    {
        PluginInstance target (*module.getFactory());
        ASSERT_TRUE (target.isValid());
        ASSERT_TRUE (target.setState (state));

        EXPECT_NEAR (target.getController().getParamNormalized (target.idOf (u"Drive")), 0.7, 1.0e-6);
        // Even the state without a trailer saves back with the full trailer, byte for byte.
        EXPECT_EQ (target.getState(), saved) << state.size() << " bytes";
    }
}

TEST_F (StateEntryTest, TheHostBypassSavedInTheTrailerIsRestored)
{
    // Both directions are tried, so a restore that leaves the bypass as it stood fails in one of
    // them.
    for (const auto hostBypass : { true, false })
    {
        PluginInstance source (*module.getFactory());
        ASSERT_TRUE (source.isValid());
        changeSettings (source, hostBypass);
        const auto saved = source.getState();

        // A target whose host bypass stands the other way first.
        PluginInstance target (*module.getFactory());
        ASSERT_TRUE (target.isValid());
        // The target starts with the opposite bypass and has been activated and deactivated before
        // its state is set.
        changeSettings (target, ! hostBypass);
        ASSERT_TRUE (target.setState (saved));

        EXPECT_EQ (target.getController().getParamNormalized (hostBypassOf (target)), hostBypass ? 1.0 : 0.0);
        EXPECT_EQ (target.getState(), saved);
    }
}
