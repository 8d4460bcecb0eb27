#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"
#include "sprite_ui/controls/ControlFactory.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/input/KeyboardRequest.h"
#include "sprite_ui/sprites/Rect3D.h"

#include <cstdint>

namespace SpriteUI
{
struct ChildStateSprite;
struct KitTransition;

// The kit's editable text: a sprite control whose sprite is the field's background, a text child that shows
// the text from the upper-left corner of the text area (the sprite less its margins) and a caret sprite
// before the character at the insertion point. It takes the keyboard focus from a press through the input
// manager, which feeds it whole texts from the on-screen keyboard; the field filters them (single line,
// validation, maximum length), shows them, scrolls the text to keep the insertion point in the area, plays
// its typing sounds, reports each change once and, on commit, invokes its target method and its commit
// delegate. The text path and the focus protocol are in UITextField.cpp, the caret, the text area and the
// scrolling in UITextFieldCaret.cpp.
struct UITextField : SpriteControlBase
{
    // Called with the field at its focus event.
    struct FocusDelegate : OxlenEngine::Delegate
    {
        void Invoke(UITextField* field);
    };
    // Filters every text offered to the field: the text to use (never null); it may move the insertion point.
    struct ValidationDelegate : OxlenEngine::Delegate
    {
        ScriptingString* Invoke(UITextField* field, ScriptingString* text, int32_t& insertion);
    };

    // [0] the field's look, [1] the caret's.
    ScriptingArrayOf<FrameAnimDef*>* stateAnimations;
    // [1][0] is the caret transition, run whenever the caret is shown or moved.
    ScriptingArrayOf<KitTransitionList*>* stateTransitions;
    OxlenEngine::Vector2 margins;
    // The world rectangle the text and the caret are clipped to.
    Rect3D clippingRect;
    // The text area's corners in the field's local space.
    OxlenEngine::Vector2 clipTopLeft;
    OxlenEngine::Vector2 clipBottomRight;
    // 0 or less: no limit.
    int32_t maxLength;
    bool multiline;
    bool password;
    ScriptingString* maskingCharacter;
    OxlenEngine::Vector2 caretSize;
    int32_t caretAnchor;
    OxlenEngine::Vector3 caretOffset;
    bool showCaretOnMobile;
    bool textWasCut;
    int32_t keyboardType;
    bool autoCorrect;
    bool alert;
    bool hideInput;
    OxlenEngine::MonoBehaviour* commitTarget;
    ScriptingString* commitMethod;
    KeyboardCommitDelegate* commitDelegate;
    ValidationDelegate* validationDelegate;
    // Audio sources playing their own clip once: on an accepted change, and on a change cut to maxLength.
    OxlenEngine::AudioSource* typingSound;
    OxlenEngine::AudioSource* fullSound;
    // The field refuses the keyboard focus; the game handles focusEvent through focusDelegate.
    bool customFocusEvent;
    bool commitOnLostFocus;
    PointerEvent focusEvent;
    ChildStateSprite* caretSprite;
    FocusDelegate* focusDelegate;
    // The caret's character index into the plain text.
    int32_t insertion;
    // The field's world placement when the clipping rectangle was last computed.
    OxlenEngine::Vector3 startPosition;
    OxlenEngine::Quaternion startRotation;
    OxlenEngine::Vector3 startScale;
    bool hasFocus;
    // The text child's local position at Start: horizontal scrolling never moves the text right of it.
    OxlenEngine::Vector3 textHome;
    // Start has set the text area and textHome: the text scrolls only from then on, so that the texts Start
    // gives the field to make its text child never move that child before its home is taken.
    bool textAreaSet;

    // The look and caret definitions, the caret transition and the defaults; then the sprite control's
    // construction.
    void Construct();

    // IKeyFocusable.
    void LostFocus();
    // The text path: a line end releases a single-line field's focus and is dropped; validation; the cut to
    // maxLength (reported once, with fullSound) or the text taken (typingSound); the caret shown and placed;
    // a commit when the line end took the focus and losing it does not commit. The field's text.
    ScriptingString* SetInputText(ScriptingString* offered, int32_t& insertionPoint);
    // Fills the keyboard request and shows the caret; the field's text.
    ScriptingString* GetInputText(KeyboardRequest& request);
    // The target's method invoked with no delay when both are set, then the commit delegate.
    void Commit();
    ScriptingString* get_Content() { return get_Text(); }

