/*
 * Tests the plugin editor through EditorFixture: its fixed size, the four knobs and two toggles
 * bound to parameters, their bounds and child order, and how parameter changes reach the controls
 * and ask for repaints. The access struct reaches the editor's private members. Each case table
 * pairs a parameter id with an accessor, so one loop covers every control of a kind. Clicks and
 * writes from another thread are handled asynchronously, so those tests pump the message loop
 * until the expected state appears. The last tests close and reopen the editor to check what is
 * torn down and what is rebuilt.
 */
#include "support/EditorFixture.h"

#include <thread>

namespace
{
    using Access = ZarnAudioProcessorEditorTestAccess;

    // One row per knob: its parameter id, the accessor for its slider, the range and default it
    // must take from that parameter, and where it must sit in the 400 by 400 editor.
    struct KnobCase
    {
        const char* id;
        // A plain function pointer works here because the access functions are called without an
        // access object, taking only the editor.
        juce::Slider& (*knob) (ZarnAudioProcessorEditor&);
        double minimum, maximum, defaultValue;
        juce::Rectangle<int> bounds;
    };

    // These bounds equal EditorLayout::controlBounds (400, 400), the layout the editor gets at its
    // fixed size.
    const KnobCase knobCases[] = {
        { ParameterIds::drive, Access::driveSlider, 1.0, 10.0, 1.0, { 285, 61, 105, 105 } },
        { ParameterIds::input, Access::inputSlider, 0.0, 1.75, 0.88, { 13, 61, 105, 105 } },
        { ParameterIds::output, Access::outputSlider, 0.0, 1.0, 1.0, { 285, 233, 105, 105 } },
        { ParameterIds::fm, Access::fmSlider, 1.0, 18.0, 1.0, { 100, 100, 200, 200 } },
    };

    struct ToggleCase
    {
        const char* id;
        juce::ToggleButton& (*toggle) (ZarnAudioProcessorEditor&);
        juce::Rectangle<int> bounds;
    };

    // Both toggles start at 0, which the click and hover tests below rely on.
    const ToggleCase toggleCases[] = {
        { ParameterIds::algo, Access::algoButton, { 13, 250, 50, 50 } },
        { ParameterIds::bypass, Access::bypassButton, { 13, 200, 100, 50 } },
    };
} // namespace

using ZarnAudioProcessorEditorTest = EditorFixture;

TEST_F (ZarnAudioProcessorEditorTest, FixedSizeAndNotResizable)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
    EXPECT_FALSE (editor->isResizable());
    EXPECT_FALSE (editor->isOpaque());
    EXPECT_FALSE (editor->getWantsKeyboardFocus());
}

TEST_F (ZarnAudioProcessorEditorTest, KnobsTakeTheParametersRangesStepsAndDefaults)
{
    for (const auto& c : knobCases)
    {
        auto& knob = c.knob (*editor);

        EXPECT_DOUBLE_EQ (knob.getMinimum(), c.minimum) << c.id;
        EXPECT_DOUBLE_EQ (knob.getMaximum(), c.maximum) << c.id;
        // A tolerance is used because the parameter's 0.01 step passes through float.
        EXPECT_NEAR (knob.getInterval(), 0.01, 1e-6) << c.id;
        // The default is routed through float because the expected slider value is the float
        // default widened to double, and 0.88 as a float is not exactly 0.88 as a double.
        EXPECT_DOUBLE_EQ (knob.getValue(), double (float (c.defaultValue))) << c.id;
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled()) << c.id;
        EXPECT_DOUBLE_EQ (knob.getDoubleClickReturnValue(), double (float (c.defaultValue))) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, KnobsAreRingDragKnobsWithoutTextBoxes)
{
    for (const auto& c : knobCases)
    {
        auto& knob = c.knob (*editor);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << c.id;
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox) << c.id;
        EXPECT_FALSE (knob.isTextBoxEditable()) << c.id;
        EXPECT_EQ (&knob.getLookAndFeel(), &Access::knobLookAndFeel (*editor)) << c.id;
        // No children means the slider created no text box or other subcomponent.
        EXPECT_EQ (knob.getNumChildComponents(), 0) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, BoundsOfEveryControl)
{
    for (const auto& c : knobCases)
    {
        EXPECT_EQ (c.knob (*editor).getBounds(), c.bounds) << c.id;
        EXPECT_TRUE (c.knob (*editor).isVisible()) << c.id;
        EXPECT_EQ (c.knob (*editor).getParentComponent(), editor.get()) << c.id;
    }

    for (const auto& c : toggleCases)
    {
        EXPECT_EQ (c.toggle (*editor).getBounds(), c.bounds) << c.id;
        EXPECT_TRUE (c.toggle (*editor).isVisible()) << c.id;
        // The toggles carry no text of their own; their labels are painted by the editor.
        EXPECT_EQ (c.toggle (*editor).getButtonText(), juce::String()) << c.id;
    }

    EXPECT_EQ (Access::slotMachine (*editor).getBounds(), juce::Rectangle<int> (0, 0, 400, 400));
}

