/*
 * Adds the package's types to a script image through a single entry point. It first clears what
 * the package keeps in static state, then hands the same builder to one registration function
 * after another, from pools and events through layout and graphics to the controls. The calls run
 * unconditionally in the order written, and no result is checked between them.
 */
#include "ui_package/UIPackageImage.h"

#include "ui_package/controls/Button.h"
#include "ui_package/controls/ColorBlock.h"
#include "ui_package/controls/Dropdown.h"
#include "ui_package/controls/InputField.h"
#include "ui_package/controls/Navigation.h"
#include "ui_package/controls/ScrollRect.h"
#include "ui_package/controls/Scrollbar.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/controls/Slider.h"
#include "ui_package/controls/Toggle.h"
#include "ui_package/core/CanvasUpdateRegistry.h"
#include "ui_package/core/ClipperRegistry.h"
#include "ui_package/core/Clipping.h"
#include "ui_package/core/FontData.h"
#include "ui_package/core/FontUpdateTracker.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/core/GraphicRaycaster.h"
#include "ui_package/core/GraphicRegistry.h"
#include "ui_package/core/IndexedSet.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/ObjectPool.h"
#include "ui_package/core/RectangularVertexClipper.h"
#include "ui_package/core/SetPropertyUtility.h"
#include "ui_package/core/Text.h"
#include "ui_package/core/Tweens.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/effects/BaseMeshEffect.h"
#include "ui_package/effects/MeshEffects.h"
#include "ui_package/event_system/BaseInputModule.h"
#include "ui_package/event_system/BaseRaycaster.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/EventInterfaces.h"
#include "ui_package/event_system/EventSystem.h"
#include "ui_package/event_system/EventTrigger.h"
#include "ui_package/event_system/Physics2DRaycaster.h"
#include "ui_package/event_system/PhysicsRaycaster.h"
#include "ui_package/event_system/PointerInputModule.h"
#include "ui_package/event_system/RaycastResult.h"
#include "ui_package/event_system/StandaloneInputModule.h"
#include "ui_package/event_system/TouchInputModule.h"
#include "ui_package/event_system/UIBehaviour.h"
#include "ui_package/images/Image.h"
#include "ui_package/images/RawImage.h"
#include "ui_package/layout/CanvasScaler.h"
#include "ui_package/layout/Fitters.h"
#include "ui_package/layout/LayoutElement.h"
#include "ui_package/layout/LayoutGroup.h"
#include "ui_package/layout/LayoutInterfaces.h"
#include "ui_package/layout/LayoutRebuilder.h"
#include "ui_package/layout/LayoutUtility.h"
#include "ui_package/masks/Mask.h"
#include "ui_package/masks/MaskableGraphic.h"
#include "ui_package/masks/RectMask2D.h"
#include "ui_package/masks/StencilMaterial.h"

namespace UIPackage
{
// Belongs at the start of a new runtime: the clearing is unconditional, so a call while an earlier
// runtime is still in use would take away state kept for it. A type with a registration function
// of its own needs its include above and a call in this list.
void RegisterUIPackageImage(script_runtime::ImageBuilder& image)
{
    // A new runtime makes new classes and a new heap: what the package kept of the last one goes.
    ForgetListPools();
    // The resets stay ahead of the first registration, so they cannot wipe anything a registration
    // stores.
    ForgetEventSystemStatics();
    ForgetSelectables();
    RegisterObjectPool(image);
    RegisterIndexedSet(image);
    // From here on the order matters wherever a registration looks up a type already in the image:
    // the type looked up must come first. UIBehaviour therefore stands ahead of the event system,
    // layout, graphics and controls.
    RegisterUIBehaviour(image);
    RegisterRaycastResult(image);
    RegisterEventData(image);
    RegisterHandlerInterfaces(image);
    RegisterEventDispatch(image);
    RegisterRaycasters(image);
    RegisterEventSystem(image);
    RegisterEventTrigger(image);
    // The input modules go from the general to the particular: base, pointer, then standalone and
    // touch.
    RegisterBaseInputModule(image);
    RegisterPointerInputModule(image);
    RegisterStandaloneInputModule(image);
    RegisterTouchInputModule(image);
    RegisterPhysicsRaycaster(image);
    RegisterPhysics2DRaycaster(image);
    RegisterSetPropertyUtility(image);
    RegisterVertexHelper(image);
    RegisterClipperRegistry(image);
    RegisterClipping(image);
    RegisterRectangularVertexClipper(image);
    RegisterCanvasUpdateRegistry(image);
    // The layout interfaces precede the rebuilder, the utility and the groups, which deal with
    // layout too.
    RegisterLayoutInterfaces(image);
    RegisterLayoutRebuilder(image);
    RegisterLayoutUtility(image);
    RegisterLayoutGroups(image);
    RegisterFitters(image);
    RegisterLayoutElement(image);
    RegisterCanvasScaler(image);
    RegisterTweens(image);
    // Graphic comes before MaskableGraphic, and that before Image, RawImage and Text; keep this
    // sequence when inserting another graphic.
    RegisterGraphic(image);
    RegisterGraphicRegistry(image);
    RegisterGraphicRaycaster(image);
    RegisterStencilMaterial(image);
    RegisterMask(image);
    RegisterMaskableGraphic(image);
    RegisterRectMask2D(image);
    RegisterImage(image);
    RegisterRawImage(image);
    RegisterFontData(image);
    RegisterFontUpdateTracker(image);
    RegisterText(image);
    RegisterColorBlock(image);
    RegisterNavigation(image);
    // Selectable follows ColorBlock and Navigation and precedes Button, Toggle, Slider, Scrollbar,
    // Dropdown and InputField; a new control of that kind belongs below it.
    RegisterSelectable(image);
    RegisterButton(image);
    RegisterToggle(image);
    RegisterSlider(image);
    RegisterScrollbar(image);
    RegisterScrollRect(image);
    RegisterDropdown(image);
    // The base effect is registered before the effects themselves, as with the other base types.
    RegisterBaseMeshEffect(image);
    RegisterMeshEffects(image);
    RegisterInputField(image);
}
} // namespace UIPackage
