/*
 * Measures the cost of painting the processor's editor into an off-screen image, once with every
 * parameter at its default and once with four parameters set beforehand. Each benchmark builds its
 * own processor, applies the settings through its parameters, lets the editor settle on the
 * message loop, then repaints the same image in every iteration. The summary reports the fastest
 * repetition.
 */
#include "EditorPaintBenchmarks.h"

#include "RatioSummary.h"
#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace EditorPaintBenchmarks
{
    namespace
    {
        struct Setting
        {
            const char* id;
            float value;
        };

        // Only the processor's public face: its parameters and createEditor, so that this measures
        // whichever editor the processor makes.
        void paintOneFrame (benchmark::State& state, std::vector<Setting> settings)
        {
            ZarnAudioProcessor processor;
            for (const auto& s : settings)
            {
                auto* parameter = processor.parameters.getParameter (s.id);
                // Values are given in each parameter's own units and converted to its 0 to 1 range
                // before being set.
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (s.value));
            }

            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

            // Lets the attachments and any other asynchronous set-up of the editor settle first.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

            // At least one pixel each way, so an editor of zero size still gives a valid image;
            // the image is cleared once here and then painted over in every iteration.
            juce::Image frame (juce::Image::ARGB, juce::jmax (1, editor->getWidth()),
                               juce::jmax (1, editor->getHeight()), true);

            for (auto _ : state)
            {
                juce::Graphics g (frame);
                editor->paintEntireComponent (g, true);
                // Keeps the writes into the image from being treated as dead stores.
                benchmark::ClobberMemory();
            }

            editor.reset();
        }
    } // namespace

    void registerAll()
    {
        RatioSummary::keepFastest (
            benchmark::RegisterBenchmark ("editor-paint/defaults", paintOneFrame, std::vector<Setting> {})
                ->Unit (benchmark::kMicrosecond));

        // Every readout at 69.
        const std::vector<Setting> praise { { ParameterIds::drive, 7.25f },
                                            { ParameterIds::input, 1.21f },
                                            { ParameterIds::output, 0.70f },
                                            { ParameterIds::fm, 12.80f } };
        RatioSummary::keepFastest (
            benchmark::RegisterBenchmark ("editor-paint/praise-burst", paintOneFrame, praise)
                ->Unit (benchmark::kMicrosecond));
    }
} // namespace EditorPaintBenchmarks
