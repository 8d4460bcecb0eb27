/*
 * Keeps one set of clippers, filled and emptied through static calls and run as a whole between
 * the layout and graphic passes of a canvas update.
 */
#include "ui_package/core/ClipperRegistry.h"

#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"

namespace UIPackage
{
void ClipperRegistry::Construct()
{
    m_RegisteredClippers = IndexedSet::Make();
}

ClipperRegistry* ClipperRegistry::get_instance()
{
    if (s_Instance == nullptr)
    {
        s_Instance = script_runtime::New<ClipperRegistry>();
        s_Instance->Construct();
    }
    return s_Instance;
}

void ClipperRegistry::Cull()
{
    // The count is read at every step, so the index stays in range if a clipper changes the set
    // while clipping.
    for (int32_t i = 0; i < m_RegisteredClippers->get_Count(); ++i)
    {
        ScriptingObject* clipper = m_RegisteredClippers->get_Item(i);
        // Used without a null or alive test: Register keeps null out, and a clipper stays listed
        // until it is unregistered.
        CallsOf<IClipper>(clipper).PerformClipping(clipper);
    }
}

void ClipperRegistry::Register(IClipper* c)
{
    if (c == nullptr)
        return;
    get_instance()->m_RegisteredClippers->Add(c);
}

void ClipperRegistry::Unregister(IClipper* c)
{
    // Creates the registry if there is none yet, so this may come before any Register.
    get_instance()->m_RegisteredClippers->Remove(c);
}

void RegisterClipperRegistry(script_runtime::ImageBuilder& image)
{
    // The next get_instance then makes a registry with a new set.
    ClipperRegistry::s_Instance = nullptr;
    image.Interface<IClipper>(kUINamespace, "IClipper") OXLEN_CLIPPER_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    image.Interface<IClippable>(kUINamespace, "IClippable")
        OXLEN_CLIPPABLE_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    image.Class<ClipperRegistry, ScriptingObject>(kUINamespace, "ClipperRegistry")
        .Field<&ClipperRegistry::m_RegisteredClippers>("m_RegisteredClippers", kFieldAttributePrivate)
        .StaticField("s_Instance", &ClipperRegistry::s_Instance,
                     kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&ClipperRegistry::get_instance>("get_instance")
        .Method<&ClipperRegistry::Cull>("Cull")
        .Method<&ClipperRegistry::Register>("Register")
        .Method<&ClipperRegistry::Unregister>("Unregister");
}
} // namespace UIPackage
