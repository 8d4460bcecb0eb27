#pragma once
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct AudioClip;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// The interlude screen: a pending milestone message once the progress has reached its threshold, otherwise a
// random phrase of the phrase list. Its continue button's first press shows a reaction (an object and a
// random clip) or grants a random supply reward; the second ends the stretch or goes on to the next level.
struct PhraseScreen : OxlenEngine::MonoBehaviour
{
    // Left Control, M, N and L: the debug build's phrase keys.
    static constexpr int32_t kDebugHoldKey = 306;
    static constexpr int32_t kNextPhraseKey = 109;
    static constexpr int32_t kPreviousPhraseKey = 110;
    static constexpr int32_t kJumpKey = 108;
    static constexpr int32_t kJumpIndex = 370;
    static constexpr int32_t kMilestoneAchievement = 27;

    SpriteUI::SpriteText* phraseText;
    // The reaction of phrases without their own and of milestone messages.
    OxlenEngine::Component* defaultReaction;
    // The reactions of phrases 0 to 3.
    OxlenEngine::Component* reaction0;
    OxlenEngine::Component* reaction1;
    OxlenEngine::Component* reaction2;
    OxlenEngine::Component* reaction3;
    OxlenEngine::AudioClip* openClip;
    ScriptingArrayOf<OxlenEngine::AudioClip*>* reactionClips;
    OxlenEngine::GameObject* rewardObject;
    SpriteUI::SpriteText* rewardText;
    bool reacted;
    // -1 for a milestone message.
    int32_t phraseIndex;
    // Continue presses handled: 0 or 1.
    int32_t step;

    // phraseIndex -1.
    void Construct();
    // The milestone message (outside the run mode, then in it) or a drawn phrase; the music stopped and the
    // opening clip played.
    void Start();
    // In a debug build while left Control is held: M the next phrase, N the previous one, L phrase 370.
    void Update();
    void Continue();
    void ClearReferences();

private:
    void ShowPhrase(int32_t index);
    // The reaction object shown with a random reaction clip.
    void React(OxlenEngine::Component* reaction);
    // A random supply amount added to a random kind, saved, and named on the reward line.
    void GrantSupplyReward();
};

void RegisterPhraseScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
