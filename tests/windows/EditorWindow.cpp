/*
 * Hosts an editor view in a plain top-level Win32 window whose client area matches the view's
 * size. It runs the message loop for a while so the view paints, then reads back what the screen
 * shows as 32-bit pixels that can be written out as a BMP file. Construction stops at the first
 * failing step, leaving the window absent or the view unattached. The destructor undoes only the
 * steps that succeeded, removing the view before destroying the window.
 */
#include "EditorWindow.h"

#include <filesystem>
#include <fstream>

namespace
{
    const wchar_t* windowClassName()
    {
        // The class is registered once, on first use, with the default window procedure, and every
        // later window reuses the stored name.
        static const wchar_t* name = [] {
            WNDCLASSEXW windowClass {};
            windowClass.cbSize = sizeof (windowClass);
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW (nullptr);
            windowClass.hCursor = LoadCursor (nullptr, IDC_ARROW);
            windowClass.lpszClassName = L"QELTestHostWindow";
            RegisterClassExW (&windowClass);
            return windowClass.lpszClassName;
        }();

        return name;
    }

    template <typename Value>
    void writeLittleEndian (std::ofstream& out, Value value)
    {
        // Lowest byte first: a uint32 of 54 is written as 36 00 00 00.
        for (size_t i = 0; i < sizeof (Value); ++i)
            out.put (static_cast<char> ((static_cast<std::uint64_t> (value) >> (8 * i)) & 0xff));
    }
} // namespace

EditorWindow::EditorWindow (Steinberg::IPlugView& viewToHold)
    : view (viewToHold)
{
    Steinberg::ViewRect size;
    // A view that won't give its size gets no window, so isAttached stays false.
    if (view.getSize (&size) != Steinberg::kResultOk)
        return;

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT bounds { 0, 0, size.getWidth(), size.getHeight() };
    // Grows the rectangle by this style's caption and borders, so the client area comes out
    // exactly the view's size, for example 400 by 400.
    AdjustWindowRect (&bounds, style, FALSE);

    window =
        CreateWindowExW (0, windowClassName(), L"QEL", style, 40, 40, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, nullptr, nullptr, GetModuleHandleW (nullptr), nullptr);
    if (window == nullptr)
        return;

    ShowWindow (window, SW_SHOWNORMAL);
    UpdateWindow (window);
    // The view is attached only after the window is shown and updated; attached records whether
    // the view accepted the handle.
    attached = view.attached (window, Steinberg::kPlatformTypeHWND) == Steinberg::kResultOk;
}

EditorWindow::~EditorWindow()
{
    if (attached)
        view.removed();

    if (window != nullptr)
        DestroyWindow (window);

    // A short pump lets the messages raised by removal and destruction be handled before the next
    // test.
    pumpMessages (50);
}

RECT EditorWindow::getClientRect() const
{
    RECT rect {};
    GetClientRect (window, &rect);
    return rect;
}

void EditorWindow::pumpMessages (DWORD milliseconds)
{
    // Runs for the given milliseconds by the tick count. Each sweep handles every queued message,
    // then sleeps 10 ms.
    const auto end = GetTickCount() + milliseconds;

    while (GetTickCount() < end)
    {
        MSG message;
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }

        Sleep (10);
    }
}

// What the screen shows of the window's client area, the plug-in's child window included.
EditorWindow::Capture EditorWindow::capture() const
{
    Capture result;
    const auto rect = getClientRect();
    result.width = rect.right - rect.left;
    result.height = rect.bottom - rect.top;

    // An empty client rectangle gives a capture with no pixels.
    if (result.width <= 0 || result.height <= 0)
        return result;

    auto* windowDc = GetDC (window);
    auto* memoryDc = CreateCompatibleDC (windowDc);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = result.width;
    // A negative height makes the DIB top-down, so its first row in memory is the window's top
    // row, the order the pixels vector keeps.
    info.bmiHeader.biHeight = -result.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* previous = SelectObject (memoryDc, bitmap);
    BitBlt (memoryDc, 0, 0, result.width, result.height, windowDc, 0, 0, SRCCOPY);
    // Makes sure the copy has reached the DIB's memory before it is read.
    GdiFlush();

    const auto* source = static_cast<const std::uint32_t*> (bits);
    result.pixels.assign (source, source + result.width * result.height);
    for (auto& pixel : result.pixels)
        pixel &= 0x00ffffff;

    // The memory DC gets its original bitmap back before the DIB is deleted.
    SelectObject (memoryDc, previous);
    DeleteObject (bitmap);
    DeleteDC (memoryDc);
    ReleaseDC (window, windowDc);
    return result;
}

bool EditorWindow::Capture::saveAsBitmap (const std::wstring& path) const
{
    std::ofstream out (std::filesystem::path (path), std::ios::binary);
    if (! out)
        return false;

    const std::uint32_t imageSize = static_cast<std::uint32_t> (pixels.size() * 4);
    out.put ('B');
    out.put ('M');
    // The file header holds 'BM', a total size of 54 plus 4 bytes per pixel, a reserved zero, and
    // pixel data at offset 54 (14 bytes of file header plus 40 of info header). At 400 by 400,
    // 640000 bytes of pixels give a total of 640054.
    writeLittleEndian<std::uint32_t> (out, 54 + imageSize);
    writeLittleEndian<std::uint32_t> (out, 0);
    writeLittleEndian<std::uint32_t> (out, 54);
    // The 40-byte info header holds the width, a negative height for top-down rows, one plane, 32
    // bits, no compression and the image size. It ends with resolution fields of 2835 and no
    // palette.
    writeLittleEndian<std::uint32_t> (out, 40);
    writeLittleEndian<std::int32_t> (out, width);
    writeLittleEndian<std::int32_t> (out, -height);
    writeLittleEndian<std::uint16_t> (out, 1);
    writeLittleEndian<std::uint16_t> (out, 32);
    writeLittleEndian<std::uint32_t> (out, 0);
    writeLittleEndian<std::uint32_t> (out, imageSize);
    writeLittleEndian<std::uint32_t> (out, 2835);
    writeLittleEndian<std::uint32_t> (out, 2835);
    writeLittleEndian<std::uint32_t> (out, 0);
    writeLittleEndian<std::uint32_t> (out, 0);

    for (auto pixel : pixels)
        writeLittleEndian<std::uint32_t> (out, pixel);

    // False if any write failed.
    return static_cast<bool> (out);
}
