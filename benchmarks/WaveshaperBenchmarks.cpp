/*
 * Registers three kinds of waveshaper benchmark for every block size and formula. The first is the
 * processor's processBlock forced onto each vector kernel level this machine runs, the second is
 * the literal baseline, and the third is each level's bare library functions. All three shape the
 * same refilled stereo signal and report an ns/sample counter. Their names follow the shipped/,
 * baseline and floor/ patterns that RatioSummary splits and pairs, so the two files must stay in
 * step.
 */
#include "WaveshaperBenchmarks.h"

#include "FloorKernel.h"
#include "LiteralProcessBlock.h"
#include "RatioSummary.h"
#include "processor/ParameterIds.h"
#include "processor/dsp/WaveshaperKernel.h"
#include "support/ProcessorTestAccess.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace WaveshaperBenchmarks
{
    namespace
    {
        // 48 kHz also sets the test tone's frequencies and the length of the baseline's smoothing
        // ramps.
        constexpr double sampleRate = 48000.0;
        constexpr int channels = 2;

        // A stereo block and the signal it is refilled with before every pass, so that every variant
        // shapes the same audio each time rather than its own output. The copy is timed in all three
        // variants alike; it costs a few hundredths of a nanosecond per sample.
        struct StereoBlock
        {
            explicit StereoBlock (int numSamples)
                : source (channels, numSamples)
                , block (channels, numSamples)
            {
                // A fixed seed makes the noise, and so every variant's input, identical from run
                // to run.
                juce::Random random (1234);
                for (int ch = 0; ch < channels; ++ch)
                    for (int i = 0; i < numSamples; ++i)
                    {
                        // Channel 0 carries 220 Hz and channel 1 carries 440 Hz; with amplitude
                        // 0.8 and noise within ±0.05, samples stay within ±0.85.
                        const auto cycles = 220.0 * (ch + 1) * i / sampleRate;
                        const auto phase = juce::MathConstants<double>::twoPi * cycles;
                        const auto noise = 0.1f * (random.nextFloat() - 0.5f);
                        source.setSample (ch, i, 0.8f * (float) std::sin (phase) + noise);
                    }
            }

            juce::AudioBuffer<float>& refilled()
            {
                for (int ch = 0; ch < channels; ++ch)
                    block.copyFrom (ch, 0, source, ch, 0, source.getNumSamples());
                return block;
            }

            juce::AudioBuffer<float> source, block;
        };

        void reportNanosecondsPerSample (benchmark::State& state, int numSamples)
        {
            // Counts both channels. At 512 samples an iteration covers 1024 samples, so the
            // inverted rate turns 2 µs per iteration into about 1.95e-9 seconds per sample.
            state.counters["ns/sample"] = benchmark::Counter (double (channels * numSamples),
                                                              benchmark::Counter::kIsIterationInvariantRate
                                                                  | benchmark::Counter::kInvert);
        }

        // The processor at its defaults with the chosen formula, activated for the block size.
        void prepare (ZarnAudioProcessor& processor, bool secondFormula, int numSamples)
        {
            auto* algo = processor.parameters.getParameter (ParameterIds::algo);
            // A normalised 0 selects the first formula and 1 the second; every other parameter
            // stays at its default.
            algo->setValueNotifyingHost (secondFormula ? 1.0f : 0.0f);
            processor.setRateAndBufferSizeDetails (sampleRate, numSamples);
            processor.prepareToPlay (sampleRate, numSamples);
        }

        void shipped (benchmark::State& state, std::string path, bool secondFormula, int numSamples)
        {
            ZarnAudioProcessor processor;
            // The test access forces the chosen level in place of the processor's own choice. The
            // result of named is dereferenced directly, so path must be one of the names that
            // runnablePaths returns.
            ZarnAudioProcessorTestAccess::useKernel (processor, *WaveshaperKernel::named (path.c_str()));
            prepare (processor, secondFormula, numSamples);

            // Past the fade-in of the first blocks.
            StereoBlock audio (numSamples);
            juce::MidiBuffer midi;
            for (int i = 0; i < 100; ++i)
                processor.processBlock (audio.refilled(), midi);

            for (auto _ : state)
            {
                auto& block = audio.refilled();
                processor.processBlock (block, midi);
                // Keeps the shaped output observable so the processing cannot be optimised away.
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            reportNanosecondsPerSample (state, numSamples);
        }

        void baseline (benchmark::State& state, bool secondFormula, int numSamples)
        {
            ZarnAudioProcessor processor;
            prepare (processor, secondFormula, numSamples);
            // The baseline reads this prepared processor's parameters but never calls the
            // processor's own processBlock.
            LiteralProcessBlock literal (processor);
            literal.prepareToPlay (sampleRate);

            StereoBlock audio (numSamples);
            // These hundred untimed blocks also bring the literal path's smoothers to their
            // targets, since their 24-step ramps advance one step per block.
            for (int i = 0; i < 100; ++i)
                literal.processBlock (audio.refilled());

            for (auto _ : state)
            {
                auto& block = audio.refilled();
                literal.processBlock (block);
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            reportNanosecondsPerSample (state, numSamples);
        }

        void bareFunctions (benchmark::State& state, FloorFunctions library, bool secondFormula,
                            int numSamples)
        {
            // The floor has no warm-up and no parameters; each channel is shaped by a single call.
            const auto bare = secondFormula ? library.tanhThenSine : library.sineThenTanh;
            StereoBlock audio (numSamples);

            for (auto _ : state)
            {
                auto& block = audio.refilled();
                for (int ch = 0; ch < channels; ++ch)
                    bare (block.getWritePointer (ch), numSamples);
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            reportNanosecondsPerSample (state, numSamples);
        }

        std::string formulaName (bool secondFormula)
        {
            return secondFormula ? "formula2" : "formula1";
        }
    } // namespace

    const std::vector<int>& blockSizes()
    {
        static const std::vector<int> sizes { 64, 512, 4096 };
        return sizes;
    }

    // The vector levels; the scalar one, for processors below SSE4.2, is the baseline's own formulas.
    std::vector<const char*> runnablePaths()
    {
        std::vector<const char*> paths;
        // Listed from narrowest to widest; RatioSummary treats the last entry as the widest level,
        // so this order matters.
        for (const char* name : { "sse4", "avx2", "avx512" })
            if (WaveshaperKernel::named (name)->runsHere())
                paths.push_back (name);
        return paths;
    }

    std::vector<FloorFunctions> floorLibraries (const std::string& path)
    {
        // Any path other than avx512 and avx2 gets the SSE4 list, so the scalar floor is never
        // registered here.
        if (path == "avx512")
            return FloorAvx512::libraries();
        if (path == "avx2")
            return FloorAvx2::libraries();
        return FloorSse4::libraries();
    }

    void registerAll()
    {
        for (int numSamples : blockSizes())
        {
            for (bool secondFormula : { false, true })
            {
                // For example /formula2/512, the suffix that RatioSummary uses to pair rows.
                const auto suffix = "/" + formulaName (secondFormula) + "/" + std::to_string (numSamples);

                for (std::string path : runnablePaths())
                    RatioSummary::keepFastest (benchmark::RegisterBenchmark (
                        ("shipped/" + path + suffix).c_str(), shipped, path, secondFormula, numSamples));

                // One baseline for each formula and size, shared by the ratios of every path.
                RatioSummary::keepFastest (benchmark::RegisterBenchmark (
                    ("baseline" + suffix).c_str(), baseline, secondFormula, numSamples));

                // Floor rows are registered for every library of every runnable level, and the
                // summary picks the fastest library for each level.
                for (std::string path : runnablePaths())
                    for (const auto& library : floorLibraries (path))
                        RatioSummary::keepFastest (benchmark::RegisterBenchmark (
                            ("floor/" + path + "/" + library.library + suffix).c_str(), bareFunctions,
                            library, secondFormula, numSamples));
            }
        }
    }
} // namespace WaveshaperBenchmarks
