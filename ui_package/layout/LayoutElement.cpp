/*
 * Keeps a layout element's size overrides in step with the layout system and registers the class
 * with the scripting runtime. The setters in the header store a value and call SetDirty when it
 * differs from the old one; the lifecycle, hierarchy and animation callbacks here call it too, so
 * while the element is active these routes end in a rebuild request for its rect transform.
 * Nothing is measured here: the element only holds numbers for others to read through the
 * interfaces attached at the end of registration.
 */
#include "ui_package/layout/LayoutElement.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/layout/LayoutInterfaces.h"
#include "ui_package/layout/LayoutRebuilder.h"

namespace UIPackage
{
namespace api = OxlenEngine;

// Zero would not do as the default, since 0 is a real size and would count as an opinion.
void LayoutElement::Construct()
{
    m_MinWidth = -1.0f;
    m_MinHeight = -1.0f;
    m_PreferredWidth = -1.0f;
    m_PreferredHeight = -1.0f;
    m_FlexibleWidth = -1.0f;
    m_FlexibleHeight = -1.0f;
    UIBehaviour::Construct();
}

void LayoutElement::SetDirty()
{
    if (!IsActive())
        return;
    // The cast relies on the RectTransform that the registration below requires on the game
    // object.
    LayoutRebuilder::MarkLayoutForRebuild(api::AsInstanceOf<api::RectTransform>(get_transform()));
}

void LayoutElement::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void LayoutElement::OnDisable()
{
    // The mark comes ahead of the base class's disable handling, the reverse of OnEnable, where
    // the base runs first.
    SetDirty();
    UIBehaviour::OnDisable();
}

void LayoutElement::OnTransformParentChanged()
{
    SetDirty();
}

void LayoutElement::OnBeforeTransformParentChanged()
{
    // At this point the element still sits under its old parent, so the mark concerns the
    // hierarchy it is leaving. OnTransformParentChanged marks again once the new parent is in
    // place; both are needed for the two parents to be laid out afresh.
    SetDirty();
}

void LayoutElement::OnDidApplyAnimationProperties()
{
    // Animation writes the fields without going through the setters, so SetField never compares
    // the values and the mark has to be made here.
    SetDirty();
}

void RegisterLayoutElement(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kLayoutElementMenu), 140);
    auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
    required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));

    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    using E = LayoutElement;
    // Each FieldAttribute belongs to the Field just before it, so a new serialized field has to be
    // added as a pair.
    auto builder =
        image.Class<E, UIBehaviour>(kUINamespace, "LayoutElement")
            .AttributeObject(menu)
            .AttributeObject(required)
            .Field<&E::m_IgnoreLayout>("m_IgnoreLayout", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_MinWidth>("m_MinWidth", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_MinHeight>("m_MinHeight", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_PreferredWidth>("m_PreferredWidth", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_PreferredHeight>("m_PreferredHeight", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_FlexibleWidth>("m_FlexibleWidth", kSerialized)
            .FieldAttribute(serializeField)
            .Field<&E::m_FlexibleHeight>("m_FlexibleHeight", kSerialized)
            .FieldAttribute(serializeField)
            .Constructor<&E::Construct>()
            .Method<&E::set_ignoreLayout>("set_ignoreLayout", kVirtual)
            .Method<&E::set_minWidth>("set_minWidth", kVirtual)
            .Method<&E::set_minHeight>("set_minHeight", kVirtual)
            .Method<&E::set_preferredWidth>("set_preferredWidth", kVirtual)
            .Method<&E::set_preferredHeight>("set_preferredHeight", kVirtual)
            .Method<&E::set_flexibleWidth>("set_flexibleWidth", kVirtual)
            .Method<&E::set_flexibleHeight>("set_flexibleHeight", kVirtual)
            .Method<&E::SetDirty>("SetDirty", kMethodAttributeFamily)
            .Method<&E::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&E::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&E::OnTransformParentChanged>("OnTransformParentChanged", kProtectedVirtual)
            .Method<&E::OnBeforeTransformParentChanged>("OnBeforeTransformParentChanged", kProtectedVirtual)
            .Method<&E::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual);
    // The builder is kept in a local because both interfaces are added to the same class after the
    // chain ends.
    ImplementLayoutElement(builder);
    ImplementLayoutIgnorer(builder);
}
} // namespace UIPackage
