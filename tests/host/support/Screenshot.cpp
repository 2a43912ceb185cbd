/*
 * Grabs a screen area by running ImageMagick's import on the X root window into a temporary PNG,
 * then loads that file and deletes it. It also supplies the folder and the writer for saving
 * screenshots.
 */
#include "Screenshot.h"

namespace screenshot
{
    juce::Image grabScreenArea (juce::Rectangle<int> area)
    {
        const auto file = juce::File::createTempFile (".png");
        // The crop geometry reads WIDTHxHEIGHT+X+Y, for example 400x400+40+40; +repage drops the
        // offset so the PNG's canvas is just the cropped area.
        const juce::StringArray command { "import",
                                          "-silent",
                                          "-window",
                                          "root",
                                          "-crop",
                                          juce::String (area.getWidth()) + "x"
                                              + juce::String (area.getHeight()) + "+"
                                              + juce::String (area.getX()) + "+" + juce::String (area.getY()),
                                          "+repage",
                                          file.getFullPathName() };

        juce::ChildProcess import;
        // A failed start, a run longer than 60 seconds or a non-zero exit code gives an invalid
        // image.
        if (! import.start (command, 0) || ! import.waitForProcessToFinish (60000)
            || import.getExitCode() != 0)
            return {};

        auto image = juce::ImageFileFormat::loadFrom (file);
        file.deleteFile();
        return image;
    }

    juce::File outputFolder()
    {
        const juce::File folder (QEL_SCREENSHOT_DIR);
        folder.createDirectory();
        return folder;
    }

    void savePng (const juce::Image& image, const juce::File& file)
    {
        // The file is deleted first because FileOutputStream appends to an existing file.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
} // namespace screenshot
