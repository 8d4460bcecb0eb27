#include "script_api/bindings/BindingSlotTable.h"

#include <array>

namespace OxlenEngine
{
std::span<const std::span<NamedBindingSlot>> AllBindingSlotTables()
{
    static const std::array<std::span<NamedBindingSlot>, 20> tables = {DebugBindingSlots(),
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
                                                                       PlatformBindingSlots(),
                                                                       CursorBindingSlots(),
                                                                       ScreenBindingSlots(),
                                                                       GizmoBindingSlots(),
                                                                       DisplayBindingSlots()};
    return tables;
}
} // namespace OxlenEngine
