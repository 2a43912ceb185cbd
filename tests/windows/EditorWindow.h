#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <cstdint>
#include <string>
#include <vector>
#include <windows.h>

// A top-level window of the host's that holds a plug-in's view, as a host's plug-in window does.
class EditorWindow
{
public:
    struct Capture
    {
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows from the top

        std::uint32_t at (int x, int y) const { return pixels[static_cast<size_t> (y * width + x)]; }
        bool saveAsBitmap (const std::wstring& path) const;
    };

    // Sizes the window's client area to the view's size and attaches the view to it.
    explicit EditorWindow (Steinberg::IPlugView& view);
    ~EditorWindow();

    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    bool isAttached() const { return attached; }
    RECT getClientRect() const;

    // Runs the message loop for a while, so that the plug-in paints.
    static void pumpMessages (DWORD milliseconds);
    Capture capture() const;

private:
    Steinberg::IPlugView& view;
    HWND window = nullptr;
    bool attached = false;
};
