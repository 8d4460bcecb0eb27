/*
 * Calls LayoutContent with given image and text sizes and checks the image rectangle, text
 * rectangle and total size that it writes into its last three arguments.
 */
#include "Runtime/imgui/GUIStyle.h"

#include <gtest/gtest.h>

#include <tuple>

// The image gets what the text leaves: of 100, the text takes 40, so an image of 120 shrinks to 60
// and one of 30 stays 30. In a width of 30 nothing is left, and the image width stops at 0 instead
// of going negative.
TEST(GUIStyleLayoutTest, AnImageBesideTextShrinksToTheSpaceLeftAndNeverGrows)
{
    GUIStyle style;
    style.m_ImagePosition = kGUIImageLeft;
    // {content width, image width, placed image width}: the text takes 40 of the width.
    for (const auto& [width, imageWidth, placed] :
         {std::tuple{100.0f, 30.0f, 30.0f}, std::tuple{100.0f, 120.0f, 60.0f},
          std::tuple{30.0f, 50.0f, 0.0f}})
    {
        Rectf image;
        Rectf text;
        Vector2f size;
        style.LayoutContent(Rectf(0.0f, 0.0f, width, 100.0f), Vector2f(imageWidth, 10.0f),
                            Vector2f(40.0f, 12.0f), image, text, size);
        EXPECT_EQ(size.x, placed + 40.0f) << width << " " << imageWidth;
        EXPECT_EQ(image.width, placed) << width << " " << imageWidth;
        // The text starts one unit after the image, a gap that the total size does not include;
        // without an image it starts at 0.
        EXPECT_EQ(text.x, placed > 0.0f ? placed + 1.0f : 0.0f) << width << " " << imageWidth;
    }
}

TEST(GUIStyleLayoutTest, AlignmentPlacesTheContentAndTheOffsetMovesIt)
{
    GUIStyle style;
    style.m_ImagePosition = kGUITextOnly;
    style.m_Alignment = 8;
    style.m_ContentOffset = Vector2f(3.0f, -2.0f);
    Rectf image;
    Rectf text;
    Vector2f size;
    style.LayoutContent(Rectf(10.0f, 20.0f, 100.0f, 50.0f), Vector2f(), Vector2f(30.0f, 10.0f), image, text,
                        size);
    // Alignment 8 is the lower right corner: x = 10 + 100 - 30 = 80 and y = 20 + 50 - 10 = 60,
    // then the offset (3, -2) gives (83, 58).
    EXPECT_EQ(text, Rectf(83.0f, 58.0f, 30.0f, 10.0f));
    EXPECT_EQ(image, Rectf());

    // An image above centred text, both rounded to whole pixels; an image alone is never scaled up.
    style.m_ImagePosition = kGUIImageAbove;
    style.m_Alignment = 0;
    style.m_ContentOffset = Vector2f();
    style.LayoutContent(Rectf(0.0f, 0.0f, 100.0f, 100.0f), Vector2f(15.0f, 10.0f), Vector2f(20.0f, 8.0f),
                        image, text, size);
    EXPECT_EQ(size, Vector2f(20.0f, 18.0f));
    // Centred over the wider text: (20 - 15) / 2 = 2.5, rounded to 3.
    EXPECT_EQ(image, Rectf(3.0f, 0.0f, 15.0f, 10.0f));
    EXPECT_EQ(text, Rectf(0.0f, 10.0f, 20.0f, 8.0f));
    style.m_ImagePosition = kGUIImageOnly;
    style.LayoutContent(Rectf(0.0f, 0.0f, 10.0f, 100.0f), Vector2f(20.0f, 40.0f), Vector2f(), image, text,
                        size);
    // The width limits the scale to 10 / 20 = 0.5, which keeps the proportions and turns height 40
    // into 20.
    EXPECT_EQ(image, Rectf(0.0f, 0.0f, 10.0f, 20.0f));
    style.m_ImagePosition = 7;
    style.LayoutContent(Rectf(0.0f, 0.0f, 10.0f, 100.0f), Vector2f(20.0f, 40.0f), Vector2f(5.0f, 5.0f), image,
                        text, size);
    // An image position outside the known values lays out nothing and gives a zero size.
    EXPECT_EQ(size, Vector2f());
    EXPECT_EQ(text, Rectf());
}
