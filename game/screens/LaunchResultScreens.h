#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/screens/LaunchScreen.h"

namespace Morrowcart
{
// The launch screen of kind-10 records: a dare without shot to pay. The second player's join action taunts
// (0.4 s apart) until an outcome is decided; outcomes 0 to 2 give the selected member's fate, and the result
// panel shows it with a share button.
struct LaunchScreenKind10 : LaunchScreen
{
    // Carries the result text's label.
    OxlenEngine::GameObject* resultLabel;
    ScriptingString* outcomeAnim;
    OxlenEngine::GameObject* resultPanel;
    ScriptingString* resultText;
    bool tauntAllowed;

    // The base's values, the taunt allowed.
    void Construct();

    // Kind 10 only: a finish delay of 2 and no shot label; another kind's record deactivates the screen.
    void StartScreen() override;
    void ResetShooters() override;
    void Tick() override;
    // The shot fired without paying, re-parenting or reloading.
    void Launch(OxlenEngine::Vector3 position) override;
    void SetOutcome(int32_t outcome, bool second) override;
    void ResolveFirstShot() override;
    // The result panel with the result text; the share button by the platform and the option.
    void Finish() override;
    // The result panel's continue: saved, then the exit scene.
    void Continue();
    void OpenShareLink();
    // After 0.4 s the taunt is allowed again, unless an outcome was decided.
    script_runtime::ScriptIterator TauntCooldown();
};

// The launch screen of kind-2 records: the party takes a last shot for the selected member. One of four
// characters plays the outcomes 0 to 3; a member whose name carries the special name is shown by the fourth
// and loses that name; hints show after 10 s of waiting. Resolving the shot kills the member and counts the
// achievements and goals of the run; the result panel leaves to the exit scene or, after a field loss, on
// with a new record.
struct LaunchScreenKind2 : LaunchScreen
{
    // A scripted run's character, the default one, a downed member's, the special name's.
    OxlenEngine::GameObject* characterA;
    OxlenEngine::GameObject* characterB;
    OxlenEngine::GameObject* characterC;
    OxlenEngine::GameObject* characterD;
    OxlenEngine::GameObject* firstHint;
    OxlenEngine::GameObject* secondHint;
    OxlenEngine::GameObject* resultPanel;
    // Carries the SpriteText of a name line or the result text.
    OxlenEngine::GameObject* namePanel;
    ScriptingString* resultText;
    // Seconds of waiting without a result.
    float hintTimer;
    ScriptingString* outcomeAnim;
    // Played when the screen is left without a shot.
    OxlenEngine::AudioClip* extraSound;
    // The shooter the outcome belongs to.
    ScriptingString* subjectName;
    // The selected member's name holds the special name.
    bool specialName;

    // The base's values.
    void Construct() { LaunchScreen::Construct(); }
    // Kind 2 only; another kind's record deactivates the screen.
    void StartScreen() override;
    // The base's, then the name panel and the character for the selected member.
    void ResetShooters() override;
    void Tick() override;
    void TryJoinSecondShooter() override;
    // Not while the first hint shows, nor in the first 0.2 s of waiting (outside a scripted run or event).
    bool CanAim() override;
    void ResolveFirstShot() override { ResolveShot(false); }
    void ResolveShot(bool second) override;
    void SetOutcome(int32_t outcome, bool second) override;
    void SetOutcomeFirst(int32_t outcome) { SetOutcome(outcome, false); }
    void Finish() override;
    void HideHints();
    void Continue();
    void ResolveWithoutShot();
    void OpenShareLink();
    void TickHints();
    // Every child of the character and the badge take no more contacts.
    void DisableContacts();
    void LeaveScreen();

private:
    // The name panel's label.
    SpriteUI::SpriteText* NameLabel();
    // The run goes on with the kind-1 record of a field loss.
    static void ContinueAfterFieldLoss();
};

void RegisterLaunchResultScreens(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
