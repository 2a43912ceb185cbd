#include "ZarnAudioProcessorEditor.h"

#include "editor/EditorLayout.h"
#include "editor/PraiseBurst.h"
#include "processor/ParameterIds.h"
#include "processor/ZarnAudioProcessor.h"

#include <BinaryData.h>

namespace
{
    // Functions rather than globals: the framework's colour constants are themselves globals.
    juce::Colour backgroundColour()
    {
        return juce::Colours::black.brighter (0.14f);
    }
    juce::Colour bypassedColour()
    {
        return juce::Colours::red.darker (1.1f);
    }

    template <size_t numPoints>
    juce::Path pathThrough (const EditorCurves::Curve<numPoints>& curve)
    {
        juce::Path path;
        path.preallocateSpace (int (3 * (numPoints + 1))); // one allocation per path
        path.startNewSubPath (curve.start);

        for (const auto& point : curve.points)
            path.lineTo (point);

        return path;
    }
} // namespace

ZarnAudioProcessorEditor::ZarnAudioProcessorEditor (ZarnAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , bahnschriftTypeface (juce::Typeface::createSystemTypefaceFor (BinaryData::BAHNSCHRIFT_TTF,
                                                                    BinaryData::BAHNSCHRIFT_TTFSize))
    , audioProcessor (p)
{
    random.setSeedRandomly();
    startTimer (180000);

    const auto repaintEditor = [this] { repaint(); };

    for (auto* knob : { &driveSlider, &inputSlider, &outputSlider, &fmSlider })
    {
        knob->setLookAndFeel (&knobLookAndFeel);
        knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Replaced by the parameter's own range once the attachment is made.
        knob->setRange (0.0, 10.0, 0.1);
        knob->onValueChange = repaintEditor;
        addAndMakeVisible (*knob);
    }

    for (auto* toggle : { &algoButton, &bypassButton })
    {
        toggle->setToggleable (true);
        toggle->setSize (20, 20);
        addAndMakeVisible (*toggle);
        // Hover and press change the state too, so these repaint the window as well.
        toggle->onStateChange = repaintEditor;
    }

    auto& store = audioProcessor.parameters;
    driveAttachment = std::make_unique<SliderAttachment> (store, ParameterIds::drive, driveSlider);
    inputAttachment = std::make_unique<SliderAttachment> (store, ParameterIds::input, inputSlider);
    outputAttachment = std::make_unique<SliderAttachment> (store, ParameterIds::output, outputSlider);
    fmAttachment = std::make_unique<SliderAttachment> (store, ParameterIds::fm, fmSlider);
    algoAttachment = std::make_unique<ButtonAttachment> (store, ParameterIds::algo, algoButton);
    bypassAttachment = std::make_unique<ButtonAttachment> (store, ParameterIds::bypass, bypassButton);

    setSize (400, 400);
}

ZarnAudioProcessorEditor::~ZarnAudioProcessorEditor()
{
    // The editor never installs a default look-and-feel; this only clears the shared setting.
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void ZarnAudioProcessorEditor::resized()
{
    const auto bounds = EditorLayout::controlBounds (getWidth(), getHeight());
    fmSlider.setBounds (bounds.fm);
    inputSlider.setBounds (bounds.input);
    driveSlider.setBounds (bounds.drive);
    outputSlider.setBounds (bounds.output);
    bypassButton.setBounds (bounds.bypass);
    algoButton.setBounds (bounds.algo);
    slotMachine.setBounds (bounds.slotMachine);
}

void ZarnAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.setFont (juce::Font (bahnschriftTypeface));
    const bool algoOn = algoButton.getToggleState();
    const bool bypassOn = bypassButton.getToggleState();

    // The image cache serves the decoded skin; the editor keeps no copy of its own.
    const auto skin =
        juce::ImageCache::getFromMemory (BinaryData::QEL_Skin_png, BinaryData::QEL_Skin_pngSize);
    g.fillAll (backgroundColour());
    g.setColour (backgroundColour());
    g.drawImageAt (skin, 0, 0);

    g.setColour (bypassOn ? bypassedColour() : juce::Colours::white);

    const EditorCurves::KnobValues knobs { driveSlider.getValue(), inputSlider.getValue(),
                                           outputSlider.getValue(), fmSlider.getValue() };
    drawCurves (g, EditorCurves::curvePoints (knobs, getHeight()));

    const auto percents = EditorCurves::readoutPercents (knobs);
    drawReadouts (g, percents);
    drawPraiseBurst (g, percents);
    drawLabels (g, algoOn, bypassOn);

    // Last: X only sets the flag, and this paint is the first to see it.
    if (slotMachine.closeRequested)
        handBack();
}

void ZarnAudioProcessorEditor::drawCurves (juce::Graphics& g, const EditorCurves::Curves& curves) const
{
    const juce::Path paths[] = { pathThrough (curves.fm), pathThrough (curves.input),
                                 pathThrough (curves.drive), pathThrough (curves.output) };

    for (const auto& path : paths)
        g.strokePath (path, juce::PathStrokeType (1.5f));
}

void ZarnAudioProcessorEditor::drawReadouts (juce::Graphics& g, const EditorCurves::Percents& percents) const
{
    const auto draw = [&g] (int percent, juce::Rectangle<float> box) {
        g.drawText (juce::String (percent) + "%", box, juce::Justification::centred, true);
    };

    g.setFont (30.0f);
    draw (percents.fm, { 149.0f, 114.0f, 100.0f, 50.0f });
    g.setFont (20.0f);
    draw (percents.input, { 15.0f, 71.0f, 100.0f, 25.0f });
    draw (percents.drive, { 288.0f, 71.0f, 100.0f, 25.0f });
    draw (percents.output, { 288.0f, 242.0f, 100.0f, 25.0f });
}

void ZarnAudioProcessorEditor::drawPraiseBurst (juce::Graphics& g, const EditorCurves::Percents& percents)
{
    juce::Random burstRandom;

    if (! EditorCurves::praiseBurstRuns (percents))
        return;

    for (int n = 0; n < PraiseBurst::messagesPerPaint; ++n)
    {
        burstRandom.setSeedRandomly();
        const auto message = PraiseBurst::drawMessage (burstRandom, getWidth(), getHeight());

        g.setFont (juce::Font (slotMachine.ledTypeface));
        g.setFont (float (message.fontHeight));
        g.setColour (message.colour);
        g.drawText (PraiseBurst::praiseMessages[size_t (message.index)], message.box,
                    juce::Justification::left, true);

        // The burst has no state: asking for the next frame keeps it going while the readouts stay at 69.
        repaint();
    }
}

void ZarnAudioProcessorEditor::drawLabels (juce::Graphics& g, bool algoOn, bool bypassOn) const
{
    // A fresh font, so the labels are at the typeface's default height whatever came before.
    g.setFont (juce::Font (bahnschriftTypeface));

    const juce::Rectangle<float> algoBox { -5.0f, 283.0f, 100.0f, 25.0f };
    const juce::Rectangle<float> bypassBox { -8.0f, 234.0f, 80.0f, 25.0f };

    g.drawText (algoOn ? "ALGORITHM 2" : "ALGORITHM 1", algoBox, juce::Justification::centred, true);

    if (algoOn)
    {
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle ({ 19.95f, 269.3f, 11.0f, 11.0f }, 3.0f);
    }

    if (bypassOn)
        g.setColour (bypassedColour());

    g.drawText ("BYPASS", bypassBox, juce::Justification::centred, true);

    if (bypassOn)
    {
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle ({ 19.95f, 219.3f, 11.0f, 11.0f }, 3.0f);
    }
}

std::array<juce::Component*, 6> ZarnAudioProcessorEditor::controlsInHandOverOrder() noexcept
{
    return { &inputSlider, &outputSlider, &driveSlider, &fmSlider, &algoButton, &bypassButton };
}

void ZarnAudioProcessorEditor::timerCallback()
{
    slotMachine.closeRequested = false;

    for (auto* control : controlsInHandOverOrder())
        control->setVisible (false);

    // The first time this makes the game the front child; later it only shows it again.
    addAndMakeVisible (slotMachine);
}

void ZarnAudioProcessorEditor::handBack()
{
    slotMachine.setVisible (false);

    for (auto* control : controlsInHandOverOrder())
        control->setVisible (true);

    // The flag stays set until the next timer event, so every paint until then restarts the
    // countdown: the game returns a random time after the editor's last paint.
    random.setSeedRandomly();
    startTimer (random.nextInt (600000));
    ++slotMachine.closeCount;
}
