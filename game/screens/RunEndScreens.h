#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string>
#include <string_view>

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
struct IScoreResult;

// The first screen of a run's end: the success object for a living leader, the failure object otherwise,
// and the end-of-run achievements, unlocks and goals.
struct RunEndScreen : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* successObject;
    OxlenEngine::GameObject* failureObject;

    void Evaluate();
    void ClearRefs();
};

// The run's score as tally lines revealed one by one, submitted to the local table and the platform's board
// at the last line, after which the run is reset; then the handlers to continue, award phrases, open the
// score table, share and post.
struct ScoreTallyScreen : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* tallyLabel;
    OxlenEngine::GameObject* afterObject;
    float score;
    int32_t lineWidth;
    bool success;
    ScriptingString* leaderName;
    OxlenEngine::AudioClip* clickA;
    OxlenEngine::AudioClip* clickB;
    OxlenEngine::AudioClip* finalSound;
    bool clickToggle;
    OxlenEngine::AudioClip* music;
    OxlenEngine::GameObject* awardPanel;
    OxlenEngine::AudioClip* awardSound;
    SpriteUI::SpriteText* awardLabel;
    ScriptingList<ScriptingString*>* lines;
    float lineDelay;
    float lastRevealTime;
    int32_t nextLine;
    bool normalRun;
    int32_t modeNumber;
    OxlenEngine::GameObject* firstShareControl;
    OxlenEngine::GameObject* secondShareControl;
    OxlenEngine::GameObject* revealObject;

    // lineDelay 0.5.
    void Construct();
    void BuildTally();
    void RevealTick();
    // The line's value, Round(count x factor) with halves to the even neighbour.
    float AddProductLine(std::string_view label, float count, float factor);
    float AddValueLine(std::string_view label, float value);
    // The pad characters that fill the label and the value's text to one less than the line width.
    std::string PadFor(std::string_view label, float value) const;
    void Continue();
    bool AwardRecords();
    void ShowScoreTable();
    std::string BuildShareText();
    void OpenShareLink();
    void PostToFeed();
    static void ToSceneB();
    // The score into the board's local table and reported to the platform's board; an identifier that is not
    // a board only logs.
    static void SubmitScore(ScriptingString* board, ScriptingString* name, int32_t value);
    static void OnScoreReported(IScoreResult* entry);
    static void OnScoreFailed(ScriptingString* text);
    // The local table index of the board identifier; -1 for none.
    static int32_t BoardIndex(std::string_view board);
    // A float's default decimal text, the one the values and the padding use.
    static std::string NumberText(float value);

private:
    void AddTotalLine(std::string_view label, std::string_view tail);
    void BuildEndless();
    void BuildNormal();
};

// Hands a caption and a description to the social feed's posting bridge as UTF-8 copies.
struct SocialPostBridge : ScriptingObject
{
    static void Post(ScriptingString* caption, ScriptingString* description);
};

void RegisterRunEndScreens(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
