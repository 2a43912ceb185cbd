#include "support/EditorFixture.h"

// Writes the editor's looks as PNG files for a person to inspect, when QEL_EDITOR_SNAPSHOTS names
// a folder; otherwise skipped.
using EditorSnapshot = EditorFixture;

namespace
{
    void save (const juce::Image& image, const juce::File& file)
    {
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

    set ("bypass", 1.0f);
    save (paint(), dir.getChildFile ("editor-bypass.png"));

    set ("button", 1.0f);
    save (paint(), dir.getChildFile ("editor-bypass-algo.png"));

    set ("bypass", 0.0f);
    set ("dissl", 7.25f);
    set ("amp", 1.21f);
    set ("make", 0.70f);
    set ("d3", 12.8f);
    save (paint(), dir.getChildFile ("editor-burst-1.png"));
    save (paint(), dir.getChildFile ("editor-burst-2.png"));

    set ("button", 0.0f);
    save (paint(), dir.getChildFile ("editor-burst-3.png"));

    set ("dissl", 10.0f);
    set ("amp", 1.75f);
    set ("make", 0.0f);
    set ("d3", 18.0f);
    save (paint(), dir.getChildFile ("editor-extremes.png"));

    Access::fireTimer (*editor);
    save (paint(), dir.getChildFile ("editor-game.png"));
}
