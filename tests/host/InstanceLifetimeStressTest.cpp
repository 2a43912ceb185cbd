#include "support/rawhost/HostFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace Steinberg;

// Orders and races of instances' lives that hosts really produce, many rounds of each, meant to be
// run against the sanitized module as well: instances made on two threads at once, and instances let
// go of in the usual orders while the module's own message thread runs the parameter store's timer.
namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int announcedBlockSize = 32;

    // Larger than announced: the component cuts it into four pieces, which the processor must take as
    // one host block.
    constexpr int hostBlockSize = 4 * announcedBlockSize;

    PluginInstance::Channels constantBlock()
    {
        return PluginInstance::Channels (2, std::vector<float> (hostBlockSize, 0.5f));
    }

    // The output of a block larger than announced that starts Drive ramping: its ramp steps once for
    // the whole block, so it tells whether the processor learned which pieces continue the block.
    PluginInstance::Channels rampingBlockThrough (PluginInstance& instance)
    {
        auto block = constantBlock();
        instance.setParameter (instance.idOf (u"Drive"), 0.9);
        instance.process (block);
        return block;
    }

    // Lets threads start together, as closely as threads can.
    class StartingLine
    {
    public:
        explicit StartingLine (int runners)
            : waiting (runners)
        {
        }

        void arriveAndWait()
        {
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
        }

    private:
        std::atomic<int> waiting;
    };

    std::array<std::unique_ptr<PluginInstance>, 2> makeTwoAtOnce (IPluginFactory& factory)
    {
        std::array<std::unique_ptr<PluginInstance>, 2> made;
        StartingLine line (2);
        auto make = [&] (size_t i) {
            line.arriveAndWait();
            made[i] = std::make_unique<PluginInstance> (factory);
        };

        std::thread other (make, 1);
        make (0);
        other.join();
        return made;
    }

    // A host context whose last release can be held up. The framework's component lets go of its host
    // context under the lock of the module's message thread, so holding that release up holds the
    // message thread still; meanwhile the parameter stores' timers fall due, and all of them run as
    // soon as it is let go.
    class HoldingHostContext : public Vst::IHostApplication
    {
    public:
        void holdNextRelease()
        {
            std::lock_guard<std::mutex> guard (mutex);
            holding = true;
            held = false;
        }

        void waitUntilHeld()
        {
            std::unique_lock<std::mutex> lock (mutex);
            changed.wait (lock, [this] { return held; });
        }

        void letGo()
        {
            std::lock_guard<std::mutex> guard (mutex);
            holding = false;
            changed.notify_all();
        }

        tresult PLUGIN_API getName (Vst::String128 name) override
        {
            return HostApplication::instance().getName (name);
        }

        tresult PLUGIN_API createInstance (TUID cid, TUID interfaceId, void** obj) override
        {
            return HostApplication::instance().createInstance (cid, interfaceId, obj);
        }

        tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) override
        {
            QUERY_INTERFACE (interfaceId, obj, FUnknown::iid, Vst::IHostApplication)
            QUERY_INTERFACE (interfaceId, obj, Vst::IHostApplication::iid, Vst::IHostApplication)
            *obj = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override { return 1; }

        uint32 PLUGIN_API release() override
        {
            std::unique_lock<std::mutex> lock (mutex);
            held = holding;
            changed.notify_all();
            changed.wait (lock, [this] { return ! holding; });
            return 1;
        }

    private:
        std::mutex mutex;
        std::condition_variable changed;
        bool holding = false, held = false;
    };

    // How a host lets go of an instance at the end: which half first, and whether each is terminated
    // before it is released or left to its destructor.
    struct ReleaseOrder
    {
        const char* name;
        bool componentFirst;
        bool terminate;
    };

    constexpr ReleaseOrder releaseOrders[] = {
        { "controller first, terminated", false, true },
        { "component first, terminated", true, true },
        { "controller first, destructors only", false, false },
        { "component first, destructors only", true, false },
    };

    void releaseFirstHalf (PluginInstance& instance, const ReleaseOrder& order)
    {
        if (order.componentFirst)
            instance.releaseComponent (order.terminate);
        else
            instance.releaseController (order.terminate);
    }

    void releaseSecondHalf (PluginInstance& instance, const ReleaseOrder& order)
    {
        if (order.componentFirst)
            instance.releaseController (order.terminate);
        else
            instance.releaseComponent (order.terminate);
    }

    // Gives every parameter a new value, so that each store has values to copy into its tree.
    void moveEveryParameter (PluginInstance& instance, int round)
    {
        const auto value = (round % 10 + 1) / 11.0;

        for (const auto& info : instance.getParameters())
            if ((info.flags & Vst::ParameterInfo::kIsReadOnly) == 0)
                instance.setParameter (info.id, value);
    }

    class InstanceLifetimeStressTest : public HostFixture
    {
    protected:
        std::unique_ptr<PluginInstance> makeInstance (Vst::IHostApplication& hostContext)
        {
            auto made = std::make_unique<PluginInstance> (*module.getFactory(), hostContext);
            EXPECT_TRUE (made->isValid());
            return made;
        }
    };
} // namespace

