/*
 * Measures content for a style and finds the font and skin used as fallbacks. Sizes, heights and
 * cursor queries all go through GetTextGenerator, so they share one set of text settings and one
 * wrap width rule; CalcMinMaxWidth makes its own request because it needs the text unwrapped. The
 * fallback objects are kept process-wide as instance IDs rather than pointers and are resolved
 * again at each use. Colours and pixels per point come from the GUI state, with plain defaults
 * when there is none.
 */
#include "Runtime/imgui/GUIStyle.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/imgui/GUIState.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/player/loop/TextRenderingInterface.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kMeasuredFontSizeLimit = 500;
constexpr int32_t kAlignmentFromAnchor = 3;
constexpr float kTabSize = 16.0f;
constexpr float kLineSpacing = 1.0f;
// The narrowest a wrapping text is reported to need, before image and padding.
constexpr float kWrappedMinimumWidth = 32.0f;
// The rect height CalcHeight measures in. It bounds the scaled image of a wrapping image-left
// style and does not cap the result.
constexpr float kCalcHeightLimit = 1000.0f;

int32_t g_DefaultGUIFont = 0;
int32_t g_BuiltinGUIFont = 0;
int32_t g_DefaultGUISkins[2] = {};

bool IsFont(int32_t instanceID)
{
    const Object* object = instanceID != 0 ? DereferencePPtr(instanceID) : nullptr;
    // An ID that resolves to an object of another class is refused too, so GetFont moves on to its
    // next choice.
    return object != nullptr && IsDerivedFrom(object->GetClassID(), ClassID::Font);
}

// The content's image size; (0, 0) without an image that resolves.
Vector2f ImageSize(const GUIContent& content)
{
    const Texture* image = DereferencePPtr<Texture>(content.image);
    if (image == nullptr)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(static_cast<float>(image->GetDataWidth()), static_cast<float>(image->GetDataHeight()));
}

