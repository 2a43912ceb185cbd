/*
 * Checks that a saved state carries the parameters and the resulting sound into a second instance,
 * and that an unrecognised blob leaves the parameters as they were. The first test sets drive 5,
 * FM 2 and algorithm 2 and processes past the ramps. It pumps messages, saves, restores into a new
 * PluginInstance, and compares the controller's values and the shaped output.
 */
#include "EditorWindow.h"
#include "support/rawhost/HostFixture.h"

using namespace Steinberg;

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 64;

    // Drive 5, FM 2 and algorithm 2, in the parameters' normalised form.
    constexpr double driveFive = 4.0 / 9.0;
    constexpr double fmTwo = 1.0 / 17.0;

    // Feeds 30 constant stereo blocks and returns the last sample of the left channel's final
    // block, by then past the ramp.
    float shapeAfterTheRamp (PluginInstance& plugin, float input)
    {
        PluginInstance::Channels channels;
        for (int block = 0; block < 30; ++block)
        {
            channels.assign (2, std::vector<float> (blockSize, input));
            plugin.process (channels);
        }

        return channels[0].back();
    }
} // namespace

using StateTest = HostFixture;

TEST_F (StateTest, SavedStateRestoresParametersAndSoundInAnotherInstance)
{
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));
    instance->setParameter (instance->idOf (u"Drive"), driveFive);
    instance->setParameter (instance->idOf (u"FM"), fmTwo);
    instance->setParameter (instance->idOf (u"Algo"), 1.0);
    shapeAfterTheRamp (*instance, 0.5f);
    // The parameter store brings its tree up to date on a timer of the message thread, which a
    // host runs between automation and saving.
    EditorWindow::pumpMessages (300);

    const auto state = instance->getState();
    ASSERT_FALSE (state.empty());

    PluginInstance restored (*module.getFactory());
    ASSERT_TRUE (restored.isValid());
    ASSERT_TRUE (restored.setState (state));

    auto& controller = restored.getController();
    EXPECT_NEAR (controller.getParamNormalized (restored.idOf (u"Drive")), driveFive, 1.0e-6);
    EXPECT_NEAR (controller.getParamNormalized (restored.idOf (u"FM")), fmTwo, 1.0e-6);
    EXPECT_NEAR (controller.getParamNormalized (restored.idOf (u"Algo")), 1.0, 1.0e-6);
    EXPECT_NEAR (controller.getParamNormalized (restored.idOf (u"Input")), 0.88 / 1.75, 1.0e-6);

    ASSERT_TRUE (restored.activate (sampleRate, blockSize));
    // 0.0357 is the processing test's expected output for drive 5, FM 2, algorithm 2 and input
    // 0.5, so the restored instance must sound like the saved one.
    EXPECT_NEAR (shapeAfterTheRamp (restored, 0.5f), 0.0357f, 0.5e-4);
}

TEST_F (StateTest, StateThatIsNotAParameterTreeChangesNothing)
{
    instance->setParameter (instance->idOf (u"Drive"), driveFive);
    ASSERT_TRUE (instance->activate (sampleRate, blockSize));
    shapeAfterTheRamp (*instance, 0.5f);

    // 64 bytes of 'x' are not a saved tree. The return value is not checked, only that Drive still
    // reads 4/9.
    instance->setState (std::vector<char> (64, 'x'));

    EXPECT_NEAR (instance->getController().getParamNormalized (instance->idOf (u"Drive")), driveFive, 1.0e-6);
}
