/*
 * Turns a script GUIContent into the native one the GUI controls take, reusing a single static
 * buffer for every call. The reference returned is good only until the next conversion, so finish
 * with one content before converting another.
 */
#include "artifacts/generated/common/runtime/GUINativeHandles.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/imgui/GUIContent.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/textures/Texture.h"
#include "script_api/gui/GUIContent.h"

#include <memory>
#include <new>

namespace gui_native_handles
{
namespace
{
int32_t ImageOf(const OxlenEngine::GUIContent& content)
{
    Object* image = content.m_Image != nullptr
                        ? ScriptingObjectGetCachedPtr(reinterpret_cast<ScriptingObject*>(content.m_Image))
                        : nullptr;
    // The cast yields null for a null object as well as for one that is not a texture, so the
    // image is read only when it exists.
    return DynamicCast<Texture>(image) != nullptr ? image->GetInstanceID() : 0;
}
} // namespace

const GUIContent& NativeContentOf(ScriptingObject* content)
{
    // Rebuilt in place: the texts borrow the script strings' units for the call.
    alignas(GUIContent) static unsigned char s_Storage[sizeof(GUIContent)];
    static bool s_Made = false;
    auto* native = std::launder(reinterpret_cast<GUIContent*>(s_Storage));
    // The first call finds raw bytes with nothing to destroy. Later calls must end the previous
    // content before a new one is constructed over it, or its strings would never be released.
    if (s_Made)
        std::destroy_at(native);
    s_Made = true;
    if (content == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        return *::new (s_Storage) GUIContent{};
    }
    const auto& source = *static_cast<const OxlenEngine::GUIContent*>(content);
    return *::new (s_Storage) GUIContent{UTF16StringFromScriptingString(source.m_Text),
                                         UTF16StringFromScriptingString(source.m_Tooltip), ImageOf(source)};
}
} // namespace gui_native_handles
