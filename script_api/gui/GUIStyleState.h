#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/Color.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture2D;

// The script handle of how a style looks in one state (its background and text colour): its own native
// record, or one of a style's, which the style owns and keeps alive through the handle.
struct GUIStyleState : ScriptingObject
{
    intptr_t m_Ptr;
    // The style whose record this is; null when the handle owns its record.
    ScriptingObject* m_SourceStyle;
    // The background, read once when the handle is made for a style.
    Texture2D* m_Background;

    // Its own record: no background, black text.
    void Construct();
    // A style's record, never freed by the handle.
    void ConstructForStyle(ScriptingObject* sourceStyle, intptr_t source);
    // Frees an own record; a style's is left alone.
    void Finalize();

    void set_textColor(Color value);

    // Bindings.
    void Init();
    void Cleanup();
    Texture2D* GetBackgroundInternal();
    void INTERNAL_set_textColor(Color& value);
};

void RegisterGUIStyleState(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
