#pragma once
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
struct UIButton;
} // namespace SpriteUI

namespace Morrowcart
{
struct RemoteValueTable;
struct ScreenSwitcher;

// The title scene's four save slots: each shows its saved run's summary or the empty-slot text. Choosing a
// slot makes it the current one; with the remote save on, the slot's remote copy is fetched first (the
// chosen button shows a waiting text meanwhile) and a newer one goes to the save choice. Otherwise a saved
// run continues where it was saved, and an empty slot opens the new-run options.
struct SaveSlotScreen : OxlenEngine::MonoBehaviour
{
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* newRunPanel;
    OxlenEngine::GameObject* endlessPanel;
    // The set-up panels of the resume points 8, 9 to 12, 13 to 14 and 15.
    OxlenEngine::GameObject* resumePanelA;
    OxlenEngine::GameObject* resumePanelB;
    OxlenEngine::GameObject* resumePanelC;
    OxlenEngine::GameObject* resumePanelD;
    OxlenEngine::GameObject* deleteDialogObject;
    OxlenEngine::GameObject* newRunOptions;
    // The save choice panel's object.
    OxlenEngine::GameObject* saveChoiceObject;
    OxlenEngine::GameObject* fetchIndicator;
    OxlenEngine::GameObject* messagePanel;
    SpriteUI::SpriteText* messageText;
    OxlenEngine::AudioClip* titleMusic;
    ScriptingArrayOf<SpriteUI::UIButton*>* slotButtons;
    ScriptingArrayOf<OxlenEngine::Component*>* slotDeleteButtons;
    ScriptingArrayOf<OxlenEngine::Component*>* slotBusyMarks;
    // 1 to 3.
    int32_t dots;
    float dotTime;

    // dots 1.
    void Construct();
    // The slot buttons refreshed. The title is the set-up scene: opened while a run's set-up is at a point
    // that asks for the set-up scene (the practice's end, the way back to the set-up, the stage start in the
    // endless set-up), it continues that set-up at once, as the slot's continue would.
    void Start();
    // The four slot buttons rebuilt from the saved slots. A slot whose texts do not read shows the message
    // naming it and the empty-slot text; its keys stay, so that nothing is lost until the player deletes it
    // or starts a run in it.
    void Refresh();
    void ShowMessage(ScriptingString* text);
    // While a fetch runs: the chosen button's waiting text with one to three dots, the next every 0.25 s.
    void Update();
    // A slot chosen while the level of a run chosen before is loading, and a new run started then, do
    // nothing: the run that loads keeps its party and its slot.
    void SelectSlot(int32_t slot);
    void SelectSlot0() { SelectSlot(0); }
    void SelectSlot1() { SelectSlot(1); }
    void SelectSlot2() { SelectSlot(2); }
    void SelectSlot3() { SelectSlot(3); }
    // The fetch's answer: a remote version to take goes to the save choice; otherwise an empty slot opens the
    // new-run options, a saved one is sent out and continues.
    void OnSlotFetched(bool useRemote, RemoteValueTable* local, RemoteValueTable* remote);
    void CloseSaveChoice();
    void StartNewRun();
    void StartEndlessRun();
    // The current slot loaded; a run in its set-up shows the set-up panel of its resume point, any other
    // travels on (or resumes its end-of-run record).
    void ContinueRun();
    void AskDelete(int32_t slot);
    void AskDelete0() { AskDelete(0); }
    void AskDelete1() { AskDelete(1); }
    void AskDelete2() { AskDelete(2); }
    void AskDelete3() { AskDelete(3); }
    // The platform's waits stopped; the fetch answers as failed unless the stop answered it already.
    void CancelFetch();
    void ShowPreviousPanel();
    void HideNewRunOptions();
    void HideMessage();
    void DoNothing() {}
};

// Confirms the deletion of the current slot.
struct DeleteSlotDialog : OxlenEngine::MonoBehaviour
{
    OxlenEngine::AudioClip* openSound;
    SaveSlotScreen* screen;
    SpriteUI::SpriteText* titleText;

    void OnEnable();
    void Confirm();
    void Cancel();
};

void RegisterSaveSlotScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
