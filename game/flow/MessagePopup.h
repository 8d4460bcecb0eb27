#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct AvatarEntry;

// A notice of the avatar list: a title, a message and an icon that fly into view, stay, fly back and destroy
// the popup, which is kept across scene loads so that a notice started during a scene change finishes in the
// next scene. A popup never shown stays where it was placed.
struct MessagePopup : OxlenEngine::MonoBehaviour
{
    // The icon instantiated for avatar notices.
    OxlenEngine::GameObject* iconPrefab;
    SpriteUI::StateSpriteBase* stageIcon;
    SpriteUI::StateSpriteBase* storeIcon;
    SpriteUI::SpriteText* titleText;
    SpriteUI::SpriteText* messageText;
    OxlenEngine::GameObject* iconAnchor;
    OxlenEngine::AudioClip* popupSound;
    OxlenEngine::Vector3 startPos;
    OxlenEngine::Vector3 targetPos;
    bool shown;
    // The seconds left of each phase.
    float flyInTime;
    float holdTime;
    float flyOutTime;

    // flyInTime 0.5, holdTime 3.0, flyOutTime 0.5.
    void Construct();
    // Kept across loads, the start position recorded, its sound played through the sound player.
    void Awake();
    // The stage notice: the stage's text, the stage icon on frame `index`.
    void ShowStage(int32_t index);
    // The store notice: the listed entry's text, the store icon on frame `index`.
    void ShowStore(int32_t index);
    // The avatar notice: the entry's text, a clone of the icon prefab on frame iconFrame at the anchor, one
    // unit further on z. Without an entry only the title shows (and the popup flies, so that the queue goes
    // on).
    void ShowAvatar(AvatarEntry* entry);
    // One step of the flight while shown; at its end the avatar list's next notice and the popup's end.
    void Update();

private:
    void ShowWith(std::string_view title, ScriptingString* message, SpriteUI::StateSpriteBase* icon,
                  int32_t frame);
};

void RegisterMessagePopup(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
