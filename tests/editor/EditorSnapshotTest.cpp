/*
 * Paints the editor in a fixed run of states and writes each one as a PNG, with no assertions.
 * Parameter changes build up from one snapshot to the next, so each picture depends on every set
 * call before it. The last picture is taken after the editor's timer is fired.
 */
#include "support/EditorFixture.h"

// Writes the editor's looks as PNG files for a person to inspect, when QEL_EDITOR_SNAPSHOTS names
// a folder; otherwise skipped.
using EditorSnapshot = EditorFixture;

namespace
{
    void save (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream appends to an existing file, so the old file is removed first;
        // otherwise a rerun would leave the previous PNG bytes ahead of the new ones.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
} // namespace

TEST_F (EditorSnapshot, WritesDefaultsBypassBurstAndGame)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("QEL_EDITOR_SNAPSHOTS", {});

    if (folder.isEmpty())
        GTEST_SKIP() << "set QEL_EDITOR_SNAPSHOTS to a folder to write the snapshots";

    const juce::File dir (folder);
    dir.createDirectory();

    save (paint(), dir.getChildFile ("editor-defaults.png"));

    set (ParameterIds::bypass, 1.0f);
    save (paint(), dir.getChildFile ("editor-bypass.png"));

    set (ParameterIds::algo, 1.0f);
    save (paint(), dir.getChildFile ("editor-bypass-algo.png"));

    set (ParameterIds::bypass, 0.0f);
    set (ParameterIds::drive, 7.25f);
    set (ParameterIds::input, 1.21f);
    set (ParameterIds::output, 0.70f);
    set (ParameterIds::fm, 12.8f);
    // The same values are painted twice in a row, giving two successive frames of the burst.
    save (paint(), dir.getChildFile ("editor-burst-1.png"));
    save (paint(), dir.getChildFile ("editor-burst-2.png"));

    set (ParameterIds::algo, 0.0f);
    // Turning algo off while the knobs stay at the burst values gives a burst frame with the first
    // algorithm's label.
    save (paint(), dir.getChildFile ("editor-burst-3.png"));

    set (ParameterIds::drive, 10.0f);
    set (ParameterIds::input, 1.75f);
    set (ParameterIds::output, 0.0f);
    set (ParameterIds::fm, 18.0f);
    save (paint(), dir.getChildFile ("editor-extremes.png"));

    // Fires the editor's timer directly instead of waiting out its period, then captures what the
    // editor shows afterwards.
    Access::fireTimer (*editor);
    save (paint(), dir.getChildFile ("editor-game.png"));
}
