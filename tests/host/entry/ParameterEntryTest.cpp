#include "support/rawhost/HostFixture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;

// A parameter value that no host should send, NaN, leaves the parameter as it was wherever it
// comes in: a block's parameter changes, the controller, typed text, a saved state. Infinities and
// values past 0..1 are clamped, as ever.
namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    using Point = std::pair<int32, Vst::ParamValue>;

    // The points of one parameter within a block, as a host's automation sends them.
    class PointQueue : public Vst::IParamValueQueue
    {
    public:
        PointQueue (Vst::ParamID parameterId, std::vector<Point> queuePoints)
            : id (parameterId)
            , points (std::move (queuePoints))
        {
        }

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return static_cast<int32> (points.size()); }

        tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, Vst::ParamValue& value) override
        {
            if (index < 0 || index >= getPointCount())
                return kInvalidArgument;

            sampleOffset = points[static_cast<size_t> (index)].first;
            value = points[static_cast<size_t> (index)].second;
            return kResultOk;
        }

        tresult PLUGIN_API addPoint (int32, Vst::ParamValue, int32&) override { return kNotImplemented; }

        tresult PLUGIN_API queryInterface (const TUID, void** obj) override
        {
            *obj = nullptr;
            return kNoInterface;
        }
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }

    private:
        Vst::ParamID id;
        std::vector<Point> points;
    };

    class BlockChanges : public Vst::IParameterChanges
    {
    public:
        void add (Vst::ParamID id, std::vector<Point> points)
        {
            queues.emplace_back (id, std::move (points));
        }

        int32 PLUGIN_API getParameterCount() override { return static_cast<int32> (queues.size()); }

        Vst::IParamValueQueue* PLUGIN_API getParameterData (int32 index) override
        {
            return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t> (index)] : nullptr;
        }

        Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, int32& index) override
        {
            index = -1;
            return nullptr;
        }

        tresult PLUGIN_API queryInterface (const TUID, void** obj) override
        {
            *obj = nullptr;
            return kNoInterface;
        }
        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }

    private:
        std::deque<PointQueue> queues;
    };

    // Runs blocks of a steady tone; true if every output sample of them is a number.
    bool processGivesNumbers (PluginInstance& plugin, int numBlocks,
                              Vst::IParameterChanges* changes = nullptr)
    {
        auto numbers = true;

        for (int block = 0; block < numBlocks; ++block)
        {
            PluginInstance::Channels channels (2, std::vector<float> (blockSize, 0.5f));
            BlockChanges none;
            plugin.process (channels, changes != nullptr && block == 0 ? *changes : none);

            for (const auto& channel : channels)
                numbers = numbers && std::all_of (channel.begin(), channel.end(), [] (float sample) {
                              return std::isfinite (sample);
                          });
        }

        return numbers;
    }

    void toString128 (const char* text, Vst::String128 result)
    {
        size_t i = 0;
        for (; text[i] != 0 && i < 127; ++i)
            result[i] = static_cast<Vst::TChar> (text[i]);

        result[i] = 0;
    }

    std::string lowerAscii (const Vst::TChar* text)
    {
        std::string result;
        for (; *text != 0; ++text)
            result += static_cast<char> (*text >= 'A' && *text <= 'Z' ? *text - 'A' + 'a' : *text);

        return result;
    }

    class ParameterEntryTest : public HostFixture
    {
    protected:
        void SetUp() override
        {
            HostFixture::SetUp();
            if (HasFatalFailure())
                return;

            ASSERT_TRUE (instance->activate (sampleRate, blockSize));
        }

        // The instance, given these changes, ends in the same state as another instance given those.
        void expectSameStateAs (BlockChanges& changes, BlockChanges& otherChanges)
        {
            PluginInstance other (*module.getFactory());
            ASSERT_TRUE (other.isValid() && other.activate (sampleRate, blockSize));
            EXPECT_TRUE (processGivesNumbers (*instance, 2, &changes));
            EXPECT_TRUE (processGivesNumbers (other, 2, &otherChanges));
            EXPECT_EQ (instance->getState(), other.getState());
        }

        Vst::ParamID drive() const { return instance->idOf (u"Drive"); }
        Vst::ParamID input() const { return instance->idOf (u"Input"); }
        Vst::ParamID output() const { return instance->idOf (u"Output"); }
        Vst::ParamID fm() const { return instance->idOf (u"FM"); }
    };
} // namespace

