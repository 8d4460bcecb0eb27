#include "script_api/bindings/BindingSlotTable.h"

#include <array>

namespace OxlenEngine
{
std::span<const std::span<NamedBindingSlot>> AllBindingSlotTables()
{
    static const std::array<std::span<NamedBindingSlot>, 9> tables = {
        DebugBindingSlots(),          HandleBindingSlots(),    QuaternionBindingSlots(),
        MatrixBindingSlots(),         BoundsBindingSlots(),    SphericalHarmonicsBindingSlots(),
        ComponentQueryBindingSlots(), TransformBindingSlots(), RectTransformBindingSlots()};
    return tables;
}
} // namespace OxlenEngine
