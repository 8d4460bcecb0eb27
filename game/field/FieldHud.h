#pragma once
#include "game/field/FieldController.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The result screen of a play field: hidden while the field runs, shown by the field's end, which calls one
// of its panel operations. A panel operation shows its panel, plays the success or failure clip, books what
// the outcome earns or costs and chooses the scene the continue button loads.
struct FieldHud : OxlenEngine::MonoBehaviour
{
    ScriptingString* nextScene;
    FieldTallies haulTallies;
    int32_t carryLimit;
    OxlenEngine::GameObject* practicePanel;
    OxlenEngine::GameObject* haulPanel;
    SpriteUI::SpriteText* haulText;
    OxlenEngine::GameObject* failedHaulPanel;
    SpriteUI::SpriteText* failedHaulText;
    OxlenEngine::GameObject* kind11WonPanel;
    OxlenEngine::GameObject* kind11LostPanel;
    // Shared by kinds 5, 8, 9, 12 and 16.
    OxlenEngine::GameObject* wonPanelA;
    // Shared by kinds 7, 9 and 15.
    OxlenEngine::GameObject* lostPanelB;
    OxlenEngine::GameObject* kind8LostPanel;
    OxlenEngine::GameObject* kind5LostPanel;
    OxlenEngine::GameObject* kind7WonPanel;
    OxlenEngine::GameObject* kind15WonPanel;
    OxlenEngine::GameObject* kind19WonPanel;
    OxlenEngine::GameObject* kind20WonPanel;
    OxlenEngine::GameObject* kind20NextPanel;
    OxlenEngine::GameObject* routeWonPanel;
    OxlenEngine::GameObject* lossesPanel;
    SpriteUI::SpriteText* lossesText;
    OxlenEngine::GameObject* kind13Panel;
    OxlenEngine::GameObject* lostPanelC;
    ScriptingArrayOf<int32_t>* lossKinds;
    // Negative: what each loss takes.
    ScriptingArrayOf<int32_t>* lossAmounts;
    OxlenEngine::AudioClip* successClip;
    OxlenEngine::AudioClip* failureClip;
    OxlenEngine::AudioClip* winMusic;
    // Set by the win that completes the route's final stop (the lives field's on the first level, the
    // kind-19 field's above it): the continue then ends the run.
    bool routeFinished;
    // Set by the kind-19 field's win: its continue goes back to the route instead of starting the field
    // again.
    bool kind19Won;

    // The carry limit 250; no win booked yet.
    void Construct();
    // The next scene by the scene controller's return scene; the named flag raises the carry limit by 100.
    void Start();
    void PlaySuccess();
    // The failure clip; a pending record is dropped and a return scene forgotten for the default scene.
    void ApplyFailure();

    void ShowKind11Won();
    void ShowKind11Lost();
    void ShowWonA();
    void ShowKind5Won();
    void ShowSetWon();
    void ShowKind8Lost();
    void ShowKind9Lost();
    void ShowLostB();
    void ShowKind5Lost();
    void ShowKind7Won();
    void ShowKind15Won();
    void ShowKind13Done();
    void ShowLostC();
    // The lives field's win: on the first level the current route entry is completed and the route scene is
    // next, or, at the final stop, the run's end.
    void ShowRouteWin();
    // The route entry is completed and the route scene is next, or, at the final stop, the run's end.
    void ShowKind19Won();
    // The route entry is completed, the route scene is next, the leader is left down with health 1 and the
    // win music plays.
    void ShowKind20Won();
    // The leader is killed and the run goes back to its route.
    void ShowKind20Lost();
    void ShowKind20Next();
    // The practice ends at its first step and leaves for the practice exit scene.
    void ShowPracticeFailed();

    // A gathering field's success: up to the carry limit of tally 0 and the other tallies are booked.
    void ShowHaul(FieldTallies tallies);
    // A gathering field's failure: half of what was gathered is booked.
    void ShowHaulFailed(FieldTallies tallies);
    // Three different supplies lose a random amount each; the losses that leave some stock are listed.
    void ShowLosses();

    // The drops go back to their pool and the next scene loads.
    void Continue();
    // The continue button. After the win that completes the final stop the run ends as a game over ends it
    // (saved, the music faded, the run end loaded), with the leader alive; otherwise past the first level the
    // run ends with the kind-19 field, unless that field was just won, and else the route scene loads.
    void OnContinue();

private:
    void ShowPanel(OxlenEngine::GameObject* panel, bool success);
};

void RegisterFieldHud(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