    // IUIObject: false with customFocusEvent; otherwise the field holds the focus while it takes input.
    bool WantsFocus();
    // The input handler, then the focus delegate at the focus event, while enabled and shown; the container
    // gets the event in every case.
    void OnInputRef(POINTER_INFO& ptr) override;

    // The text from code: a caret at the end stays at the end, elsewhere it keeps its index.
    void set_Text(ScriptingString* value) override;
    bool get_Password() { return password; }
    void set_Password(bool value);
    bool get_TextWasCut() { return textWasCut; }
    // The caret's object leaves the old container's children and joins the new one's.
    void set_Container(IUIContainer* value) override;

    void SetCommitDelegate(KeyboardCommitDelegate* value) { commitDelegate = value; }
    void AddCommitDelegate(KeyboardCommitDelegate* value);
    void RemoveCommitDelegate(KeyboardCommitDelegate* value);
    void SetFocusDelegate(FocusDelegate* value) { focusDelegate = value; }
    void AddFocusDelegate(FocusDelegate* value);
    void RemoveFocusDelegate(FocusDelegate* value);
    void SetValidationDelegate(ValidationDelegate* value) { validationDelegate = value; }
    void AddValidationDelegate(ValidationDelegate* value);
    void RemoveValidationDelegate(ValidationDelegate* value);

    ScriptingArrayOf<FrameAnimDef*>* get_States() override { return stateAnimations; }
    void set_States(ScriptingArrayOf<FrameAnimDef*>* states) override { stateAnimations = states; }
    KitTransitionList* GetStateTransitions(int32_t state) override;
    ScriptingArrayOf<KitTransitionList*>* get_StateTransitions() override { return stateTransitions; }
    void set_StateTransitions(ScriptingArrayOf<KitTransitionList*>* value) override
    {
        stateTransitions = value;
    }

    void CopyParts(SpriteRoot* source, ControlCopyParts parts) override;
    void Awake() override;
    void Start() override;

    // The text area and the text child's wrapping width.
    void SetMargins(OxlenEngine::Vector2 value);
    // The text area cut to the field's own clipping, in world space, applied to the text and the caret.
    void UpdateClippingRect();
    void CreateCaret();
    void ShowCaret();
    void HideCaret();
    void Hide(bool tf) override;
    // Places the caret before the character at the insertion point; with scroll the text first moves when
    // that point lies outside the text area.
    void PositionCaret(bool scroll);
    // The scrolling of PositionCaret for a field without a caret.
    void ScrollText(bool scroll);
    void UpdateCaret() { PositionCaret(true); }
    // The insertion point moves to the character gap nearest the world point, or one line up or down.
    void PlaceCaretAt(OxlenEngine::Vector3 worldPoint);
    void MoveCaretUp();
    void MoveCaretDown();

    // Nothing on a sprite that ignores clipping; otherwise the control's, then the clipping rectangle again.
    void SetClippingRect(Rect3D value) override;
    void set_Clipped(bool value) override;
    void Unclip() override;
    // The clipping rectangle follows the sprite's size and anchor.
    void SetSize(float w, float h) override;
    void SetupMesh() override;
    // The first frame of the field's look becomes the current frame.
    void RestoreFrameUVs() override;
    // The field's mirror check.
    void CheckEditorChanges() override;

    SPRITE_UI_CONTROL_FACTORIES(UITextField)

private:
    IKeyFocusable* AsKeyFocusable() { return script_runtime::ObjectAs<IKeyFocusable>(this); }
    KitTransition* CaretTransition();
    // The text setter; an offered text skips its caret placement, as the offer places the caret once at its
    // own insertion point.
    void ApplyText(ScriptingString* value, bool placeCaret);
    // The insertion point in the field's local space and the top of its line.
    void InsertionPoint(OxlenEngine::Vector3& point, float& top);
    // Moves the text child by the scrolling rules when the point lies outside the text area; whether it
    // moved.
    bool ScrollToShow(OxlenEngine::Vector3 point, float top);
    // The insertion point becomes the character gap nearest the world point; the input manager's caret
    // follows and the caret is placed.
    void MoveInsertionNear(OxlenEngine::Vector3 worldPoint);
    // Stores the world placement and recomputes the clipping rectangle when the field has moved, turned or
    // been scaled since the last time.
    void FollowPlacement();
};

void RegisterUITextField(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
