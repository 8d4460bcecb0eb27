#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct UITextField;
} // namespace SpriteUI

namespace Morrowcart
{
struct MemberRecord;
struct SceneController;
struct ScreenSwitcher;

// The behaviour on the scene controller's debug overlay: its buttons set supply counters, edit a member or
// the store's condition, load scenes, start any kind of event with a made-up record, jump along the route and
// lose a member in the field. Every operation is a button's handler; typed numbers that do not parse raise
// the format error and end the handler.
struct DebugPanel : OxlenEngine::MonoBehaviour
{
    // The supply kinds of the supply handlers, in the order of the handler list.
    static constexpr int32_t kSupplyKinds[] = {2, 1, 3, 8, 9, 7, 6, 5, 12};
    static constexpr int32_t kSceneCount = 7;
    static constexpr int32_t kRecordCount = 21;
    static constexpr int32_t kJumpCount = 10;

    SceneController* sceneController;
    SpriteUI::SpriteText* infoLabel;
    SpriteUI::UITextField* supplyField;
    SpriteUI::UITextField* valueField;
    ScreenSwitcher* pageSwitcher;
    OxlenEngine::GameObject* page1;
    OxlenEngine::GameObject* page2;
    OxlenEngine::GameObject* page3;
    OxlenEngine::GameObject* page4;
    MemberRecord* selectedMember;
    bool conditionMode;

    // The typed number into the kind's counter. Kinds 7, 6 and 5: at 0 a typed 0 clears the held-unit flag;
    // otherwise the counter goes to 0 and the number is applied through the outcome roller with its side
    // effects. Kind 1 reads a float.
    void SetSupply(int32_t kind);
    template <int32_t Kind> void SetSupplyOf() { SetSupply(Kind); }

    void SelectMember(int32_t slot);
    template <int32_t Slot> void SelectMemberAt() { SelectMember(Slot); }
    void SelectCondition();
    // The typed number as the store's condition (clamped there) or, unclamped, as the selected member's
    // health with its status well.
    void ApplyHealth();
    // The typed number as the selected member's second meter, unclamped.
    void ApplySecondMeter();
    void FullHealth();
    void MarkLost();
    void KillMember();
    void MarkFlagA();
    // Nothing but the selected member's presence.
    void NoAction();
    void ShowPage(int32_t page);
    template <int32_t Page> void ShowPageAt() { ShowPage(Page); }

    // The overlay hidden, then scene i of the panel's scene list loaded.
    void LoadScene(int32_t index);
    template <int32_t Index> void LoadSceneAt() { LoadScene(Index); }
    // The overlay hidden, then record n (1 to 21) made and handed to the store's run end.
    void StartRecord(int32_t number);
    template <int32_t Number> void StartRecordAt() { StartRecord(Number); }

    // The party placed 30 before route entry E coming from entry P, at travelled distance D of jump j (0 to
    // 9); the null-reference error without a run controller or a listed entry.
    static void JumpTo(int32_t jump);
    template <int32_t Jump> static void JumpToAt() { JumpTo(Jump); }

    // In the field the member loss handler's loss; elsewhere nothing.
    static void LoseMember();
};

void RegisterDebugPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
