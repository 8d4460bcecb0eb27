#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct IKeyFocusable;
struct SpriteText;
struct UIButton;
struct UITextField;
} // namespace SpriteUI

namespace Morrowcart
{
struct ScreenSwitcher;

// What every name entry answers of the platform's text-input dialog: a focused field opens the dialog for
// it, the dialog's text is the field's (committed as if typed), a cancel clears the focus. The base holds no
// field, so the entries keep their script classes' fields.
template <typename Screen> struct NameEntryDialogAnswers : OxlenEngine::MonoBehaviour
{
    void OnFieldFocused(SpriteUI::UITextField* field);
    void OnDialogDone(ScriptingString* text, SpriteUI::UITextField* field);
    void OnDialogCancelled(SpriteUI::UITextField* field);
};

// What both entries of the companions' names do when a member field commits: a focus move to the next empty
// member field (after the committed one, else from the first) is under way; none when every field is filled.
template <typename Screen> struct MemberNameCommits : NameEntryDialogAnswers<Screen>
{
    void OnMemberCommitted(SpriteUI::IKeyFocusable* control);
};

// The party named at a run's start in two stages: the leader's name in one field, then the four companions'
// names in four fields, typed on the kit's keyboard or through the platform's text-input dialog.
struct PartyNameEntry : MemberNameCommits<PartyNameEntry>
{
    SpriteUI::UITextField* leaderField;
    OxlenEngine::GameObject* leaderHint;
    ScriptingArrayOf<SpriteUI::UITextField*>* memberFields;
    ScriptingArrayOf<OxlenEngine::GameObject*>* memberHints;
    OxlenEngine::GameObject* memberPanel;
    SpriteUI::UIButton* auxButton;
    // Shown only while every member name is valid and no member field has the focus.
    SpriteUI::UIButton* confirmButton;
    OxlenEngine::GameObject* stageTwoObject;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;
    SpriteUI::SpriteText* leaderLabel;
    // Stage 1, the leader's name.
    bool enteringLeader;
    // A focus move to the member field pendingIndex is under way until the keyboard is seen open.
    bool focusPending;
    int32_t pendingIndex;

    // enteringLeader true, pendingIndex -1.
    void Construct();
    void Start();
    // A valid name empties the party and names its leader (separators replaced); stage 2 begins.
    void OnLeaderCommitted(SpriteUI::IKeyFocusable* control);
    void Update();
    void ClearLeaderField();
    // The member names from the fields' labels; in the endless mode the start perks and the save.
    void Confirm();
    void Restart();
    static bool IsValidName(ScriptingString* text);
};

// The leader's name alone, then another panel.
struct LeaderNameEntry : NameEntryDialogAnswers<LeaderNameEntry>
{
    SpriteUI::UITextField* leaderField;
    OxlenEngine::GameObject* leaderHint;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* nextPanel;

    void Start();
    void Clear();
    void Update();
    void OnLeaderCommitted(SpriteUI::IKeyFocusable* control);
    // The leader field's text written into the committed field, then the leader commit and the next panel.
    void Accept(ScriptingString* text, SpriteUI::UITextField* field);
    static bool IsValidName(ScriptingString* text);
};

// The four companions' names alone, the leader already named, then another panel.
struct MemberNameEntry : MemberNameCommits<MemberNameEntry>
{
    SpriteUI::SpriteText* leaderLabel;
    SpriteUI::UIButton* auxButton;
    SpriteUI::UIButton* confirmButton;
    ScriptingArrayOf<SpriteUI::UITextField*>* memberFields;
    ScriptingArrayOf<OxlenEngine::GameObject*>* memberHints;
    ScreenSwitcher* switcher;
    OxlenEngine::GameObject* backPanel;
    OxlenEngine::GameObject* nextPanel;
    bool focusPending;
    int32_t pendingIndex;

    // pendingIndex -1.
    void Construct();
    void Start();
    void Refresh();
    void Update();
    static bool IsValidName(ScriptingString* text);
    void Confirm();
    void Back();
};

void RegisterNameEntryScreens(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
