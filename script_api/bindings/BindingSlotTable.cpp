/*
 * Gathers the binding slot tables of the individual script API classes into one list, so that code
 * can walk the slots and their full names without knowing the classes. Each table function returns
 * a view of slots kept elsewhere, and this code stores only those views, in an array built on the
 * first call. The slots stay writable through the list, because resolving a binding stores its
 * function in the slot itself. A caller therefore sees the same slots that the wrappers call
 * through, not copies of them.
 */
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
std::span<const std::span<NamedBindingSlot>> AllBindingSlotTables()
{
    // Being a function-local static, the array is filled on the first call and not during program
    // start-up, so it does not depend on the order in which other source files initialize their
    // statics. Later calls reuse it. A table can be reached through this list only if its function
    // is named here, so a new table needs an entry of its own.
    static const std::span<NamedBindingSlot> tables[] = {DebugBindingSlots(),
                                                         HandleBindingSlots(),
                                                         QuaternionBindingSlots(),
                                                         MatrixBindingSlots(),
                                                         BoundsBindingSlots(),
                                                         SphericalHarmonicsBindingSlots(),
                                                         ComponentQueryBindingSlots(),
                                                         TransformBindingSlots(),
                                                         RectTransformBindingSlots(),
                                                         SystemInfoBindingSlots(),
                                                         UnhandledExceptionBindingSlots(),
                                                         QualityBindingSlots(),
                                                         LayerBindingSlots(),
                                                         KeyboardBindingSlots(),
                                                         GradientBindingSlots(),
                                                         CullingGroupBindingSlots(),
                                                         CursorBindingSlots(),
                                                         ScreenBindingSlots(),
                                                         GizmoBindingSlots(),
                                                         GLBindingSlots(),
                                                         DisplayBindingSlots(),
                                                         YieldInstructionBindingSlots(),
                                                         ApplicationBindingSlots(),
                                                         MonoBehaviourBindingSlots(),
                                                         TimeBindingSlots(),
                                                         RandomBindingSlots(),
                                                         PlayerPrefsBindingSlots(),
                                                         DeviceBindingSlots(),
                                                         WebRequestBindingSlots(),
                                                         AssetBundleBindingSlots(),
                                                         AdsBindingSlots(),
                                                         InputBindingSlots(),
                                                         TextureBindingSlots(),
                                                         MaterialBindingSlots(),
                                                         GraphicsBindingSlots(),
                                                         FontBindingSlots(),
                                                         TextGeneratorBindingSlots(),
                                                         SpriteBindingSlots(),
                                                         SkinnedMeshRendererBindingSlots()};
    // The returned span points into the static array and stays valid until the program ends; with
    // an ordinary local array it would dangle as soon as the function returned.
    return tables;
}
} // namespace OxlenEngine
