#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cmath>
#include <thread>

// Plays blocks of random input within ±2 through a prepared processor on a thread of its own, as a
// host's audio thread does, and counts the output samples that are not finite or lie beyond
// anything the plug-in could give (the input when bypassed, at most 1 in magnitude when shaped).
// Header only, so that the in-process and the host tests share it.
class AudioThread
{
public:
    AudioThread (juce::AudioProcessor& p, double sampleRate, int samplesPerBlock)
        : processor (p)
        , blockSize (samplesPerBlock)
    {
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        thread = std::thread ([this] { run(); });
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        keepGoing = false;

        if (thread.joinable())
        {
            thread.join();
            processor.releaseResources();
        }
    }

    // Lets the audio thread play at least n more blocks, the message loop running meanwhile, so that
    // what a test does next overlaps real processing however fast the machine is.
    void waitForBlocks (int n)
    {
        const auto target = blocks.load() + n;

        while (blocks.load() < target)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    int getNumBadSamples() const { return badSamples.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);

        while (keepGoing.load())
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, 4.0f * random.nextFloat() - 2.0f);

            processor.processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (const auto y = buffer.getSample (channel, i);
                        ! std::isfinite (y) || std::abs (y) > 2.0f)
                        ++badSamples;

            ++blocks;
        }
    }

    juce::AudioProcessor& processor;
    const int blockSize;
    std::atomic<bool> keepGoing { true };
    std::atomic<int> blocks { 0 }, badSamples { 0 };
    std::thread thread;
};
