#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Rect.h"
#include "script_api/math/Vector3.h"
#include "ui_package/core/Graphic.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct RectMask2D;

// Raised with the new cull state whenever a maskable graphic's culling changes.
struct CullStateChangedEvent : OxlenEngine::SerializableEvent<bool>
{
};

// The base of the graphics that take part in stencil masking and rect clipping: it draws with a material
// that passes only where the masks above it wrote their stencil bits, registers with the nearest rect mask
// and culls itself against that mask's rectangle.
struct MaskableGraphic : Graphic
{
    bool m_ShouldRecalculateStencil;
    OxlenEngine::Material* m_MaskMaterial;
    RectMask2D* m_ParentMask;
    bool m_Maskable;
    CullStateChangedEvent* m_OnCullStateChanged;
    int32_t m_StencilValue;
    ScriptingArrayOf<OxlenEngine::Vector3>* m_Corners;

    // Runs the graphic's construction after its own fields.
    void Construct();

    bool get_maskable() { return m_Maskable; }
    void set_maskable(bool value);
    CullStateChangedEvent* get_onCullStateChanged() { return m_OnCullStateChanged; }
    void set_onCullStateChanged(CullStateChangedEvent* value) { m_OnCullStateChanged = value; }

    virtual OxlenEngine::Material* GetModifiedMaterial(OxlenEngine::Material* baseMaterial);
    // Only when the canvas renderer moved: culled when the rect is not valid or misses the graphic's rect.
    virtual void Cull(OxlenEngine::Rect clipRect, bool validRect);
    virtual void SetClipRect(OxlenEngine::Rect clipRect, bool validRect);
    virtual void RecalculateClipping();
    virtual void RecalculateMasking();
    // Obsolete: does nothing.
    virtual void ParentMaskStateChanged() {}

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    // The graphic's world corners in its canvas's space (world space without a canvas).
    OxlenEngine::Rect get_rootCanvasRect();
    void UpdateClipParent();
};

void RegisterMaskableGraphic(script_runtime::ImageBuilder& image);
} // namespace UIPackage
