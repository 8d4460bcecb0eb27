#pragma once
#include "game/field/FishingGameBase.h"

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
// Player 1's fishing board, which runs the match: it spawns every fish of the pond and the decorations on its
// floor, switches the partner board on when player 2 presses a button, shows both boards' results at the end
// of each fishing hour, fills the species book, lets the hour pass in a time-skip panel and ends the series
// once the fishing hours have run out.
struct FishingMainBoard : FishingGameBase
{
    static constexpr int32_t kReady = 0;
    static constexpr int32_t kSpeciesBook = 7;
    static constexpr int32_t kTimeSkip = 8;
    static constexpr int32_t kFinished = 9;

    FishingGameBase* partner;
    OxlenEngine::GameObject* barrenSign;
    OxlenEngine::GameObject* startHintA;
    OxlenEngine::GameObject* startHintB;
    // By size class: 0, 1, 2.
    ScriptingArrayOf<OxlenEngine::GameObject*>* fishPrefabs;
    OxlenEngine::GameObject* decorationPrefab;
    OxlenEngine::AudioClip* music;
    int32_t initialFish;
    SpriteUI::SpriteText* messageLabel;
    OxlenEngine::GameObject* bookPanel;
    OxlenEngine::AudioClip* bookClip;
    // One entry per species id, 0 to 20.
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* bookEntries;
    SpriteUI::SpriteText* bookCaption;
    float blinkInterval;
    float blinkStart;
    bool blinkPhase;
    // This board lost its line while the partner still plays.
    bool waitingForPartner;
    // The first press in the results has shown the partner's result.
    bool partnerResultShown;
    OxlenEngine::GameObject* timeSkipPanel;

    // The base's defaults and a blink interval of 0.5 s.
    void Construct();

    // The badge and player 1's name; a barren board shows its sign and spawns no initial fish.
    void Start() override;
    // The initial fish, then 6 to 11 decorations on the pond floor.
    void Awake() override;
    void StartMusic();
    bool IsPartnerActive();
    bool IsPressed() override;
    bool IsReleased() override;
    void BeginCharge();
    // A new fish in place of the one given.
    void ReplaceFish(OxlenEngine::GameObject* fish);
    // Waits for an active partner that still plays; else the results.
    void LoseLine() override;
    // The catch's line under the name and its credits.
    void ShowCatchResult(ScriptingString* name, PondFish* fish);
    // A fish of a species drawn at random, perhaps of a variant.
    void SpawnFish();
    // Ends the series: no fishing hours left and the follow-up scene loaded.
    void FinishSeries();
    void SetState(int32_t next) override;
    void Update();

private:
    void PlaceDecorations();
    void StepResults();
    void StepBook();
    void BlinkEntry(int32_t index);
    void ShowOwnResult();
    void ShowPartnerResult();
    void MarkNewSpecies(FishingGameBase* catcher);
    void ShowHints(bool shown);
    void SetLabel(const std::string& text);
    bool InputCounts();
};

void RegisterFishingMainBoard(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
