#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/ScriptInterface.h"
#include "script_api/math/Vector2.h"
#include "ui_package/core/InterfaceCalls.h"
#include "ui_package/event_system/UIBehaviour.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Camera;
struct Component;
struct Material;
struct RectTransform;
struct Transform;
} // namespace OxlenEngine

namespace UIPackage
{
struct Graphic;
struct IClippable;
struct RectMask2D;

// Something whose stencil depth follows the masks above it: told when one of them changes.
#define OXLEN_MASKABLE_CALLS(X) X(RecalculateMasking, RecalculateMasking, void())

struct IMaskable : script_runtime::ScriptInterface
{
    OXLEN_UI_INTERFACE_CALLS(OXLEN_MASKABLE_CALLS)
};

// Turns the graphic of its game object into a stencil writer: the graphic draws with a material that
// writes its stencil bit, and its canvas renderer pops the write again after the children are drawn.
struct Mask : UIBehaviour
{
    OxlenEngine::RectTransform* m_RectTransform;
    bool m_ShowMaskGraphic;
    Graphic* m_Graphic;
    OxlenEngine::Material* m_MaskMaterial;
    OxlenEngine::Material* m_UnmaskMaterial;

    void Construct();

    OxlenEngine::RectTransform* get_rectTransform();
    bool get_showMaskGraphic() { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);
    Graphic* get_graphic();
    // Always raises System.NotSupportedException.
    bool MaskEnabled();
    bool IsRaycastLocationValid(OxlenEngine::Vector2 sp, OxlenEngine::Camera* eventCamera);
    OxlenEngine::Material* GetModifiedMaterial(OxlenEngine::Material* baseMaterial);

    void OnEnable() override;
    void OnDisable() override;
};

// The hierarchy searches of the stencil masks and the rect masks; every walk borrows its list from the pool.
struct MaskUtilities : ScriptingObject
{
    // RecalculateMasking on every maskable below the mask's game object (active objects only).
    static void NotifyStencilStateChanged(OxlenEngine::Component* mask);
    // RecalculateClipping on every clippable below the mask's game object (active objects only).
    static void Notify2DMaskStateChanged(OxlenEngine::Component* mask);
    // The nearest canvas level that overrides sorting, else the topmost canvas level; null without one.
    static OxlenEngine::Transform* FindRootSortOverrideCanvas(OxlenEngine::Transform* start);
    // The number of levels above the transform, up to and including the stop transform, that hold an
    // active mask with an active graphic.
    static int32_t GetStencilDepth(OxlenEngine::Transform* transform, OxlenEngine::Transform* stopAfter);
    // The first active rect mask from the clippable's parent up to the nearest canvas level.
    static RectMask2D* GetRectMaskForClippable(ScriptingObject* clippable);
    // Every active rect mask from the clipper's own level up to the nearest canvas level.
    static void GetRectMasksForClip(RectMask2D* clipper, ScriptingList<RectMask2D*>* masks);
};

void RegisterMask(script_runtime::ImageBuilder& image);
} // namespace UIPackage
