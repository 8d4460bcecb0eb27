#pragma once
#include "script_api/gui/GUILayoutEntry.h"

namespace OxlenEngine
{
struct GUIContent;

// An entry of word-wrapped content: its width comes from the style's minimum and maximum width for the
// content, its height from the style's height for the content at the width the entry was placed at.
struct GUIWordWrapSizer : GUILayoutEntry
{
    GUIContent* m_Content;
    // The height limits the options left, 0 when none was given.
    float m_ForcedMinHeight;
    float m_ForcedMaxHeight;

    // Sizes 0, its own copy of the content, the options applied.
    void Construct(GUIStyle* style, GUIContent* content, ScriptingArrayOf<GUILayoutOption*>* options);

    // The style's minimum and maximum width fill whichever of the two is 0.
    void CalcWidth() override;
    // Unless both were given by options, the style's height at the placed width fills the missing ones.
    void CalcHeight() override;
};

void RegisterGUIWordWrapSizer(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
