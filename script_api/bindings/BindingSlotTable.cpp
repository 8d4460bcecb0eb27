#include "script_api/bindings/BindingSlotTable.h"

#include <array>

namespace OxlenEngine
{
std::span<const std::span<NamedBindingSlot>> AllBindingSlotTables()
{
    static const std::array<std::span<NamedBindingSlot>, 17> tables = {DebugBindingSlots(),
                                                                       HandleBindingSlots(),
                                                                       QuaternionBindingSlots(),
                                                                       MatrixBindingSlots(),
                                                                       BoundsBindingSlots(),
                                                                       SphericalHarmonicsBindingSlots(),
                                                                       ComponentQueryBindingSlots(),
                                                                       YieldInstructionBindingSlots(),
                                                                       ApplicationBindingSlots(),
                                                                       MonoBehaviourBindingSlots(),
                                                                       TimeBindingSlots(),
                                                                       RandomBindingSlots(),
                                                                       PlayerPrefsBindingSlots(),
                                                                       DeviceBindingSlots(),
                                                                       WebRequestBindingSlots(),
                                                                       AssetBundleBindingSlots(),
                                                                       AdsBindingSlots()};
    return tables;
}
} // namespace OxlenEngine