TEST_F (InstanceLifetimeStressTest, InstancesMadeOnTwoThreadsAtOnceEachTakeTheirOwnHostBlocks)
{
    ASSERT_TRUE (instance->activate (sampleRate, announcedBlockSize));
    const auto expected = rampingBlockThrough (*instance);

    for (int round = 0; round < 40; ++round)
    {
        auto made = makeTwoAtOnce (*module.getFactory());

        for (auto& one : made)
        {
            ASSERT_TRUE (one->isValid());
            ASSERT_TRUE (one->activate (sampleRate, announcedBlockSize));
            EXPECT_EQ (rampingBlockThrough (*one), expected) << "round " << round;
        }

        // Whichever goes first, the other goes on without it.
        const auto goesFirst = static_cast<size_t> (round % 2);
        made[goesFirst].reset();
        auto block = constantBlock();
        made[1 - goesFirst]->process (block);
    }
}

TEST_F (InstanceLifetimeStressTest, InstancesLetGoOfInAnyUsualOrderWhileTheirStoresTimersRun)
{
    // The fixture's instance stays for the whole test, as others do in a host, so that the module's
    // message thread keeps running while the rounds' instances go.
    constexpr int instancesPerRound = 16;
    HoldingHostContext holdingHost;

    for (int round = 0; round < 24; ++round)
    {
        const auto& order = releaseOrders[static_cast<size_t> (round) % std::size (releaseOrders)];
        SCOPED_TRACE (order.name);
        std::vector<std::unique_ptr<PluginInstance>> going;

        for (int i = 0; i < instancesPerRound; ++i)
        {
            going.push_back (makeInstance (HostApplication::instance()));
            ASSERT_TRUE (going.back()->activate (sampleRate, announcedBlockSize));
            moveEveryParameter (*going.back(), round);
            auto block = constantBlock();
            going.back()->process (block);
        }

        const auto allMade = std::chrono::steady_clock::now();

        auto holder = makeInstance (holdingHost);

        for (auto& one : going)
        {
            releaseFirstHalf (*one, order);

            // The controller passes a value to the processor while no component plays.
            if (order.componentFirst)
                moveEveryParameter (*one, round + 1);
        }

        // The message thread is held while the stores' timers fall due (their first comes a tenth of
        // a second after they were made), then let go while two threads let go of the instances, the
        // last made first, as the timers run in the order the instances were made.
        holder->releaseController();
        holdingHost.holdNextRelease();
        std::thread holding ([&holder] { holder->releaseComponent(); });
        holdingHost.waitUntilHeld();
        std::this_thread::sleep_until (allMade + std::chrono::milliseconds (110));
        holdingHost.letGo();

        auto releaseEveryOther = [&] (size_t first) {
            for (auto i = first; i < going.size(); i += 2)
                releaseSecondHalf (*going[going.size() - 1 - i], order);
        };
        std::thread helping (releaseEveryOther, 1);
        releaseEveryOther (0);
        helping.join();
        holding.join();
    }
}
