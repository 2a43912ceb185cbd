/*
 * Writes PNGs of whole slot frames, buttons included, for inspection by eye when QEL_SLOT_FRAMES
 * names a directory, and skips otherwise. The frames follow one game through its first showing, a
 * win and its next animation frame, a bust and the frame after it, and a win that still leaves the
 * cash low.
 */
#include "SlotFixture.h"

#include <cstdlib>

namespace
{
    void writeFrame (tobrin::slot& game, const juce::File& file)
    {
        juce::Image image (juce::Image::ARGB, game.getWidth(), game.getHeight(), true);
        {
            // The Graphics lives in its own scope so that it is destroyed, and has finished
            // drawing into the image, before the image is encoded.
            juce::Graphics g (image);
            game.paintEntireComponent (g, true);
        }

        // A JUCE FileOutputStream on an existing file writes from its end, so the old file is
        // removed first; otherwise a second run would append to the earlier PNG.
        file.deleteFile();
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }
} // namespace

// For looking at the game by eye: QEL_SLOT_FRAMES=<directory> writes whole frames, buttons included.
TEST_F (Slot, FramesForTheEye)
{
    const auto* directory = std::getenv ("QEL_SLOT_FRAMES");
    if (directory == nullptr)
        GTEST_SKIP() << "set QEL_SLOT_FRAMES to a directory to write the frames";

    const juce::File out (directory);
    ASSERT_TRUE (out.createDirectory());

    writeFrame (game, out.getChildFile ("slot-first-showing.png"));

    spinFrom (seedForReels ({ 0, 0, 0 }));
    writeFrame (game, out.getChildFile ("slot-win.png"));
    // Written twice in a row because each paint of a win draws new flash colours and a new shake,
    // so the two frames differ.
    writeFrame (game, out.getChildFile ("slot-win-next.png"));

    Access::cash (game) = 5;
    spinFrom (seedForLosses (1));
    writeFrame (game, out.getChildFile ("slot-bust.png"));
    // The bust paint refills the cash after drawing, so this second frame shows the refilled
    // balance.
    writeFrame (game, out.getChildFile ("slot-after-bust.png"));

    // A win of 69 after the spin's cost of 5 takes −60 to 4, still below 5, so one frame shows
    // both the win and the bust.
    Access::cash (game) = -60;
    spinFrom (seedForReels ({ 2, 2, 2 }));
    writeFrame (game, out.getChildFile ("slot-win-and-bust.png"));
}
