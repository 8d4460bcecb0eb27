#pragma once
#include "game/field/LivesHud.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

namespace lives_hud_test
{
namespace api = OxlenEngine;

// Where the test hud's respawn marker stands, in world units.
inline constexpr api::Vector3 kRespawnPoint{-150.0f, -40.0f, 0.0f};

// The store's five members, named "Member 0" to "Member 4", with the statuses.
inline void SetMembers(const std::vector<int32_t>& statuses)
{
    Morrowcart::GameStateStore::Members = Morrowcart::NewArray<Morrowcart::MemberRecord*>(5);
    for (size_t index = 0; index < 5; ++index)
    {
        Morrowcart::MemberRecord* member = Morrowcart::NewMemberRecord();
        member->Name = Morrowcart::NewString("Member " + std::to_string(index));
        member->Health = 50;
        member->Status = statuses[index];
        (*Morrowcart::GameStateStore::Members)[index] = member;
    }
}

inline std::vector<int32_t> MemberStatuses()
{
    std::vector<int32_t> statuses;
    for (uint64_t index = 0; index < 5; ++index)
        statuses.push_back((*Morrowcart::GameStateStore::Members)[index]->Status);
    return statuses;
}

inline api::GameObject* NewHudPiece(const char* name, api::GameObject* parent, bool active = true)
{
    auto* piece = script_runtime::New<api::GameObject>();
    piece->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    piece->SetActive(active);
    if (parent != nullptr)
        piece->get_transform()->set_parent(parent->get_transform());
    return piece;
}

// A state sprite of eight one-frame animations "A0" to "A7" (the stage indexes and the shot effects) below
// the parent.
inline SpriteUI::StateSprite* NewHudSprite(const char* name, api::GameObject* parent)
{
    auto* sprite = NewHudPiece(name, parent)->AddComponent<SpriteUI::StateSprite>();
    constexpr uint64_t kAnimations = 8;
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(kAnimations);
    for (uint64_t index = 0; index < kAnimations; ++index)
    {
        auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
        definition->ConstructWithName(Morrowcart::NewString("A" + std::to_string(index)));
        definition->framesPerSecond = 10.0f;
        definition->loopCount = -1;
        definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        (*definition->frameObjects)[0] = frame;
        (*sprite->states)[index] = definition;
    }
    return sprite;
}

inline ScriptingArrayOf<SpriteUI::StateSpriteBase*>* NewHudSprites(const char* name, api::GameObject* parent,
                                                                   uint64_t count)
{
    auto* sprites = Morrowcart::NewArray<SpriteUI::StateSpriteBase*>(count);
    for (uint64_t index = 0; index < count; ++index)
        (*sprites)[index] = NewHudSprite((std::string(name) + " " + std::to_string(index)).c_str(), parent);
    return sprites;
}

// A lives display on a new object below the parent (or at the root), inactive until the caller activates
// it: a rigid body, five life icons, the stage sprite, four figures and their shot effects, two carried
// icons, the goal and name texts, the pinned and flag objects, the respawn marker at kRespawnPoint.
inline Morrowcart::LivesHud* NewLivesHud(api::GameObject* parent = nullptr)
{
    api::GameObject* hudObject = NewHudPiece("Lives Hud", parent, false);
    hudObject->AddComponent<api::Rigidbody>();
    auto* hud = hudObject->AddComponent<Morrowcart::LivesHud>();
    api::GameObject* marker = NewHudPiece("Respawn", hudObject);
    marker->get_transform()->set_position(kRespawnPoint);
    hud->respawnMarker = marker;
    hud->lifeIcons = NewHudSprites("Life", hudObject, 5);
    hud->stageSprite = NewHudSprite("Stage", hudObject);
    hud->memberFigures = NewHudSprites("Figure", hudObject, 4);
    hud->shotSprites = NewHudSprites("Shot", hudObject, 4);
    hud->carriedIcons = NewHudSprites("Carried", hudObject, 2);
    api::TextAsset* font = NewTestFontAsset("Font");
    hud->goalText = NewTestLabel("Goal", font);
    hud->nameText = NewTestLabel("Name", font);
    hud->pinnedObject = NewHudPiece("Pinned", hudObject);
    hud->flagObject = NewHudPiece("Flag", hudObject);
    return hud;
}

// The animation a hud sprite shows, -1 for none; -2 while it is hidden.
inline int32_t ShownAnimation(SpriteUI::StateSpriteBase* sprite)
{
    if (sprite->get_IsHidden())
        return -2;
    SpriteUI::UVAnimation* shown = sprite->GetCurAnim();
    for (uint64_t index = 0; shown != nullptr && index < sprite->animations->length; ++index)
        if ((*sprite->animations)[index] == shown)
            return static_cast<int32_t>(index);
    return -1;
}
} // namespace lives_hud_test
