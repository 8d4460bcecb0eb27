/*
 * Makes the desktop window and copies finished frames into its SDL surface, flipping them upright
 * on the way. A file-level pointer names the window that presents; it owns nothing, and the
 * destructor clears it when that window goes. ShownColor reads back from the same surface that
 * ShowImage writes.
 */
#include "Platform/UIKit/PlayerWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace
{
PlayerWindow* s_Presenting = nullptr;
}

std::unique_ptr<PlayerWindow> PlayerWindow::Create(CGSize size)
{
    // SDL's own window surface, never one drawn by an SDL renderer: a renderer would make a GL context of
    // its own current on the main thread, beside the engine's.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Morrowcart", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(size.width), static_cast<int>(size.height),
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (window == nullptr)
        return nullptr;
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<PlayerWindow>(new PlayerWindow(window));
}

PlayerWindow::~PlayerWindow()
{
    // Without this, Presenting would go on returning a destroyed window.
    if (s_Presenting == this)
        s_Presenting = nullptr;
    SDL_DestroyWindow(m_Window);
}

PlayerWindow* PlayerWindow::Presenting()
{
    return s_Presenting;
}

void PlayerWindow::SetPresenting(PlayerWindow* window)
{
    s_Presenting = window;
}

bool PlayerWindow::ShowImage(std::span<const uint8_t> pixels, uint32_t width, uint32_t height)
{
    // Fetched anew for each frame, because a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
    if (surface == nullptr)
        return false;
    const int columns = std::min(static_cast<int>(width), surface->w);
    const int rows = std::min(static_cast<int>(height), surface->h);
    const int sourcePitch = static_cast<int>(width) * 4;
    // Four bytes a pixel with no padding between rows: 640 by 480 needs 2560 * 480 = 1228800
    // bytes. The whole image must be present even when the window shows just part of it.
    if (pixels.size() < static_cast<size_t>(sourcePitch) * height)
    {
        SDL_SetError("The image is smaller than %ux%u", width, height);
        return false;
    }
    // The image's top row is its last.
    auto* target = static_cast<uint8_t*>(surface->pixels);
    // For a height of 480, target row 0 reads source row 479. In a window 400 rows high the loop
    // stops at source row 80, so the bottom of the picture is what gets cut. The flip is why rows
    // are converted one at a time.
    for (int row = 0; row < rows; ++row)
    {
        const uint8_t* source = pixels.data() + static_cast<size_t>(height - 1 - row) * sourcePitch;
        SDL_ConvertPixels(columns, 1, SDL_PIXELFORMAT_RGBA32, source, sourcePitch, surface->format->format,
                          target + static_cast<size_t>(row) * surface->pitch, surface->pitch);
    }
    return SDL_UpdateWindowSurface(m_Window) == 0;
}

std::optional<std::array<uint8_t, 3>> PlayerWindow::ShownColor(int x, int y) const
{
    SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->w || y >= surface->h)
        return std::nullopt;
    // The pitch may exceed width times pixel size, so rows are stepped by pitch and columns by the
    // surface's own pixel size.
    const uint8_t* pixel = static_cast<const uint8_t*>(surface->pixels) +
                           static_cast<size_t>(y) * surface->pitch +
                           static_cast<size_t>(x) * surface->format->BytesPerPixel;
    std::array<uint8_t, 4> rgba{};
    // Converting to RGBA32 fixes the byte order as red, green, blue, alpha, whatever the surface's
    // format; alpha is then dropped.
    SDL_ConvertPixels(1, 1, surface->format->format, pixel, surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      rgba.data(), 4);
    return std::array<uint8_t, 3>{rgba[0], rgba[1], rgba[2]};
}
