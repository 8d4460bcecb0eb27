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
using Color = std::array<uint8_t, 3>;
} // namespace

TEST_F(PlayerWindowTest, ShowsTheImageUprightFromTheTopLeftCornerAndCutsOffWhatDoesNotFit)
{
    EXPECT_EQ(PlayerWindow::Presenting(), nullptr);

    // Larger than the window: the image's top rows and left columns show.
    ASSERT_TRUE(window->ShowImage(Image(6, 5), 6, 5)) << SDL_GetError();
    EXPECT_EQ(window->ShownColor(0, 0), (Color{0, 4, 9}));
    EXPECT_EQ(window->ShownColor(3, 2), (Color{3, 2, 9}));

    // Smaller: it covers the top-left corner only; the rest keeps what was shown before.
    std::vector<uint8_t> small = Image(2, 2);
    for (size_t i = 2; i < small.size(); i += 4)
        small[i] = 7;
    ASSERT_TRUE(window->ShowImage(small, 2, 2));
    EXPECT_EQ(window->ShownColor(0, 0), (Color{0, 1, 7}));
    EXPECT_EQ(window->ShownColor(1, 1), (Color{1, 0, 7}));
    EXPECT_EQ(window->ShownColor(2, 2), (Color{2, 2, 9}));

    EXPECT_EQ(window->ShownColor(4, 0), std::nullopt);
    EXPECT_EQ(window->ShownColor(0, -1), std::nullopt);

    // Fewer pixels than the size says: nothing is read past them.
    EXPECT_FALSE(window->ShowImage(std::span<const uint8_t>(small).first(8), 2, 2));

    PlayerWindow::SetPresenting(window.get());
    EXPECT_EQ(PlayerWindow::Presenting(), window.get());
    window.reset();
    EXPECT_EQ(PlayerWindow::Presenting(), nullptr) << "a window that goes is no longer presenting";
}
