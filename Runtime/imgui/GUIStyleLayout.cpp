/*
 * Fits an image and a text into a content rect in two passes over the image position. The first
 * scales the image and adds up the content's size; the second sets the two rects from the aligned
 * corner. The corner depends on the final size, so the passes cannot be merged or swapped. Nothing
 * is loaded or drawn here.
 */
#include "Runtime/imgui/GUIStyle.h"

#include <algorithm>
#include <cmath>

namespace
{
float RoundToPixel(float value)
{
    return std::floor(value + 0.5f);
}

// The image scaled by s, each side rounded to a whole pixel.
void ScaleImage(float scale, float& width, float& height)
{
    width = RoundToPixel(width * scale);
    height = RoundToPixel(height * scale);
}
} // namespace

void GUIStyle::LayoutContent(const Rectf& contentRect, Vector2f imageSize, Vector2f textSize,
                             Rectf& imageRect, Rectf& textRect, Vector2f& contentSize) const
{
    imageRect = Rectf();
    textRect = Rectf();
    float imageWidth = imageSize.x;
    float imageHeight = imageSize.y;
    const float textWidth = textSize.x;
    const float textHeight = textSize.y;
    switch (m_ImagePosition)
    {
    case kGUIImageLeft:
        // The text keeps its size and the image gets the rest: a 64 x 64 image beside text 60 wide
        // in a 100 x 40 rect is scaled by min(40 / 64, 40 / 64) = 0.625 to 40 x 40. Text wider
        // than the rect gives a negative share, which the clamp turns into 0.
        if (imageWidth > 0.0f)
            ScaleImage(std::clamp(std::min((contentRect.width - textWidth) / imageWidth,
                                           contentRect.height / imageHeight),
                                  0.0f, 1.0f),
                       imageWidth, imageHeight);
        contentSize = Vector2f(imageWidth + textWidth, std::max(imageHeight, textHeight));
        break;
    case kGUIImageAbove:
        if (imageWidth > 0.0f)
            ScaleImage(std::clamp(std::min(contentRect.width / imageWidth,
                                           (contentRect.height - textHeight) / imageHeight),
                                  0.0f, 1.0f),
                       imageWidth, imageHeight);
        contentSize = Vector2f(std::max(imageWidth, textWidth), imageHeight + textHeight);
        break;
    case kGUIImageOnly:
        // Without a lower bound, a rect of negative size gives a negative width, which the
        // hasImage test then drops.
        if (imageWidth > 0.0f)
            ScaleImage(std::min({contentRect.width / imageWidth, contentRect.height / imageHeight, 1.0f}),
                       imageWidth, imageHeight);
        contentSize = Vector2f(imageWidth, imageHeight);
        break;
    case kGUITextOnly:
        contentSize = Vector2f(textWidth, textHeight);
        break;
    default:
        contentSize = Vector2f(0.0f, 0.0f);
        return;
    }

    const Vector2f factors = GetGUIAlignmentFactors(m_Alignment);
    // Content larger than the rect has negative free space, so centred content sticks out equally
    // on both sides: 140 wide in a rect at 10 with width 100 starts at 10 + 0.5 * -40 = -10.
    const float x =
        RoundToPixel(contentRect.x + factors.x * (contentRect.width - contentSize.x) + m_ContentOffset.x);
    const float y =
        RoundToPixel(contentRect.y + factors.y * (contentRect.height - contentSize.y) + m_ContentOffset.y);
    // Tested after scaling, so an image shrunk to nothing counts as absent and leaves no gap
    // before the text.
    const bool hasImage = imageWidth > 0.0f;
    const bool hasText = textWidth > 0.0f;
    switch (m_ImagePosition)
    {
    case kGUIImageLeft:
        if (hasImage)
            imageRect = Rectf(x, y + (contentSize.y - imageHeight) / 2.0f, imageWidth, imageHeight);
        // The one-unit gap after the image is not counted in contentSize.
        if (hasText)
            textRect = Rectf(hasImage ? x + imageWidth + 1.0f : x, y + (contentSize.y - textHeight) / 2.0f,
                             textWidth, textHeight);
        break;
    case kGUIImageAbove:
        // The narrower part is centred on the wider one whatever the alignment, which moves both
        // as a block.
        if (hasImage)
            imageRect =
                Rectf(RoundToPixel(x + (contentSize.x - imageWidth) / 2.0f), y, imageWidth, imageHeight);
        if (hasText)
            textRect = Rectf(RoundToPixel(x + (contentSize.x - textWidth) / 2.0f), y + imageHeight, textWidth,
                             textHeight);
        break;
    case kGUIImageOnly:
        if (hasImage)
            imageRect =
                Rectf(RoundToPixel(x + (contentSize.x - imageWidth) / 2.0f), y, imageWidth, imageHeight);
        break;
    default:
        if (hasText)
            textRect = Rectf(x, y, textWidth, textHeight);
        break;
    }
}
