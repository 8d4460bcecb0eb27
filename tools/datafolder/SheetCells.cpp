/*
 * Goes from each sheet renderer to its game object and over that object's components, picking out
 * the script behaviours that are state sprites. Each one passes through SettleSprite, which
 * reports looks without frames, remembers the first frame it meets and copies it into the still
 * frame where the sprite would otherwise rest on the whole sheet. A failure doesn't end the walk,
 * so one run reports the failing sprites together and returns false at the end.
 */
#include "tools/datafolder/SheetCells.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "script_api/objects/HandleCasts.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <cstddef>
#include <string>

namespace
{
bool ShowsFrames(const SpriteUI::FrameAnimDef* look)
{
    return look->frameObjects != nullptr && look->frameObjects->length > 0;
}

// No still frame, or the kit's default one: more of the sheet than its largest part, the bordered frame (half
// the sheet across).
bool ShowsWholeSheet(const SpriteUI::SpriteFrameObject* frame)
{
    // The small margin keeps a part of exactly half the sheet on the cell side of the test despite
    // float rounding. Both sides must exceed it: a strip 1.0 wide and 0.25 high still counts as a
    // cell.
    constexpr float kLargestPart = 0.5f + 1.0e-3f;
    return frame == nullptr || (frame->uvs.width > kLargestPart && frame->uvs.height > kLargestPart);
}

void ReportMissingCell(const GameObject& gameObject, const std::string& look)
{
    ErrorString(Format("The data folder's sprite \"%s\" has no cell of the kit sheet for %s",
                       gameObject.GetName(), look.c_str())
                    .c_str());
}

// The sprite's looks all show cells; a state sprite without a still frame takes its first look's first frame.
bool SettleSprite(const GameObject& gameObject, SpriteUI::StateSpriteBase& sprite)
{
    ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks = sprite.get_States();
    // Comes from the first look that has frames, which need not be look 0. Null looks are passed
    // over without a report.
    SpriteUI::SpriteFrameObject* firstFrame = nullptr;
    bool settled = true;
    for (size_t index = 0; looks != nullptr && index < looks->length; ++index)
    {
        SpriteUI::FrameAnimDef* look = (*looks)[index];
        if (look == nullptr)
            continue;
        if (!ShowsFrames(look))
        {
            ReportMissingCell(gameObject, "its look \"" + script_runtime::StringToUtf8(look->name) + "\"");
            settled = false;
        }
        else if (firstFrame == nullptr)
            firstFrame = (*look->frameObjects)[0];
    }
    // Only a StateSprite has a still frame to settle; other sprites are judged by their looks
    // alone.
    auto* stateSprite = OxlenEngine::AsInstanceOf<SpriteUI::StateSprite>(&sprite);
    if (stateSprite == nullptr || !ShowsWholeSheet(stateSprite->staticFrame))
        return settled;
    if (firstFrame == nullptr)
    {
        ReportMissingCell(gameObject, "its still frame");
        return false;
    }
    // An existing still frame is overwritten in place, so whatever else refers to that object sees
    // the new cell too.
    if (stateSprite->staticFrame == nullptr)
        stateSprite->staticFrame = script_runtime::New<SpriteUI::SpriteFrameObject>();
    stateSprite->staticFrame->CopyInfo(firstFrame->ToStruct());
    return settled;
}
} // namespace

bool SettleSheetSpriteCells(const std::vector<Renderer*>& sheetRenderers)
{
    bool settled = true;
    for (const Renderer* renderer : sheetRenderers)
    {
        const GameObject* owner = renderer->GetGameObject();
        if (owner == nullptr)
            continue;
        const GameObject& gameObject = *owner;
        for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            Component& component = gameObject.GetComponentAtIndex(index);
            if (!IsDerivedFrom(component.GetClassID(), ClassID::MonoBehaviour))
                continue;
            auto* behaviour = static_cast<MonoBehaviour*>(&component);
            auto* sprite = OxlenEngine::AsInstanceOf<SpriteUI::StateSpriteBase>(behaviour->GetInstance());
            // The call stands left of && so that it runs even after an earlier sprite has failed;
            // the other way round, the first failure would leave later sprites unsettled.
            if (sprite != nullptr)
                settled = SettleSprite(gameObject, *sprite) && settled;
        }
    }
    return settled;
}
