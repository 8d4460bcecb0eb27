#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
struct TimeSkipPanel;
struct WaitPanel;

// A message window opened by the time-skip panel, the wait panel, the run or the scene controller, with a
// share button shown only where sharing is offered, switched on and not in practice. Its close tells the
// panel that opened it and clears the scene's popup flag, which is the run's popup-open flag
// (RunController::popupOpen): the run's turns wait while it is set.
struct EventPopup : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* openClip;
    SpriteUI::SpriteText* messageText;
    OxlenEngine::GameObject* shareButton;
    TimeSkipPanel* ownerPanel;
    WaitPanel* ownerOther;

    // The open sound; the share button's rule.
    void Start();
    // The owners' popup-open flags and the scene's popup flag cleared; the popup destroyed.
    void Close();
    // The popup destroyed and the run's timer resumed.
    void CloseAndResume();
    // Opens the share link: the prefix as it stands, then the message and the suffix escaped.
    void ShareMessage();
};

// An event popup that ends the stretch on the road: kind 3 leads into an encounter, kind 4 into the
// interlude.
struct EndingPopup : EventPopup
{
    static constexpr int32_t kEncounterEnding = 3;
    static constexpr int32_t kInterludeEnding = 4;

    int32_t endingKind;

    // The ending of the kind (any other kind does nothing), then the popup destroyed.
    void Confirm();
    // Kind 4 first forgets the pending milestone (the run mode's or the other), then as the event popup.
    void CloseAndResume();
};

void RegisterEventPopups(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
