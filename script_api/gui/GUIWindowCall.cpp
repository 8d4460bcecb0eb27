#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUILayout.h"
#include "script_api/gui/GUILayoutOption.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"

namespace OxlenEngine
{
namespace
{
bool IsLayoutEvent()
{
    Event* current = Event::get_current();
    return current != nullptr && current->get_type() == EventType::Layout;
}

// A fixed width and a fixed height of the window's size.
ScriptingArrayOf<GUILayoutOption*>* ForcedSizeOptions(float width, float height)
{
    auto* options = static_cast<ScriptingArrayOf<GUILayoutOption*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<GUILayoutOption*>(), 2));
    (*options)[0] = GUILayout::Width(width);
    (*options)[1] = GUILayout::Height(height);
    return options;
}
} // namespace

void GUI::CallWindowDelegate(WindowFunction* function, int32_t id, GUISkin* skin, int32_t forceRect,
                             float width, float height, GUIStyle* style)
{
    GUILayoutUtility::SelectIDList(id, true);
    GUISkin* remembered = get_skin();
    if (IsLayoutEvent())
        GUILayoutUtility::BeginWindow(id, style, forceRect != 0 ? ForcedSizeOptions(width, height) : nullptr);
    set_skin(skin);
    // A script's call of a null delegate raises System.NullReferenceException.
    if (function == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    function->Invoke(id);
    if (IsLayoutEvent())
        GUILayoutUtility::Layout();
    set_skin(remembered);
}
} // namespace OxlenEngine
