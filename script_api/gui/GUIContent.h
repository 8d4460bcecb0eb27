#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture;

// What a control shows: a text, an image and a tooltip. A new content has empty text, no image and an empty
// tooltip.
struct GUIContent : ScriptingObject
{
    ScriptingString* m_Text;
    Texture* m_Image;
    ScriptingString* m_Tooltip;

    // Three scratch contents the controls fill in turn, and the empty content; made by the class's start.
    static inline GUIContent* s_Text = nullptr;
    static inline GUIContent* s_Image = nullptr;
    static inline GUIContent* s_TextImage = nullptr;
    static inline GUIContent* none = nullptr;

    void Construct();
    void ConstructWithText(ScriptingString* text);
    void ConstructWithTextAndTooltip(ScriptingString* text, ScriptingString* tooltip);
    // The other content's text, image and tooltip; a null content raises System.NullReferenceException.
    void ConstructCopy(GUIContent* source);
    static void StaticConstruct();
    // The empty content, the class's statics made first (C++ callers do not start the class themselves).
    static GUIContent* None();

    ScriptingString* get_text() { return m_Text; }
    void set_text(ScriptingString* value) { m_Text = value; }
    // The shared s_Text with the text and an empty tooltip: the next call changes it.
    static GUIContent* Temp(ScriptingString* text);
    // Empties the scratch contents: s_Text's text and s_Image's image null, their tooltips empty,
    // s_TextImage's text and image null.
    static void ClearStaticCache();
};

// A new content, made as the script constructor makes it.
GUIContent* NewGUIContent();

void RegisterGUIContent(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
