#pragma once
#include "Platform/QuartzCore/CGGeometry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct SDL_Window;

// The player's window on the desktop, the main screen's window system side. Frames are shown in it through
// SDL's window surface: one converting copy of the presented image a frame, which the window system then
// shows (on X11 a shared-memory put).
class PlayerWindow
{
public:
    // A shown, resizable SDL window titled "Morrowcart" of the size in points; null when SDL makes none
    // (SDL_GetError says why). SDL's video must be running.
    static std::unique_ptr<PlayerWindow> Create(CGSize size);
    ~PlayerWindow();
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

    // The window the main display's frames are shown in, or null (no window, or one nobody can see:
    // UIApplicationMain sets it only when SDL's video driver shows windows on a display).
    static PlayerWindow* Presenting();
    static void SetPresenting(PlayerWindow* window);

    SDL_Window* Handle() const { return m_Window; }

    // Shows an image of RGBA8 rows, bottom row first (GL's order), upright with its top-left corner at the
    // window's; what lies outside the window is cut off, and the window outside the image is left as it
    // was. False with SDL's error when the window has no surface or the pixels are fewer than the size says.
    bool ShowImage(std::span<const uint8_t> pixels, uint32_t width, uint32_t height);
    // The colour (red, green, blue) the window's surface holds at x, y from its top-left corner; none outside
    // the window or when it has no surface.
    std::optional<std::array<uint8_t, 3>> ShownColor(int x, int y) const;

private:
    explicit PlayerWindow(SDL_Window* window) : m_Window(window) {}

    SDL_Window* m_Window;
};
