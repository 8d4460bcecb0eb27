#pragma once
#include "Runtime/testsupport/ReportCapture.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/MessagePopup.h"
#include "game/screens/AvatarList.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/TestFont.h"

#include <string>
#include <vector>

// A state sprite on a new game object of the name, with one animation of 30 frames.
inline SpriteUI::StateSprite* NewFramedSprite(const char* name)
{
    auto* gameObject = script_runtime::New<OxlenEngine::GameObject>();
    gameObject->ConstructWithName(script_runtime::NewStringFromUtf8(name));
    auto* sprite = gameObject->AddComponent<SpriteUI::StateSprite>();
    auto* definition = script_runtime::New<SpriteUI::FrameAnimDef>();
    definition->ConstructWithName(script_runtime::NewStringFromUtf8("frames"));
    definition->framesPerSecond = 10.0f;
    constexpr size_t kFrames = 30;
    definition->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kFrames);
    for (size_t i = 0; i < kFrames; ++i)
    {
        auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
        frame->ConstructDefault();
        (*definition->frameObjects)[i] = frame;
    }
    sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
    (*sprite->states)[0] = definition;
    return sprite;
}

// The scene's avatar list with its popup prefab (a scene object, so that its clones run as those of an
// asset do): a message popup with its title and message labels, its stage and store icons (inactive children)
// and its icon anchor, and an icon prefab. Achievement entries with ids 3 and 5, texts "entry <id>", icon
// frames id + 10 and values id × 100.
inline Morrowcart::AvatarList* NewAvatarListWithPopups()
{
    namespace api = OxlenEngine;
    auto child = [](api::Component* parent, api::Component* component)
    { component->get_transform()->set_parent(parent->get_transform()); };
    auto* popupObject = script_runtime::New<api::GameObject>();
    popupObject->ConstructWithName(script_runtime::NewStringFromUtf8("Popup"));
    auto* popup = popupObject->AddComponent<Morrowcart::MessagePopup>();
    popup->flyInTime = 0.5f;
    popup->holdTime = 3.0f;
    popup->flyOutTime = 0.5f;
    api::TextAsset* font = NewTestFontAsset("Font");
    popup->titleText = NewTestLabel("Title", font);
    popup->messageText = NewTestLabel("Message", font);
    popup->stageIcon = NewFramedSprite("Stage Icon");
    popup->storeIcon = NewFramedSprite("Store Icon");
    for (api::Component* part : std::initializer_list<api::Component*>{popup->titleText, popup->messageText,
                                                                       popup->stageIcon, popup->storeIcon})
        child(popup, part);
    popup->stageIcon->get_gameObject()->SetActive(false);
    popup->storeIcon->get_gameObject()->SetActive(false);
    auto* anchor = script_runtime::New<api::GameObject>();
    anchor->ConstructWithName(script_runtime::NewStringFromUtf8("Anchor"));
    anchor->get_transform()->set_parent(popup->get_transform());
    popup->iconAnchor = anchor;
    popup->iconPrefab = NewFramedSprite("Icon")->get_gameObject();

    auto* listObject = script_runtime::New<api::GameObject>();
    listObject->ConstructWithName(script_runtime::NewStringFromUtf8("Avatar List"));
    auto* list = listObject->AddComponent<Morrowcart::AvatarList>();
    list->popupPrefab = popupObject;
    list->entries = Morrowcart::NewArray<Morrowcart::AvatarEntry*>(2);
    const int32_t ids[] = {3, 5};
    for (size_t i = 0; i < 2; ++i)
    {
        auto* entry = script_runtime::New<Morrowcart::AvatarEntry>();
        entry->id = ids[i];
        entry->text = Morrowcart::NewString("entry " + std::to_string(ids[i]));
        entry->iconFrame = ids[i] + 10;
        entry->value = ids[i] * 100;
        (*list->entries)[i] = entry;
    }
    return list;
}

// The lines of a popup's clone in a test scene: without a sound player, the labels without their font's
// texture and the kit's renderers that the test's engine lacks.
inline void IgnorePopupLines(ReportCapture& reports)
{
    reports.Ignore(std::string(Morrowcart::FlowTexts::kNoSoundPlayer),
                   "the popups wake without a sound player");
    reports.Ignore("has no font texture", "the test font has no texture");
    reports.Ignore("which is not a Oxlen engine type", "the test's engine has no mesh classes");
}

// The popups shown since the last call (the prefab's clones that a show operation filled), by their title
// and message, "<title>: <message>"; they are destroyed, so that the next call sees only newer ones.
inline std::vector<std::string> TakeShownPopups()
{
    namespace api = OxlenEngine;
    std::vector<std::string> shown;
    auto* found = static_cast<ScriptingArrayOf<Morrowcart::MessagePopup*>*>(
        api::Object::FindObjectsOfType(api::SystemTypeOf<Morrowcart::MessagePopup>()));
    for (uint64_t i = 0; i < found->length; ++i)
        if (Morrowcart::MessagePopup* popup = (*found)[i]; popup != nullptr && popup->shown)
        {
            shown.push_back(Morrowcart::Utf8(popup->titleText->get_Text()) + ": " +
                            Morrowcart::Utf8(popup->messageText->get_Text()));
            api::Object::DestroyImmediateNow(popup->get_gameObject());
        }
    return shown;
}
