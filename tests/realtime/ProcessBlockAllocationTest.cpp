/*
 * Checks with AllocationCounter that the processor's processBlock makes no heap allocation or
 * release. The first test shows that the counter sees every allocator family used on its own
 * thread and ignores a malloc made by another thread inside the same window. The main test
 * prepares one processor per bus layout at the largest block size. For each switch setting it runs
 * one block of every size from blockSizes over a shared random buffer, moves the drive knob
 * between blocks and counts only around processBlock. In the last setting SwitchFlipper's thread
 * changes the bypass and algorithm values while the blocks run.
 */
#include "AllocationCounter.h"

#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

namespace
{
    // Keeps an allocation alive as far as the optimiser can tell.
    void* volatile sink = nullptr;

    // Both the prepared maximum block size and the length of the shared sample storage, so every
    // block size tested fits inside what prepareToPlay was told.
    constexpr int largestBlock = 8192;

    // Every size from 0 to 64, then a sweep with odd steps up to 8192 itself.
    std::vector<int> blockSizes()
    {
        std::vector<int> sizes;
        for (int n = 0; n <= 64; ++n)
            sizes.push_back (n);
        // The sweep starts at 192 and goes 192, 319, 446, up to 8066, the last value below 8191.
        // That gives 63 sizes, so with the 65 small ones and the 3 fixed ones the list holds 131
        // sizes.
        for (int n = 65 + 127; n < largestBlock - 1; n += 127)
            sizes.push_back (n);
        // 4096 and the two sizes at the top of the range are added by hand, so the largest
        // prepared block and the one just below it are always run.
        for (int n : { 4096, largestBlock - 1, largestBlock })
            sizes.push_back (n);
        return sizes;
    }

    // Accepts any layout, so that a host forcing fewer inputs than outputs can be imitated.
    struct AnyLayoutProcessor : ZarnAudioProcessor
    {
        // Lets setBusesLayout accept the mono-into-stereo layout below, which the processor's own
        // check is not relied on to allow.
        bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }
    };

    struct Layout
    {
        const char* name;
        juce::AudioChannelSet input, output;
    };

    enum class Switches
    {
        formula1,
        formula2,
        bypassed,
        flippedByAnotherThread
    };

    const char* describe (Switches s)
    {
        switch (s)
        {
            case Switches::formula1:
                return "formula 1";
            case Switches::formula2:
                return "formula 2";
            case Switches::bypassed:
                return "bypassed";
            case Switches::flippedByAnotherThread:
                return "switches flipped by another thread";
        }
        // Reached only for a value outside the four enumerators; it keeps the function returning
        // on every path.
        return "";
    }

    // Flips both switches as fast as it can, out of step, so that batches see them move.
    class SwitchFlipper
    {
    public:
        SwitchFlipper (std::atomic<float>& bypassValue, std::atomic<float>& algoValue)
            : thread ([this, &bypassValue, &algoValue] {
                // Algorithm flips on every pass and bypass is on one pass in seven. The periods 2
                // and 7 differ, so over 14 passes every pairing of the two values occurs.
                for (unsigned n = 0; ! stop.load(); ++n)
                {
                    algoValue.store ((n & 1) != 0 ? 1.0f : 0.0f, std::memory_order_relaxed);
                    bypassValue.store ((n % 7) == 0 ? 1.0f : 0.0f, std::memory_order_relaxed);
                }
            })
        {
        }

        ~SwitchFlipper()
        {
            // The loop reads stop on each pass, so it ends on its next check. The join makes sure
            // the thread no longer writes the parameter values once the flipper is gone.
            stop = true;
            thread.join();
        }

    private:
        // Declared before thread so that it is initialised to false before the thread starts and
        // reads it; swapping the two members would let the lambda read an unconstructed atomic.
        std::atomic<bool> stop { false };
        std::thread thread;
    };
} // namespace

