#include "ui_package/event_system/BaseRaycaster.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/cameras/Camera.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventData.h"

#include <string>

namespace UIPackage
{
void BaseRaycaster::OnEnable()
{
    UIBehaviour::OnEnable();
    RaycasterRegistry::AddRaycaster(this);
}

void BaseRaycaster::OnDisable()
{
    RaycasterRegistry::RemoveRaycasters(this);
    UIBehaviour::OnDisable();
}

ScriptingString* BaseRaycaster::ToString()
{
    std::string text = std::string(Texts::kRaycasterNameLabel) + TextOf(get_gameObject()) + "\n" +
                       Texts::kRaycasterCameraLabel + TextOf(get_eventCamera()) + "\n" +
                       Texts::kRaycasterSortOrderLabel + std::to_string(get_sortOrderPriority()) + "\n" +
                       Texts::kRaycasterRenderOrderLabel + std::to_string(get_renderOrderPriority());
    return script_runtime::NewStringFromUtf8(text.c_str());
}

ScriptingList<BaseRaycaster*>* RaycasterRegistry::GetRaycasters()
{
    if (s_Raycasters == nullptr)
        s_Raycasters = script_runtime::New<ScriptingList<BaseRaycaster*>>();
    return s_Raycasters;
}

void RaycasterRegistry::AddRaycaster(BaseRaycaster* baseRaycaster)
{
    ScriptingList<BaseRaycaster*>* raycasters = GetRaycasters();
    for (int32_t i = 0; i < raycasters->GetCount(); ++i)
        if ((*raycasters)[i] == baseRaycaster)
            return;
    raycasters->Add(baseRaycaster);
}

void RaycasterRegistry::RemoveRaycasters(BaseRaycaster* baseRaycaster)
{
    GetRaycasters()->Remove(baseRaycaster);
}

void RegisterRaycasters(script_runtime::ImageBuilder& image)
{
    using R = BaseRaycaster;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    image
        .Class<R, UIBehaviour>(kEventSystemsNamespace, "BaseRaycaster",
                               kTypeAttributePublic | kTypeAttributeAbstract)
        .Constructor<&R::Construct>()
        .AbstractMethod<void(PointerEventData*, ScriptingList<RaycastResult>*)>("Raycast")
        .AbstractMethod<OxlenEngine::Camera*()>("get_eventCamera")
        .Method<&R::get_priority>("get_priority", kVirtual)
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kPriorityObsolete))
        .Method<&R::get_sortOrderPriority>("get_sortOrderPriority", kVirtual)
        .Method<&R::get_renderOrderPriority>("get_renderOrderPriority", kVirtual)
        .Method<&R::OnEnable>("OnEnable", kMethodAttributeFamily | kMethodAttributeVirtual)
        .Method<&R::OnDisable>("OnDisable", kMethodAttributeFamily | kMethodAttributeVirtual)
        .Method<&R::ToString>("ToString", kVirtual);
    image
        .Class<RaycasterRegistry, ScriptingObject>(kEventSystemsNamespace, "RaycasterRegistry",
                                                   kTypeAttributePublic | kTypeAttributeAbstract |
                                                       kTypeAttributeSealed)
        .StaticField("s_Raycasters", &RaycasterRegistry::s_Raycasters,
                     kFieldAttributePrivate | kFieldAttributeStatic)
        .Method<&RaycasterRegistry::AddRaycaster>("AddRaycaster")
        .Method<&RaycasterRegistry::RemoveRaycasters>("RemoveRaycasters")
        .Method<&RaycasterRegistry::GetRaycasters>("GetRaycasters");
}
} // namespace UIPackage
