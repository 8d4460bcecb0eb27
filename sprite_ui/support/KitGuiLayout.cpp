/*
 * Gives the inspector code a GUI service to call whether or not one is installed, choosing between
 * the two on each call.
 */
#include "sprite_ui/support/KitGuiLayout.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
namespace
{
// No GUI: nothing is drawn and nothing changes.
class NoKitGuiLayout final : public KitGuiLayout
{
public:
    bool GetChanged() override { return false; }
    void SetChanged(bool) override {}
    void Space(float) override {}
    void FlexibleSpace() override {}
    void BeginHorizontal() override {}
    void EndHorizontal() override {}
    // Echoes the input, so a caller that stores the result keeps its setting: true stays true.
    bool Toggle(bool value, KitGuiContent) override { return value; }
    bool Button(KitGuiContent) override { return false; }
    // Returned as given, not clamped to the two ends.
    float HorizontalSlider(float value, float, float, KitGuiWidth) override { return value; }
};
} // namespace

KitGuiLayout& GetKitGuiLayout()
{
    static NoKitGuiLayout none;
    KitGuiLayout* installed = ServiceSlot<KitGuiLayout>::Get();
    return installed != nullptr ? *installed : none;
}
} // namespace SpriteUI