TEST (AllocationCounter, SeesEveryKindOfAllocationOnItsOwnThreadOnly)
{
    std::atomic<int> step { 0 };
    // Waits until the counter exists and the main thread's own allocations are done, then
    // allocates and frees once while the counter is still alive. The count therefore stays at 10
    // only if other threads are ignored.
    std::thread other ([&step] {
        while (step.load() == 0)
            std::this_thread::yield();
        sink = std::malloc (24);
        std::free (sink);
        step = 2;
    });

    long allocations = 0, releases = 0;
    {
        AllocationCounter counter;

        sink = new int (1);
        delete static_cast<int*> (sink);
        sink = new int[3];
        delete[] static_cast<int*> (sink);
        // The nothrow new is paired with the nothrow operator delete, so that variant of release
        // is counted too.
        sink = new (std::nothrow) double;
        operator delete (sink, std::nothrow);
        sink = operator new (64, std::align_val_t (64));
        operator delete (sink, std::align_val_t (64));
        sink = std::malloc (10);
        // malloc and realloc are counted as two allocations, but only the one free below is
        // counted as a release. The expected totals of 10 and 8 depend on realloc not counting the
        // old block as released.
        sink = std::realloc (sink, 1000);
        std::free (sink);
        sink = std::calloc (4, 4);
        std::free (sink);
        void* aligned = nullptr;
        // If posix_memalign fails, nothing is allocated or freed here, and the expected allocation
        // count of 10 would not be reached.
        if (posix_memalign (&aligned, 32, 100) == 0)
            std::free (aligned);
        sink = aligned_alloc (64, 128);
        std::free (sink);
        // The text is declared after the counter, so it is destroyed before the counter. Its
        // buffer's release still falls outside the counts, because they are read before the scope
        // closes.
        juce::String text ("long enough not to fit in any small-string buffer at all");
        sink = const_cast<char*> (text.toRawUTF8());

        step = 1;
        // Keeps the counter alive until the other thread has finished its malloc and free.
        while (step.load() != 2)
            std::this_thread::yield();

        allocations = counter.allocations();
        releases = counter.releases();
    }
    other.join();

    // new, new[], nothrow new, aligned new, malloc, realloc, calloc, posix_memalign, aligned_alloc and the
    // string; all but the string are released inside the window.
    EXPECT_EQ (allocations, 10);
    // Eight releases: delete, delete[], nothrow delete, aligned delete, and four frees after
    // realloc, calloc, posix_memalign and aligned_alloc.
    EXPECT_EQ (releases, 8);
}

TEST (ProcessBlock, AllocatesNothingAtAnyBlockSizeInMonoAndStereo)
{
    const Layout layouts[] = {
        { "mono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono() },
        { "stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo() },
        { "mono into stereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() },
    };
    // Built once, before any counter exists, so that the vector's allocation is never inside a
    // measured window.
    const auto sizes = blockSizes();

    for (const auto& layout : layouts)
    {
        // A fresh processor for each layout, so that state from one layout's run does not carry
        // into the next.
        AnyLayoutProcessor processor;
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout.input);
        buses.outputBuses.add (layout.output);
        ASSERT_TRUE (processor.setBusesLayout (buses));
        processor.setRateAndBufferSizeDetails (44100.0, largestBlock);
        processor.prepareToPlay (44100.0, largestBlock);

        // The buffer gets as many channels as the output bus has. In the mono-into-stereo case
        // processBlock therefore receives two channels while the input bus is mono.
        const int channels = layout.output.size();
        juce::AudioBuffer<float> storage (channels, largestBlock);
        // A fixed seed fills every channel with the same sequence of values in [-2, 2) on every
        // run, so that a failure can be repeated.
        juce::Random random (7);
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < largestBlock; ++i)
                storage.setSample (ch, i, random.nextFloat() * 4.0f - 2.0f);
        juce::MidiBuffer midi;

        auto& parameters = processor.parameters;
        // Converts the plain value to the parameter's normalised range before setting it. Every
        // call happens outside the counted window, so any allocation made while notifying
        // listeners is not counted.
        auto set = [&parameters] (const char* id, float value) {
            auto* parameter = parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        };

        for (auto switches :
             { Switches::formula1, Switches::formula2, Switches::bypassed, Switches::flippedByAnotherThread })
        {
            // Formula 2 turns the algorithm on only in its own case. Every other case, including
            // the flipped one, starts with algorithm 0 and bypass 0 unless bypassed is chosen.
            set (ParameterIds::algo, switches == Switches::formula2 ? 1.0f : 0.0f);
            set (ParameterIds::bypass, switches == Switches::bypassed ? 1.0f : 0.0f);

            // Lives for one switch setting only; its destructor joins the flipping thread before
            // the next setting sets the parameters again.
            std::unique_ptr<SwitchFlipper> flipper;
            if (switches == Switches::flippedByAnotherThread)
                flipper =
                    std::make_unique<SwitchFlipper> (*parameters.getRawParameterValue (ParameterIds::bypass),
                                                     *parameters.getRawParameterValue (ParameterIds::algo));

            for (size_t k = 0; k < sizes.size(); ++k)
            {
                // A knob moving between blocks keeps the smoothers ramping.
                set (ParameterIds::drive, 1.0f + static_cast<float> (k % 10));

                // Refers to the first sizes[k] samples of storage without owning them. Each block
                // therefore processes what earlier blocks left in the storage.
                juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), channels, sizes[k]);

                long allocations = 0, releases = 0;
                {
                    AllocationCounter counter;
                    processor.processBlock (block, midi);
                    allocations = counter.allocations();
                    releases = counter.releases();
                }

                // Built after the counter is destroyed, so the string concatenation is not
                // counted.
                const auto where = std::string (layout.name) + ", " + describe (switches) + ", "
                                   + std::to_string (sizes[k]) + " samples";
                EXPECT_EQ (allocations, 0) << where;
                EXPECT_EQ (releases, 0) << where;
            }
        }
    }
}