TEST_F (ZarnAudioProcessorEditorTest, ChildrenAreTheSixControlsInOrderAndNotTheSlotMachine)
{
    auto& e = *editor;
    const juce::Component* expected[] = { &Access::driveSlider (e),  &Access::inputSlider (e),
                                          &Access::outputSlider (e), &Access::fmSlider (e),
                                          &Access::algoButton (e),   &Access::bypassButton (e) };

    // Exactly six. The slot machine is owned by the editor but never added, so it is neither a
    // child nor visible.
    ASSERT_EQ (e.getNumChildComponents(), 6);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (e.getChildComponent (i), expected[i]) << i;

    EXPECT_EQ (Access::slotMachine (e).getParentComponent(), nullptr);
    EXPECT_FALSE (Access::slotMachine (e).isVisible());
}

TEST_F (ZarnAudioProcessorEditorTest, ClickingAToggleWritesExactlyOneOrZero)
{
    for (const auto& c : toggleCases)
    {
        auto& toggle = c.toggle (*editor);
        ASSERT_FALSE (toggle.getToggleState()) << c.id;

        toggle.triggerClick(); // asynchronous, as a mouse click's handling is
        // Pumps the message loop until the click has been handled and the toggle reports on.
        ASSERT_TRUE (pumpUntil ([&] { return toggle.getToggleState(); })) << c.id;
        // Exactly 1.0, not merely above half: a click writes a whole on or off value.
        EXPECT_EQ (valueOf (c.id), 1.0f) << c.id;

        toggle.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return ! toggle.getToggleState(); })) << c.id;
        EXPECT_EQ (valueOf (c.id), 0.0f) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, TogglesShowOnFromHalfUp)
{
    for (const auto& c : toggleCases)
    {
        // 0.49 shows as off and 0.5 as on, so the threshold is half, and half itself counts as on.
        set (c.id, 0.49f);
        EXPECT_FALSE (c.toggle (*editor).getToggleState()) << c.id;
        set (c.id, 0.5f);
        EXPECT_TRUE (c.toggle (*editor).getToggleState()) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, DoubleClickReturnsAKnobToItsDefault)
{
    for (const auto& c : knobCases)
    {
        auto& knob = c.knob (*editor);
        // maximum - 0.5 lies off every default. For output it gives 0.5 against a default of 1.0;
        // for input it gives 1.25 against 0.88.
        set (c.id, float (c.maximum) - 0.5f);
        ASSERT_NE (knob.getValue(), double (float (c.defaultValue))) << c.id;

        const juce::Point<float> centre = knob.getLocalBounds().getCentre().toFloat();
        const auto now = juce::Time::getCurrentTime();
        // A hand-built event with a click count of 2 at the knob's centre, delivered straight to
        // the knob, so no real mouse or window is involved.
        const juce::MouseEvent doubleClick (juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                                            0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &knob, &knob, now, centre, now, 2,
                                            false);
        knob.mouseDoubleClick (doubleClick);

        EXPECT_DOUBLE_EQ (knob.getValue(), double (float (c.defaultValue))) << c.id;
        // The parameter is reset as well, not only the slider.
        EXPECT_FLOAT_EQ (valueOf (c.id), float (c.defaultValue)) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, HostAutomationFromAnotherThreadMovesTheKnobAndRepaints)
{
    auto& repaints = recordRepaints();

    for (const auto& c : knobCases)
    {
        auto& knob = c.knob (*editor);
        const auto target = float (c.maximum) - 0.5f; // off every default
        repaints.clear();

        // As a host's automation thread would write it.
        std::thread host ([&] { set (c.id, target); });
        // The thread is joined before pumping, so the write is complete off the message thread and
        // only the message loop can bring it to the knob.
        host.join();

        ASSERT_TRUE (pumpUntil ([&] { return knob.getValue() == double (target); })) << c.id;
        // Exactly one whole-editor repaint for each knob change.
        EXPECT_EQ (repaints.wholeRepaints, 1) << c.id;
    }

    for (const auto& c : toggleCases)
    {
        repaints.clear();
        std::thread host ([&] { set (c.id, 1.0f); });
        host.join();

        ASSERT_TRUE (pumpUntil ([&] { return c.toggle (*editor).getToggleState(); })) << c.id;
        // A toggle needs only at least one repaint; more than one may arrive for the change.
        EXPECT_GE (repaints.wholeRepaints, 1) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, EveryKnobChangeRepaintsTheWholeEditorOnce)
{
    auto& repaints = recordRepaints();

    for (const auto& c : knobCases)
    {
        repaints.clear();
        set (c.id, float (c.maximum) - 0.5f);
        EXPECT_EQ (repaints.wholeRepaints, 1) << c.id;

        repaints.clear();
        set (c.id, float (c.maximum) - 0.5f); // no change, no repaint
        EXPECT_EQ (repaints.wholeRepaints, 0) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, HoverAndPressOnAToggleRepaintWithoutAChangeOfValue)
{
    auto& repaints = recordRepaints();

    for (const auto& c : toggleCases)
    {
        auto& toggle = c.toggle (*editor);

        // Each state change, including the return to normal, must repaint the whole editor exactly
        // once.
        for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown, juce::Button::buttonNormal })
        {
            repaints.clear();
            toggle.setState (state);
            EXPECT_EQ (repaints.wholeRepaints, 1) << c.id << " state " << int (state);
        }

        // Hover and press alone leave both the toggle and its parameter at off.
        EXPECT_FALSE (toggle.getToggleState()) << c.id;
        EXPECT_EQ (valueOf (c.id), 0.0f) << c.id;
    }
}

TEST_F (ZarnAudioProcessorEditorTest, ClosingClearsTheDefaultLookAndFeelSetting)
{
    juce::LookAndFeel_V4 someDefault;
    // Installs a known default so the test can tell whether closing the editor leaves that setting
    // in place.
    juce::LookAndFeel::setDefaultLookAndFeel (&someDefault);

    closeEditor();

    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &someDefault);
}

TEST_F (ZarnAudioProcessorEditorTest, ClosingOneOfTwoOpenWindowsLeavesTheOtherLookingAsItWas)
{
    if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
        GTEST_SKIP() << "needs an X display";

    // A second instance with its window open beside this one. On the desktop, both windows hear of
    // the change of the default look-and-feel setting that closing a window makes.
    ZarnAudioProcessor otherProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> other (otherProcessor.createEditorIfNeeded());
    ASSERT_NE (other, nullptr);
    // Putting both editors on the desktop gives each one a native window.
    editor->addToDesktop (0);
    other->addToDesktop (0);
    const auto before = other->createComponentSnapshot (other->getLocalBounds());

    closeEditor();

    const auto after = other->createComponentSnapshot (other->getLocalBounds());
    int differing = 0;
    // Counts every pixel that changed; any difference means closing this editor altered how the
    // other one draws.
    for (int y = 0; y < before.getHeight(); ++y)
        for (int x = 0; x < before.getWidth(); ++x)
            differing += after.getPixelAt (x, y) != before.getPixelAt (x, y) ? 1 : 0;

    EXPECT_EQ (differing, 0);

    // The other processor is told that its editor is going before the editor is destroyed.
    otherProcessor.editorBeingDeleted (other.get());
    other.reset();
}

TEST_F (ZarnAudioProcessorEditorTest, ReopeningBuildsEverythingAnew)
{
    // The value survives closing because it is held by the processor's parameters, not by the
    // editor.
    set (ParameterIds::fm, 12.8f);
    closeEditor();
    editor = openEditor();

    EXPECT_DOUBLE_EQ (Access::fmSlider (*editor).getValue(), double (12.8f));
    EXPECT_EQ (Access::slotMachine (*editor).getParentComponent(), nullptr);
    // A fresh editor again has the slot machine detached and its timer running at 180000 ms.
    EXPECT_EQ (Access::timerPeriod (*editor), 180000);
}
