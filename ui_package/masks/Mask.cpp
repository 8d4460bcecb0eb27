/*
 * Makes a graphic act as a stencil mask for what lies below it, and holds the hierarchy searches
 * that stencil and rectangle masks share. While a mask is in use, GetModifiedMaterial gives its
 * graphic a material that marks one stencil bit per nesting depth, and gives the renderer a second
 * material that takes the mark away again. Enabling, disabling or toggling the visible graphic
 * marks the material dirty, and the first two also tell the maskable components below to
 * recalculate. The depth comes from walking up the parents as far as the canvas that bounds the
 * stencil. Both materials are obtained from StencilMaterial and have to be handed back to it.
 */
#include "ui_package/masks/Mask.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/debug/Debug.h"
#include "script_api/materials/Materials.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/masks/RectMask2D.h"
#include "ui_package/masks/StencilMaterial.h"

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
namespace V = StencilValues;

// One stencil bit is used per depth. Depth 7 uses bit 128 and the reference 255, the largest that
// fits eight bits; depth 8 would need 256.
constexpr int32_t kMaxStencilDepth = 8;

// Every component below the mask's game object, active objects only, except the mask's own game object's.
template <typename Visit> void ForEachComponentBelow(api::Component* mask, Visit visit)
{
    if (IsEngineNull(mask))
        return;
    ScriptingList<api::Component*>* components = ListPool<api::Component*>::Get();
    // The list is filled before the first visit, so changes that a visit makes to the hierarchy do
    // not alter which components are walked.
    mask->GetComponentsInChildren<api::Component>(false, components);
    api::GameObject* own = mask->get_gameObject();
    for (int32_t i = 0; i < components->GetCount(); ++i)
    {
        api::Component* component = (*components)[i];
        if (IsEngineNull(component) || api::Object::op_Equality(component->get_gameObject(), own))
            continue;
        visit(component);
    }
    // The list is held until the last visit is over, so a visit that takes a list from the pool
    // gets a different one.
    ListPool<api::Component*>::Release(components);
}
} // namespace

void Mask::Construct()
{
    // This is the starting value; the field is registered with the serialize attribute, so saved
    // data can hold another.
    m_ShowMaskGraphic = true;
    UIBehaviour::Construct();
}

api::RectTransform* Mask::get_rectTransform()
{
    if (m_RectTransform == nullptr)
        m_RectTransform = GetComponent<api::RectTransform>();
    return m_RectTransform;
}

