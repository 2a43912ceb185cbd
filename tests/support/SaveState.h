#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The state that a host gets from the processor when it saves a project.
inline juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}
