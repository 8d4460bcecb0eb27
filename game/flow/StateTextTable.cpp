/*
 * Looks up numbers and texts by the store's current stage index and unlocks avatars. The index is
 * read afresh on each call, so results follow the store without any state here. Numbers and texts
 * treat a bad index differently: a number lookup raises an error, a text lookup falls back to a
 * default.
 */
#include "game/flow/StateTextTable.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/StateTextContent.h"
#include "game/screens/AvatarList.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
namespace
{
// The last index of the stage tables, kStages - 1; the two have to change together.
constexpr int32_t kLastStage = 5;

int32_t ValueAtStage(const std::array<int32_t, StateTextContent::kStages>& values)
{
    const int32_t stage = GameStateStore::get_StageIndex();
    // The array read below is unchecked, so this test keeps the index within 0 to 5. The sign is
    // tested before the cast, which would turn -1 into a huge index. At stage 2 the three tables
    // give 4, 2 and 14.
    if (stage < 0 || stage >= static_cast<int32_t>(values.size()))
        RaiseIndexOutOfRange();
    return values[static_cast<size_t>(stage)];
}

ScriptingString* TextAtStage(const std::array<std::string_view, StateTextContent::kStages + 1>& texts,
                             int32_t stage)
{
    // The text tables have one entry more than there are stages: stage 3 reads entry 3, while -1
    // or 6 reads entry 6, the default.
    const bool known = stage >= 0 && stage < static_cast<int32_t>(StateTextContent::kStages);
    return NewString(texts[known ? static_cast<size_t>(stage) : StateTextContent::kStages]);
}
} // namespace

int32_t StateTextTable::GetStageValueA()
{
    return ValueAtStage(StateTextContent::kValuesA);
}

int32_t StateTextTable::GetStageValueB()
{
    return ValueAtStage(StateTextContent::kValuesB);
}

int32_t StateTextTable::GetStageValueC()
{
    return ValueAtStage(StateTextContent::kValuesC);
}

ScriptingString* StateTextTable::GetStageText()
{
    return GetStageTextFor(GameStateStore::get_StageIndex());
}

ScriptingString* StateTextTable::GetStageTextFor(int32_t stage)
{
    return TextAtStage(StateTextContent::kTexts, stage);
}

ScriptingString* StateTextTable::GetStageTextB()
{
    return TextAtStage(StateTextContent::kTextsB, GameStateStore::get_StageIndex());
}

void StateTextTable::UnlockAvatar(int32_t position)
{
    // Comes before the range check, so at the last stage even a position out of range passes
    // without an error.
    if (GameStateStore::get_StageIndex() == kLastStage)
        return;
    ScriptingArrayOf<bool>& flags = *Required(GameStateStore::FlagSetB);
    if (position < 0 || static_cast<uint64_t>(position) >= flags.length)
        RaiseIndexOutOfRange();
    // An avatar already unlocked causes neither a second popup nor another save.
    if (flags[static_cast<uint64_t>(position)])
        return;
    flags[static_cast<uint64_t>(position)] = true;
    Required(AvatarList::get_Instance())->QueueStagePopup(position);
    // Saved last, once the new flag is in the set.
    GameStateStore::SaveFlagSetsAB(true);
}

void RegisterStateTextTable(script_runtime::ImageBuilder& image)
{
    // Abstract and sealed together is how .NET metadata marks a static class, one that can be
    // neither instantiated nor derived from.
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed;
    // Several script names lead to the same method: value A has three, value B three, value C two,
    // and UnlockAvatar also answers to OpenStage.
    image.Class<StateTextTable, ScriptingObject>("", "StateTextTable", kStaticClass)
        .Method<&StateTextTable::GetStageValueA>("GetStageValueA")
        .Method<&StateTextTable::GetStageValueA>("GetStageStatA")
        .Method<&StateTextTable::GetStageValueA>("GetStageAdvanceValue")
        .Method<&StateTextTable::GetStageValueB>("GetStageValueB")
        .Method<&StateTextTable::GetStageValueB>("GetStageStatB")
        .Method<&StateTextTable::GetStageValueB>("GetStageConditionValue")
        .Method<&StateTextTable::GetStageValueC>("GetStageValueC")
        .Method<&StateTextTable::GetStageValueC>("GetStageStatC")
        .Method<&StateTextTable::GetStageText>("GetStageText")
        .Method<&StateTextTable::GetStageTextB>("GetStageTextB")
        .Method<&StateTextTable::GetStageTextFor>("GetStageTextFor")
        .Method<&StateTextTable::UnlockAvatar>("UnlockAvatar")
        .Method<&StateTextTable::UnlockAvatar>("OpenStage");
}
} // namespace Morrowcart
