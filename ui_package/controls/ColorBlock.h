#pragma once
#include "script_api/math/Color.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The colours a selectable shows in its four states, with the multiplier and the fade time of its colour
// tint. A plain record is all zero; the defaults come from defaultColorBlock only.
struct ColorBlock
{
    OxlenEngine::Color m_NormalColor;
    OxlenEngine::Color m_HighlightedColor;
    OxlenEngine::Color m_PressedColor;
    OxlenEngine::Color m_DisabledColor;
    float m_ColorMultiplier;
    float m_FadeDuration;

    OxlenEngine::Color get_normalColor() { return m_NormalColor; }
    void set_normalColor(OxlenEngine::Color value) { m_NormalColor = value; }
    OxlenEngine::Color get_highlightedColor() { return m_HighlightedColor; }
    void set_highlightedColor(OxlenEngine::Color value) { m_HighlightedColor = value; }
    OxlenEngine::Color get_pressedColor() { return m_PressedColor; }
    void set_pressedColor(OxlenEngine::Color value) { m_PressedColor = value; }
    OxlenEngine::Color get_disabledColor() { return m_DisabledColor; }
    void set_disabledColor(OxlenEngine::Color value) { m_DisabledColor = value; }
    float get_colorMultiplier() { return m_ColorMultiplier; }
    void set_colorMultiplier(float value) { m_ColorMultiplier = value; }
    float get_fadeDuration() { return m_FadeDuration; }
    void set_fadeDuration(float value) { m_FadeDuration = value; }

    // White, 245, 200 and (200, 200, 200, 128) as bytes over 255; multiplier 1, fade 0.1 s.
    static ColorBlock get_defaultColorBlock();

    // Every channel and both numbers equal.
    bool operator==(const ColorBlock& other) const;
};

void RegisterColorBlock(script_runtime::ImageBuilder& image);
} // namespace UIPackage