// One bad automation point once poisoned the audio, the saved project and every instance restored
// from it.
TEST_F (ParameterEntryTest, NanForFourParametersInOneBlockLeavesThemAsTheyWere)
{
    const std::pair<Vst::ParamID, double> kept[] = {
        { drive(), 0.3 }, { input(), 0.6 }, { output(), 0.8 }, { fm(), 0.2 }
    };
    for (const auto& [id, value] : kept)
        instance->setParameter (id, value);
    ASSERT_TRUE (processGivesNumbers (*instance, 1));
    const auto stateBefore = instance->getState();

    for (const auto& [id, value] : kept)
        instance->setParameter (id, notANumber);
    EXPECT_TRUE (processGivesNumbers (*instance, 40));

    const auto state = instance->getState();
    EXPECT_EQ (state, stateBefore) << "the saved state holds the values the parameters kept";

    PluginInstance restored (*module.getFactory());
    ASSERT_TRUE (restored.isValid() && restored.setState (state));
    ASSERT_TRUE (restored.activate (sampleRate, blockSize));
    EXPECT_TRUE (processGivesNumbers (restored, 40));

    for (auto* plugin : { instance.get(), &restored })
        for (const auto& [id, value] : kept)
            EXPECT_NEAR (plugin->getController().getParamNormalized (id), value, 1.0e-6) << id;
}

// A block's changes come as points in time, of which the framework applies the last: with the NaN
// points taken out, the last sound point is the one that counts, and a queue of NaN alone changes
// nothing.
TEST_F (ParameterEntryTest, TheLastSoundPointOfEachQueueTakesEffect)
{
    BlockChanges withNan, sound;
    withNan.add (drive(), { { 0, 0.3 }, { 32, notANumber } });
    sound.add (drive(), { { 0, 0.3 } });
    withNan.add (input(), { { 0, notANumber }, { 32, 0.6 } });
    sound.add (input(), { { 32, 0.6 } });
    withNan.add (output(), { { 0, 0.8 }, { 10, notANumber }, { 20, notANumber } });
    sound.add (output(), { { 0, 0.8 } });
    withNan.add (fm(), { { 0, notANumber } });

    expectSameStateAs (withNan, sound);
}

// A host may send far more queues than there are parameters (one per parameter is the rule): the
// NaN in a queue far down the list is hidden as well, and the sound points around it still count.
TEST_F (ParameterEntryTest, ANanFarDownAVeryLongListOfQueuesIsHiddenToo)
{
    BlockChanges withNan, sound;
    for (int i = 0; i < 300; ++i)
        withNan.add (output(), { { 0, 0.8 } });

    sound.add (output(), { { 0, 0.8 } });

    withNan.add (input(), { { 0, notANumber } });
    withNan.add (drive(), { { 0, 0.3 }, { 32, notANumber } });
    sound.add (drive(), { { 0, 0.3 } });

    expectSameStateAs (withNan, sound);
}

TEST_F (ParameterEntryTest, InfinitiesAndValuesPastTheEndsAreClamped)
{
    BlockChanges beyond, ends;
    const std::pair<Vst::ParamID, double> cases[][2] = {
        { { drive(), infinity }, { drive(), 1.0 } },
        { { input(), -infinity }, { input(), 0.0 } },
        { { output(), -0.5 }, { output(), 0.0 } },
        { { fm(), 1.5 }, { fm(), 1.0 } },
    };

    for (const auto& [given, clamped] : cases)
    {
        beyond.add (given.first, { { 0, given.second } });
        ends.add (clamped.first, { { 0, clamped.second } });

        auto& controller = instance->getController();
        EXPECT_EQ (controller.setParamNormalized (given.first, given.second), kResultOk);
        EXPECT_EQ (controller.getParamNormalized (given.first), clamped.second);
    }

    expectSameStateAs (beyond, ends);
}

TEST_F (ParameterEntryTest, ControllerRefusesNanAndKeepsEveryParameterAsItWas)
{
    auto& controller = instance->getController();

    for (const auto& info : instance->getParameters())
    {
        ASSERT_EQ (controller.setParamNormalized (info.id, 0.25), kResultOk);
        EXPECT_EQ (controller.setParamNormalized (info.id, notANumber), kInvalidArgument) << info.id;
        EXPECT_EQ (controller.getParamNormalized (info.id), 0.25) << info.id;
    }
}

// A host's typed entry sends back what the controller reads from the text.
TEST_F (ParameterEntryTest, TextOfNanIsNeitherReadAsAValueNorWritten)
{
    auto& controller = instance->getController();
    instance->setParameter (drive(), 0.3);

    for (const auto& info : instance->getParameters())
    {
        const auto current = controller.getParamNormalized (info.id);

        for (const auto* text : { "nan", "NaN", "-nan" })
        {
            Vst::String128 typed;
            toString128 (text, typed);
            Vst::ParamValue value = 0.5;
            const auto read = controller.getParamValueByString (info.id, typed, value) == kResultOk;
            EXPECT_TRUE (! read || std::abs (value - current) < 1.0e-6)
                << info.id << " " << text << " read as " << value;
        }

        Vst::String128 written {}, currentText {};
        EXPECT_EQ (controller.getParamStringByValue (info.id, notANumber, written), kResultOk);
        EXPECT_EQ (controller.getParamStringByValue (info.id, current, currentText), kResultOk);
        EXPECT_EQ (lowerAscii (written).find ("nan"), std::string::npos) << info.id;
        EXPECT_EQ (toUtf16 (written), toUtf16 (currentText)) << info.id;
    }
}