Graphic* Mask::get_graphic()
{
    // The graphic is looked up on first use and kept. Registration requires a rect transform but
    // no graphic, so callers have to check the result.
    if (m_Graphic == nullptr)
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void Mask::set_showMaskGraphic(bool value)
{
    if (m_ShowMaskGraphic == value)
        return;
    m_ShowMaskGraphic = value;
    // The flag takes effect through the colour mask in GetModifiedMaterial, so the graphic's
    // material has to be marked out of date.
    if (IsAlive(get_graphic()))
        get_graphic()->SetMaterialDirty();
}

// Raises a script exception instead of answering and is registered as obsolete. Whether a mask
// counts is decided in GetStencilDepth, from the mask and its graphic both being active.
bool Mask::MaskEnabled()
{
    script_runtime::RaiseCoreException("System", "NotSupportedException", Texts::kMaskEnabledNotSupported);
    return false;
}

bool Mask::IsRaycastLocationValid(api::Vector2 sp, api::Camera* eventCamera)
{
    // A mask that is not in force filters nothing, so each location passes. Otherwise the test is
    // against the rectangle, not the shape that the graphic draws.
    if (!get_isActiveAndEnabled())
        return true;
    return api::RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(get_rectTransform(), sp,
                                                                                 eventCamera);
}

api::Material* Mask::GetModifiedMaterial(api::Material* baseMaterial)
{
    Graphic* graphic = get_graphic();
    if (IsEngineNull(graphic))
        return baseMaterial;
    api::Transform* own = get_transform();
    api::Transform* root = MaskUtilities::FindRootSortOverrideCanvas(own);
    // Counts the masks above this one and not this one itself, so an outermost mask gets 0.
    const int32_t depth = MaskUtilities::GetStencilDepth(own, root);
    if (depth >= kMaxStencilDepth)
    {
        api::Debug::LogErrorWithContext(script_runtime::NewStringFromUtf8(Texts::kStencilDepthExceeded),
                                        get_gameObject());
        return baseMaterial;
    }
    // With colour mask 0 the graphic draws no colour but still writes the stencil, so the mask
    // works while staying invisible.
    const int32_t colorMask = m_ShowMaskGraphic ? V::kColorAll : 0;
    api::CanvasRenderer* renderer = graphic->get_canvasRenderer();
    api::Material* unmask = nullptr;
    if (depth == 0)
    {
        // The outermost mask has no outer mark to test, so it writes 1 wherever it draws. The new
        // material is added before the old one is removed, so that an entry serving as both keeps
        // a user throughout.
        api::Material* mask = StencilMaterial::Add(baseMaterial, 1, V::kReplace, V::kAlways, colorMask);
        StencilMaterial::Remove(m_MaskMaterial);
        m_MaskMaterial = mask;
        // The undo material writes zero over the same area and draws no colour.
        unmask = StencilMaterial::Add(baseMaterial, 1, V::kZero, V::kAlways, 0);
    }
    else
    {
        // At depth 2 the bit is 4 and the bits below it are 3. The mask draws where the stencil's
        // low bits equal 3, that is inside both outer masks, and writes 7.
        const int32_t bit = 1 << depth;
        api::Material* mask = StencilMaterial::AddWithMasks(baseMaterial, bit | (bit - 1), V::kReplace,
                                                            V::kEqual, colorMask, bit - 1, bit | (bit - 1));
        StencilMaterial::Remove(m_MaskMaterial);
        m_MaskMaterial = mask;
        renderer->set_hasPopInstruction(true);
        // Undoing depth 2 writes 3 back where the low bits equal 3, which clears bit 4 and keeps
        // the marks of the outer masks.
        unmask = StencilMaterial::AddWithMasks(baseMaterial, bit - 1, V::kReplace, V::kEqual, 0, bit - 1,
                                               bit | (bit - 1));
    }
    StencilMaterial::Remove(m_UnmaskMaterial);
    m_UnmaskMaterial = unmask;
    // The count is set first so that slot 0 exists when the material is put into it.
    renderer->set_popMaterialCount(1);
    renderer->SetPopMaterial(m_UnmaskMaterial, 0);
    return m_MaskMaterial;
}

void Mask::OnEnable()
{
    UIBehaviour::OnEnable();
    if (IsAlive(get_graphic()))
    {
        get_graphic()->get_canvasRenderer()->set_hasPopInstruction(true);
        get_graphic()->SetMaterialDirty();
    }
    // An enabled mask changes the stencil depth of what is below it, so this runs even when the
    // mask has no graphic.
    MaskUtilities::NotifyStencilStateChanged(this);
}

void Mask::OnDisable()
{
    UIBehaviour::OnDisable();
    if (IsAlive(get_graphic()))
    {
        get_graphic()->SetMaterialDirty();
        // Without the pop instruction and its material the renderer no longer runs the undo step,
        // which has nothing to undo once the mask is off.
        get_graphic()->get_canvasRenderer()->set_hasPopInstruction(false);
        get_graphic()->get_canvasRenderer()->set_popMaterialCount(0);
    }
    StencilMaterial::Remove(m_MaskMaterial);
    // Clearing the field after the removal keeps a later GetModifiedMaterial or OnDisable from
    // handing the same material back twice.
    m_MaskMaterial = nullptr;
    StencilMaterial::Remove(m_UnmaskMaterial);
    m_UnmaskMaterial = nullptr;
    MaskUtilities::NotifyStencilStateChanged(this);
}

// Reaches maskables at any depth, also below nested masks, since their stencil depth counts the
// masks further up as well.
void MaskUtilities::NotifyStencilStateChanged(api::Component* mask)
{
    ForEachComponentBelow(mask,
                          [](api::Component* component)
                          {
                              if (Implements<IMaskable>(component))
                                  CallsOf<IMaskable>(component).RecalculateMasking(component);
                          });
}

void MaskUtilities::Notify2DMaskStateChanged(api::Component* mask)
{
    ForEachComponentBelow(mask,
                          [](api::Component* component)
                          {
                              if (Implements<IClippable>(component))
                                  CallsOf<IClippable>(component).RecalculateClipping(component);
                          });
}

// Starts at the given transform itself. The nearest canvas that overrides sorting wins; without
// one, the canvas furthest up is returned, or null when there is none. For canvases A, B and C
// from the top down, with only B overriding, a start under C gives B.
api::Transform* MaskUtilities::FindRootSortOverrideCanvas(api::Transform* start)
{
    api::Transform* topmost = nullptr;
    for (api::Transform* level = start; !IsEngineNull(level); level = level->get_parent())
    {
        api::Canvas* canvas = level->GetComponent<api::Canvas>();
        if (IsEngineNull(canvas))
            continue;
        if (canvas->get_overrideSorting())
            return level;
        topmost = level;
    }
    return topmost;
}

int32_t MaskUtilities::GetStencilDepth(api::Transform* transform, api::Transform* stopAfter)
{
    int32_t depth = 0;
    // With the transform as its own stop there is no level between them, so a mask on the bounding
    // canvas's own object has depth 0.
    if (IsEngineNull(transform) || api::Object::op_Equality(transform, stopAfter))
        return depth;
    ScriptingList<Mask*>* masks = ListPool<Mask*>::Get();
    for (api::Transform* level = transform->get_parent(); !IsEngineNull(level); level = level->get_parent())
    {
        level->GetComponents<Mask>(masks);
        for (int32_t i = 0; i < masks->GetCount(); ++i)
        {
            Mask* mask = (*masks)[i];
            // A mask without an active graphic draws nothing into the stencil, so it must not add
            // a level.
            if (IsAlive(mask) && mask->IsActive() && IsAlive(mask->get_graphic()) &&
                mask->get_graphic()->IsActive())
            {
                ++depth;
                // Several masks on one object count as one level.
                break;
            }
        }
        // Tested after counting, so a mask on the stop level is included. With a null stop the
        // walk goes on to the top of the hierarchy.
        if (api::Object::op_Equality(level, stopAfter))
            break;
    }
    ListPool<Mask*>::Release(masks);
    return depth;
}

RectMask2D* MaskUtilities::GetRectMaskForClippable(ScriptingObject* clippable)
{
    if (clippable == nullptr)
        return nullptr;
    api::RectTransform* rect = CallsOf<IClippable>(clippable).rectTransform(clippable);
    if (IsEngineNull(rect))
        return nullptr;
    ScriptingList<RectMask2D*>* masks = ListPool<RectMask2D*>::Get();
    RectMask2D* found = nullptr;
    // Starts at the parent, so a rectangle mask on the clippable's own object is not considered.
    // The nearest active one ends the walk.
    for (api::Transform* level = rect->get_parent(); !IsEngineNull(level) && found == nullptr;
         level = level->get_parent())
    {
        level->GetComponents<RectMask2D>(masks);
        for (int32_t i = 0; i < masks->GetCount(); ++i)
            if (IsAlive((*masks)[i]) && (*masks)[i]->IsActive())
            {
                found = (*masks)[i];
                break;
            }
        // The first canvas of any kind ends the search, but only after the masks on its own level
        // were looked at.
        if (!IsEngineNull(level->GetComponent<api::Canvas>()))
            break;
    }
    ListPool<RectMask2D*>::Release(masks);
    return found;
}

void MaskUtilities::GetRectMasksForClip(RectMask2D* clipper, ScriptingList<RectMask2D*>* masks)
{
    // Cleared before the null check, so a null clipper yields an empty list and not the previous
    // contents. The caller has to pass a list.
    masks->Clear();
    if (IsEngineNull(clipper))
        return;
    ScriptingList<RectMask2D*>* level = ListPool<RectMask2D*>::Get();
    // Unlike the search for a clippable, this starts at the clipper's own level, so an active
    // clipper is in the result, with the masks ordered from the inside out.
    for (api::Transform* t = clipper->get_transform(); !IsEngineNull(t); t = t->get_parent())
    {
        // GetComponents refills the list it is given at each level, so matches go through a
        // scratch list and are then appended to the result.
        t->GetComponents<RectMask2D>(level);
        for (int32_t i = 0; i < level->GetCount(); ++i)
            if (IsAlive((*level)[i]) && (*level)[i]->IsActive())
                masks->Add((*level)[i]);
        if (!IsEngineNull(t->GetComponent<api::Canvas>()))
            break;
    }
    ListPool<RectMask2D*>::Release(level);
}

void RegisterMask(script_runtime::ImageBuilder& image)
{
    image.Interface<IMaskable>(kUINamespace, "IMaskable")
        OXLEN_MASKABLE_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);

    // The image found is used at once, so the engine's image has to be registered before this
    // function runs.
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(Texts::kMaskMenu), 13);
    auto* required = script_runtime::New<api::RequiredComponentsAttribute>();
    required->Construct(static_cast<ScriptingTypeObject*>(api::SystemTypeOf<api::RectTransform>()));
    auto* formerShow = script_runtime::New<api::FormerlySerializedAsAttribute>();
    // Lets data saved under the earlier field name load into m_ShowMaskGraphic; removing it would
    // lose that setting in such data.
    formerShow->Construct(script_runtime::NewStringFromUtf8("m_ShowGraphic"));

    // The cached components and the two materials are found or made again at run time, so they are
    // kept out of saved data.
    constexpr uint16_t kRuntime = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;
    // An attribute call applies to the field or method registered just before it, so these lines
    // cannot be reordered freely.
    auto builder =
        image.Class<Mask, UIBehaviour>(kUINamespace, "Mask")
            .AttributeObject(menu)
            .AttributeObject(required)
            .Field<&Mask::m_RectTransform>("m_RectTransform", kRuntime)
            .Field<&Mask::m_ShowMaskGraphic>("m_ShowMaskGraphic", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerShow)
            .Field<&Mask::m_Graphic>("m_Graphic", kRuntime)
            .Field<&Mask::m_MaskMaterial>("m_MaskMaterial", kRuntime)
            .Field<&Mask::m_UnmaskMaterial>("m_UnmaskMaterial", kRuntime)
            .Constructor<&Mask::Construct>()
            .Method<&Mask::get_rectTransform>("get_rectTransform")
            .Method<&Mask::get_showMaskGraphic>("get_showMaskGraphic")
            .Method<&Mask::set_showMaskGraphic>("set_showMaskGraphic")
            .Method<&Mask::get_graphic>("get_graphic")
            .Method<&Mask::MaskEnabled>("MaskEnabled", kVirtual)
            .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kMaskEnabledObsolete))
            .Method<&Mask::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&Mask::OnDisable>("OnDisable", kProtectedVirtual);
    // The material and raycast methods are not in the list above; they join the class through
    // these two interface registrations.
    ImplementMaterialModifier(builder);
    ImplementCanvasRaycastFilter(builder);

    image
        .Class<MaskUtilities, ScriptingObject>(kUINamespace, "MaskUtilities",
                                               kTypeAttributePublic | kTypeAttributeAbstract |
                                                   kTypeAttributeSealed)
        .Method<&MaskUtilities::NotifyStencilStateChanged>("NotifyStencilStateChanged")
        .Method<&MaskUtilities::Notify2DMaskStateChanged>("Notify2DMaskStateChanged")
        .Method<&MaskUtilities::FindRootSortOverrideCanvas>("FindRootSortOverrideCanvas")
        .Method<&MaskUtilities::GetStencilDepth>("GetStencilDepth")
        .Method<&MaskUtilities::GetRectMaskForClippable>("GetRectMaskForClippable")
        .Method<&MaskUtilities::GetRectMasksForClip>("GetRectMasksForClip");
}
} // namespace UIPackage