ColorRGBA MultiplyColors(const ColorRGBA& a, const ColorRGBA& b)
{
    return ColorRGBA(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

float PixelsPerPoint()
{
    const GUIState* state = GetGUIState();
    return state != nullptr ? state->pixelsPerPoint : 1.0f;
}

Vector2f TextSize(GeneratedTextMesh* generator)
{
    // A generator comes from the text module, so a non-null one means the module can be used below
    // without a test.
    if (generator == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Rectf extents = GetTextRenderingModule()->GetExtents(*generator);
    return Vector2f(extents.width, extents.height);
}

// The size of image and text side by side, stacked, or alone, by image position.
Vector2f CombinedSize(int32_t imagePosition, Vector2f image, Vector2f text)
{
    // Follows the sizes LayoutContent adds up, but with the image unscaled. An unknown position
    // measures as empty there as well.
    switch (imagePosition)
    {
    case kGUIImageLeft:
        return Vector2f(text.x + image.x, std::max(text.y, image.y));
    case kGUIImageAbove:
        return Vector2f(std::max(text.x, image.x), text.y + image.y);
    case kGUIImageOnly:
        return image;
    case kGUITextOnly:
        return text;
    default:
        return Vector2f(0.0f, 0.0f);
    }
}
} // namespace

int32_t GUIStyle::GetFont() const
{
    if (IsFont(m_Font.GetInstanceID()))
        return m_Font.GetInstanceID();
    if (IsFont(g_DefaultGUIFont))
        return g_DefaultGUIFont;
    return GetBuiltinGUIFont();
}

void SetDefaultGUIFont(int32_t font)
{
    g_DefaultGUIFont = font;
}

int32_t GetBuiltinGUIFont()
{
    if (IsFont(g_BuiltinGUIFont))
        return g_BuiltinGUIFont;
    const Object* font = GetBuiltinResources().GetResource(ClassID::Font, "Arial.ttf");
    g_BuiltinGUIFont = font != nullptr ? font->GetInstanceID() : 0;
    if (g_BuiltinGUIFont == 0)
        LogString("Couldn't load default font or font material!");
    return g_BuiltinGUIFont;
}

MonoBehaviour* GetDefaultGUISkin(int32_t index)
{
    // Checked on each call and for whatever index is asked, so a skin that no longer resolves is
    // looked up again.
    if (DereferencePPtr(g_DefaultGUISkins[0]) == nullptr)
    {
        // The skin's script first: the built-in file loads one object at a time, and a behaviour cannot load
        // its script while it is itself being read.
        GetBuiltinResources().GetResource(ClassID::MonoScript, "GUISkin");
        const Object* skin =
            GetBuiltinResources().GetResource(ClassID::MonoBehaviour, "GameSkin/GameSkin.guiskin");
        g_DefaultGUISkins[0] = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    // The range test comes before the array is read; an index outside 0 and 1 gives null.
    return index >= 0 && index < 2 ? DereferencePPtr<MonoBehaviour>(g_DefaultGUISkins[index]) : nullptr;
}

float GUIStyle::GetLineHeight() const
{
    ITextRendering* text = GetTextRenderingModule();
    const int32_t font = GetFont();
    if (text == nullptr || font == 0)
        return 0.0f;
    const float spacing = text->GetFontLineSpacing(font);
    const int32_t ownSize = text->GetFontSize(font);
    // Scales the spacing in proportion: a font of size 16 with spacing 18 gives 32 * 18 / 16 = 36
    // for style size 32, and a style size of 800 counts as 500, giving 562.5. The test of ownSize
    // also keeps the division from meeting 0, in which case the spacing is returned unscaled.
    if (m_FontSize != 0 && ownSize != 0)
        return static_cast<float>(std::min(m_FontSize, kMeasuredFontSizeLimit)) * spacing /
               static_cast<float>(ownSize);
    return spacing;
}

ColorRGBA GUIStyle::GetMeasuringColor() const
{
    const GUIState* state = GetGUIState();
    // Without a GUI state there is no tint or enabled flag to apply, so the text colour is used
    // alone.
    if (state == nullptr)
        return m_Normal.m_TextColor;
    ColorRGBA color = MultiplyColors(MultiplyColors(state->color, state->contentColor), m_Normal.m_TextColor);
    if (state->enabled == 0)
        color.a *= 0.5f;
    return color;
}

GeneratedTextMesh* GUIStyle::GetTextGenerator(const Rectf& rect, const GUIContent& content,
                                              const ColorRGBA& color) const
{
    ITextRendering* text = GetTextRenderingModule();
    if (text == nullptr)
        return nullptr;
    // Stays 0 for a style without word wrap, whose rect then has no influence on the text.
    float wrapWidth = 0.0f;
    if (m_WordWrap)
    {
        if (m_ImagePosition == kGUIImageOnly)
            return nullptr;
        const Rectf contentRect = m_Padding.Remove(rect);
        wrapWidth = contentRect.width;
        const Vector2f image = ImageSize(content);
        // The image takes its share of the line before the text is wrapped. In a 200 x 32 content
        // rect a 64 x 64 image is scaled by min(200 / 64, 32 / 64) = 0.5 to 32, leaving 168 for
        // the text. The text's width is not known yet, so the image is scaled against the whole
        // content width, unlike in LayoutContent.
        if (m_ImagePosition == kGUIImageLeft && image.x > 0.0f)
        {
            const float scale =
                std::clamp(std::min(contentRect.width / image.x, contentRect.height / image.y), 0.0f, 1.0f);
            wrapWidth -= std::floor(image.x * scale + 0.5f);
        }
    }
    return text->GetGeneratedTextMesh(content.text.GetCharacters(), content.text.GetLength(), GetFont(),
                                      m_Alignment, kAlignmentFromAnchor, m_RichText, true, ColorRGBA32(color),
                                      m_FontSize, wrapWidth, kTabSize, kLineSpacing, PixelsPerPoint(),
                                      m_FontStyle);
}

Vector2f GUIStyle::CalcSize(const GUIContent& content) const
{
    // With both sides fixed the content does not matter, so no text is generated.
    if (m_FixedWidth != 0.0f && m_FixedHeight != 0.0f)
        return Vector2f(m_FixedWidth, m_FixedHeight);
    const bool hasText = content.text.GetLength() > 0;
    const Vector2f text = hasText && m_ImagePosition != kGUIImageOnly
                              ? TextSize(GetTextGenerator(Rectf(), content, GetMeasuringColor()))
                              : Vector2f(0.0f, 0.0f);
    const Vector2f image = m_ImagePosition != kGUITextOnly ? ImageSize(content) : Vector2f(0.0f, 0.0f);
    Vector2f size = CombinedSize(m_ImagePosition, image, text);
    // Content with neither text nor image still gets one line of height, so an empty text field
    // does not collapse. The test is on the image's ID: an image that is set but does not resolve
    // gets no such line.
    if (m_ImagePosition != kGUIImageOnly && !hasText && content.image == 0)
        size.y = GetLineHeight();
    // A fixed size already includes the padding: with 8 of horizontal padding a measured width of
    // 80 returns 88, a fixed width of 80 returns 80.
    return Vector2f(
        m_FixedWidth != 0.0f ? m_FixedWidth : size.x + static_cast<float>(m_Padding.GetHorizontal()),
        m_FixedHeight != 0.0f ? m_FixedHeight : size.y + static_cast<float>(m_Padding.GetVertical()));
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const
{
    if (m_FixedHeight != 0.0f)
        return m_FixedHeight;
    // The width is the caller's and includes the padding, which GetTextGenerator removes before
    // wrapping; m_FixedWidth is not consulted. Empty text is sent to the generator as well, so the
    // one-line fallback of CalcSize does not apply here.
    const float textHeight =
        TextSize(GetTextGenerator(Rectf(0.0f, 0.0f, width, kCalcHeightLimit), content, GetMeasuringColor()))
            .y;
    // The image's full height, without the scaling that LayoutContent may do later.
    const float imageHeight = ImageSize(content).y;
    float height = 0.0f;
    switch (m_ImagePosition)
    {
    case kGUIImageLeft:
        height = std::max(imageHeight, textHeight);
        break;
    case kGUIImageAbove:
        height = imageHeight + textHeight;
        break;
    case kGUIImageOnly:
        height = imageHeight;
        break;
    case kGUITextOnly:
        height = textHeight;
        break;
    // An unknown image position leaves the padding alone.
    default:
        break;
    }
    return height + static_cast<float>(m_Padding.GetVertical());
}

void GUIStyle::CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const
{
    if (m_FixedWidth != 0.0f)
    {
        minWidth = maxWidth = m_FixedWidth;
        return;
    }
    ITextRendering* text = GetTextRenderingModule();
    if (text == nullptr)
        return;
    // The style's font size and font style go with its own font. When that does not resolve, both
    // are passed as 0 and the fallback font is measured at its own size.
    const bool ownFont = IsFont(m_Font.GetInstanceID());
    float textWidth = 0.0f;
    // The wrap width of 0 asks for the text unwrapped, even for a wrapping style, since the
    // maximum is the width at which no wrapping is needed.
    if (content.text.GetLength() > 0)
        textWidth = TextSize(text->GetGeneratedTextMesh(
                                 content.text.GetCharacters(), content.text.GetLength(), GetFont(),
                                 m_Alignment, kAlignmentFromAnchor, m_RichText, true,
                                 ColorRGBA32(255, 255, 255, 255), ownFont ? m_FontSize : 0, 0.0f, kTabSize,
                                 kLineSpacing, PixelsPerPoint(), ownFont ? m_FontStyle : 0))
                        .x;
    maxWidth = textWidth;
    // Wrapping text can be squeezed to 32 but is not widened to it: text 200 wide gives 32 to 200,
    // text 20 wide gives 20 to 20. An image 16 wide on the left turns the first into 48 to 216,
    // before padding.
    minWidth = m_WordWrap ? std::min(textWidth, kWrappedMinimumWidth) : textWidth;
    const float imageWidth = ImageSize(content).x;
    // A text-only style matches none of the branches, so its image adds nothing.
    if (imageWidth > 0.0f)
    {
        if (m_ImagePosition == kGUIImageOnly)
            minWidth = maxWidth = imageWidth;
        else if (m_ImagePosition == kGUIImageAbove)
        {
            minWidth = std::max(minWidth, imageWidth);
            maxWidth = std::max(maxWidth, imageWidth);
        }
        else if (m_ImagePosition == kGUIImageLeft)
        {
            minWidth += imageWidth;
            maxWidth += imageWidth;
        }
    }
    minWidth += static_cast<float>(m_Padding.GetHorizontal());
    maxWidth += static_cast<float>(m_Padding.GetHorizontal());
}

Vector2f GUIStyle::GetCursorPixelPosition(const Rectf& rect, const GUIContent& content, int32_t index) const
{
    GeneratedTextMesh* generator = GetTextGenerator(rect, content, GetMeasuringColor());
    if (generator == nullptr)
        return Vector2f(0.0f, 0.0f);
    // The padding is removed from the same rect the text was wrapped in. Callers must pass that
    // rect again to GetCursorStringIndex, or positions and indices no longer match.
    const Vector2f position =
        GetTextRenderingModule()->GetCursorPosition(*generator, m_Padding.Remove(rect), index);
    // Both offsets are included; DrawCursor relies on this when it takes the clip offset off
    // again.
    return Vector2f(position.x + m_ContentOffset.x + m_ClipOffset.x,
                    position.y + m_ContentOffset.y + m_ClipOffset.y);
}

int32_t GUIStyle::GetCursorStringIndex(const Rectf& rect, const GUIContent& content, Vector2f point) const
{
    GeneratedTextMesh* generator = GetTextGenerator(rect, content, GetMeasuringColor());
    // Without a generator the answer is the start of the text.
    if (generator == nullptr)
        return 0;
    // Undoes the shift GetCursorPixelPosition adds, so the two are inverses: with a content offset
    // of 5 and a clip offset of -20, a point at x 30 is looked up at 30 - (5 - 20) = 45. An offset
    // added to one must be added to the other.
    const Vector2f local(point.x - (m_ContentOffset.x + m_ClipOffset.x),
                         point.y - (m_ContentOffset.y + m_ClipOffset.y));
    return GetTextRenderingModule()->GetCursorIndexAtPosition(*generator, m_Padding.Remove(rect), local);
}
