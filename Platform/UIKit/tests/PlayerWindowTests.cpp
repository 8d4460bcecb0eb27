#include "Platform/UIKit/PlayerWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// SDL's offscreen driver: the window's surface is memory the test reads back.
class PlayerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = PlayerWindow::Create({4.0, 3.0});
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's pixel at x, y (from the top) as RGB.
    std::vector<uint8_t> WindowPixel(int x, int y)
    {
        SDL_Surface* surface = SDL_GetWindowSurface(window->Handle());
        uint32_t pixel = 0;
        SDL_ConvertPixels(1, 1, surface->format->format,
                          static_cast<uint8_t*>(surface->pixels) + y * surface->pitch +
                              x * surface->format->BytesPerPixel,
                          surface->pitch, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
        return {bytes[0], bytes[1], bytes[2]};
    }

    std::unique_ptr<PlayerWindow> window;
};

// An RGBA image, bottom row first, whose pixel at column x of row y (from the bottom) is (x, y, 9).
std::vector<uint8_t> Image(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> pixels;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 255});
    return pixels;
}
} // namespace

TEST_F(PlayerWindowTest, ShowsTheImageUprightFromTheTopLeftCornerAndCutsOffWhatDoesNotFit)
{
    EXPECT_EQ(PlayerWindow::Presenting(), nullptr);

    // Larger than the window: the image's top rows and left columns show.
    ASSERT_TRUE(window->ShowImage(Image(6, 5), 6, 5)) << SDL_GetError();
    EXPECT_EQ(WindowPixel(0, 0), (std::vector<uint8_t>{0, 4, 9}));
    EXPECT_EQ(WindowPixel(3, 2), (std::vector<uint8_t>{3, 2, 9}));

    // Smaller: it covers the top-left corner only; the rest keeps what was shown before.
    std::vector<uint8_t> small = Image(2, 2);
    for (size_t i = 2; i < small.size(); i += 4)
        small[i] = 7;
    ASSERT_TRUE(window->ShowImage(small, 2, 2));
    EXPECT_EQ(WindowPixel(0, 0), (std::vector<uint8_t>{0, 1, 7}));
    EXPECT_EQ(WindowPixel(1, 1), (std::vector<uint8_t>{1, 0, 7}));
    EXPECT_EQ(WindowPixel(2, 2), (std::vector<uint8_t>{2, 2, 9}));

    // Fewer pixels than the size says: nothing is read past them.
    EXPECT_FALSE(window->ShowImage(std::span<const uint8_t>(small).first(8), 2, 2));

    PlayerWindow::SetPresenting(window.get());
    EXPECT_EQ(PlayerWindow::Presenting(), window.get());
    window.reset();
    EXPECT_EQ(PlayerWindow::Presenting(), nullptr) << "a window that goes is no longer presenting";
}
