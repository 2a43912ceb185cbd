/*
 * Checks the plug-in's editor view on Windows. Each test gets a fresh instance and its editor
 * view, and the view is released before the instance goes. One test reads the view's fixed size
 * and platform support. The other shows the view in a real window, captures the screen, saves a
 * bitmap and counts pixels near the background colour.
 */
#include "EditorWindow.h"
#include "support/rawhost/HostFixture.h"

#include <cstdlib>
#include <filesystem>

using namespace Steinberg;

namespace
{
    // The editor's background: black brightened by 0.14.
    constexpr std::uint32_t background = 0x1F1F1F;

    // Compares the three low bytes one by one, and the top byte is ignored. For example, 0x202020
    // against 0x1F1F1F differs by 1 in each byte, so it counts as near with a tolerance of 3.
    bool isNear (std::uint32_t pixel, std::uint32_t colour, int tolerance)
    {
        for (int shift : { 0, 8, 16 })
        {
            const int a = static_cast<int> ((pixel >> shift) & 0xff);
            const int b = static_cast<int> ((colour >> shift) & 0xff);
            if (std::abs (a - b) > tolerance)
                return false;
        }

        return true;
    }

    std::wstring screenshotPath()
    {
        const wchar_t* directory = _wgetenv (L"QEL_SCREENSHOT_DIR");
        std::wstring path = directory != nullptr ? directory : L".";
        // A path starting with '/' gets the Z: drive prefix so it reads as a Windows path.
        if (! path.empty() && path.front() == L'/')
            path = L"Z:" + path;

        std::filesystem::create_directories (path);
        return path + L"\\editor-windows.bmp";
    }

    class EditorTest : public HostFixture
    {
    protected:
        void SetUp() override
        {
            HostFixture::SetUp();
            view = instance->createView();
            ASSERT_NE (view, nullptr);
        }

        void TearDown() override
        {
            // The view is released before the fixture drops the instance, so the controller that
            // made it still exists while it goes.
            if (view != nullptr)
                view->release();

            HostFixture::TearDown();
        }

        IPlugView* view = nullptr;
    };
} // namespace

TEST_F (EditorTest, ViewIsAFixedFourHundredSquareForWindowHandles)
{
    EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
    EXPECT_NE (view->canResize(), kResultTrue);

    ViewRect size;
    ASSERT_EQ (view->getSize (&size), kResultOk);
    EXPECT_EQ (size.getWidth(), 400);
    EXPECT_EQ (size.getHeight(), 400);
}

TEST_F (EditorTest, WindowShowsTheEditorOnItsGreyBackground)
{
    EditorWindow window (*view);
    ASSERT_TRUE (window.isAttached());
    // Gives the editor 1.5 seconds of message handling to paint before the screen is read.
    EditorWindow::pumpMessages (1500);

    const auto capture = window.capture();
    ASSERT_EQ (capture.width, 400);
    ASSERT_EQ (capture.height, 400);
    EXPECT_TRUE (capture.saveAsBitmap (screenshotPath()));

    size_t backgroundPixels = 0;
    for (auto pixel : capture.pixels)
        if (isNear (pixel, background, 3))
            ++backgroundPixels;

    // Most of the window is the background; the skin's lettering and the controls lie on it.
    EXPECT_GT (backgroundPixels, capture.pixels.size() / 2);
}
