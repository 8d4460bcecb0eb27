/*
 * Texts reach the field by two routes that meet in ApplyText: SetInputText filters what the
 * keyboard offers, and set_Text takes text from code. ApplyText hands the text to the base
 * control, sets up a newly made text child, refreshes the clipping and reports the change. During
 * play it first calls Start if that has not run. The insertion index is shared state: both routes
 * update it, and the caret is placed from it afterwards. Focus is taken in WantsFocus and given up
 * in LostFocus, and Commit is reached from both LostFocus and SetInputText.
 */
#include "sprite_ui/controls/UITextField.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/TextFieldTexts.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/input/UIManager.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/OwnClipSound.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>
#include <iterator>
#include <string_view>

// The text field's settings, its focus and keyboard protocol, the text path and its callbacks.

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kLowerLeft = 6;
// The default z of caretOffset; ApplyText puts a new text child at z 0.
constexpr float kCaretDepth = -0.1f;
// The engine's two phone platforms, where a caret is made only on request.
constexpr int32_t kPhonePlatforms[] = {8, 11};

// A null text counts as length 0, so callers can measure a text before checking it.
int32_t LengthOf(ScriptingString* text)
{
    return text != nullptr ? text->length : 0;
}

bool Holds(ScriptingString* text, char16_t unit)
{
    return text != nullptr &&
           std::u16string_view(text->Characters(), static_cast<size_t>(text->length)).find(unit) !=
               std::u16string_view::npos;
}

// Null when there is no manager, and get_Instance is then not called at all. Callers treat null as
// nothing holding the focus.
UIManager* ExistingManager()
{
    return UIManager::get_Exists() ? UIManager::get_Instance() : nullptr;
}

// A null name gives a list built by the plain constructor; otherwise the list holds exactly one
// transition, made from the name.
KitTransitionList* NewTransitionList(const char* transitionName)
{
    auto* list = script_runtime::New<KitTransitionList>();
    if (transitionName == nullptr)
    {
        list->Construct();
        return list;
    }
    ScriptingArrayOf<KitTransition*>* transitions = NewKitArray<KitTransition*>(1);
    (*transitions)[0] = KitTransition::Make(ScriptingStringNew(transitionName));
    list->ConstructWith(transitions);
    return list;
}
} // namespace

void UITextField::FocusDelegate::Invoke(UITextField* field)
{
    void* arguments[] = {field};
    InvokeWithArguments(arguments);
}

ScriptingString* UITextField::ValidationDelegate::Invoke(UITextField* field, ScriptingString* text,
                                                         int32_t& insertionPoint)
{
    // The insertion point is passed by address, so a handler that changes it changes the caller's
    // variable, which SetInputText then uses to place the caret.
    void* arguments[] = {field, text, &insertionPoint};
    return static_cast<ScriptingString*>(InvokeWithArguments(arguments));
}

void UITextField::Construct()
{
    stateAnimations = NewKitArray<FrameAnimDef*>(2);
    // The state indices line up with kStateNames and with stateTransitions below, so the order in
    // all three must stay the same.
    for (size_t state = 0; state < 2; ++state)
    {
        auto* definition = script_runtime::New<FrameAnimDef>();
        definition->ConstructWithName(ScriptingStringNew(TextFieldTexts::kStateNames[state]));
        (*stateAnimations)[state] = definition;
    }
    stateTransitions = NewKitArray<KitTransitionList*>(2);
    (*stateTransitions)[0] = NewTransitionList(nullptr);
    (*stateTransitions)[1] = NewTransitionList(TextFieldTexts::kCaretTransitionName);
    maskingCharacter = ScriptingStringNew(TextFieldTexts::kMaskingCharacter);
    caretAnchor = kLowerLeft;
    caretOffset = {0.0f, 0.0f, kCaretDepth};
    commitMethod = ScriptingStringNew("");
    focusEvent = PointerEvent::Press;
    // The base construction runs last, with the arrays and defaults already in place.
    SpriteControlBase::Construct();
}

void UITextField::LostFocus()
{
    // The commit comes first, while hasFocus is still set and the caret has not yet been hidden.
    if (commitOnLostFocus)
        Commit();
    hasFocus = false;
    HideCaret();
}

ScriptingString* UITextField::SetInputText(ScriptingString* offered, int32_t& insertionPoint)
{
    if (!multiline)
        for (const char16_t lineEnd : {u'\n', u'\r'})
            if (Holds(offered, lineEnd))
            {
                if (UIManager* manager = ExistingManager())
                    manager->set_FocusObject(nullptr);
                // The whole offer is dropped, not just the line end: with the text abc, an offer
                // of abcd and a line end leaves abc. The text then still goes through validation
                // and the rest of the path.
                offered = text;
            }
    // Validation comes before the length check, so a text that a handler lengthens is still cut to
    // maxLength.
    if (validationDelegate != nullptr)
        offered = validationDelegate->Invoke(this, offered, insertionPoint);
    if (maxLength >= 1 && LengthOf(offered) > maxLength)
    {
        ControlDelegate* handler = valueChangedHandler;
        // ApplyText reports the change itself, at a moment when insertion and textWasCut are not
        // yet final for a cut text. Taking the handler away silences that report; it is put back
        // and called once below, when both are settled.
        valueChangedHandler = nullptr;
        ApplyText(script_runtime::AllocateString(offered->Characters(), maxLength), false);
        // The offered index may lie in the part that was cut off: with maxLength 5, an offer of 8
        // characters and index 8 ends up at 5.
        insertion = std::clamp(insertionPoint, 0, maxLength);
        // Must follow ApplyText, which compares the already shortened text with maxLength and so
        // has just cleared the flag.
        textWasCut = true;
        valueChangedHandler = handler;
        if (handler != nullptr)
            handler->Invoke(AsUIObject());
        PlayOwnClip(fullSound);
    }
    else
    {
        ApplyText(offered, false);
        // Set after ApplyText, because that moves insertion to the end of the text when the caret
        // stood at the old end; the offered index has to win.
        insertion = insertionPoint;
        PlayOwnClip(typingSound);
    }
    // A caret hidden while the field has focus is shown again before it is placed.
    if (Exists(caretSprite) && caretSprite->get_IsHidden() && hasFocus)
        caretSprite->Hide(false);
    PositionCaret(true);
    UIManager* manager = ExistingManager();
    // No focus object at this point means the focus was released, as a line end does above, so the
    // entry is complete. With no manager at all, each offered text commits. With commitOnLostFocus
    // the commit is left to LostFocus, which keeps one entry from committing twice.
    if ((manager == nullptr || manager->get_FocusObject() == nullptr) && !commitOnLostFocus)
        Commit();
    // The caller gets the field's own text, which can differ from the offer after a dropped line
    // end, validation or a cut.
    return text;
}

ScriptingString* UITextField::GetInputText(KeyboardRequest& request)
{
    // The keyboard starts from the field's own index, so that both agree on where typing goes. The
    // request is not given maxLength; the limit is applied when the text comes back through
    // SetInputText.
    request.caretPos = insertion;
    request.keyboardType = keyboardType;
    request.autoCorrect = autoCorrect;
    request.multiLine = multiline;
    request.secure = password;
    request.alert = alert;
    request.hideInput = hideInput;
    ShowCaret();
    return text;
}

void UITextField::Commit()
{
    // The two reports are independent: a missing target or method name skips this one, and the
    // delegate below is still called.
    if (Exists(commitTarget) && LengthOf(commitMethod) > 0)
        commitTarget->Invoke(commitMethod, 0.0f);
    if (commitDelegate != nullptr)
        commitDelegate->Invoke(AsKeyFocusable());
}

bool UITextField::WantsFocus()
{
    if (customFocusEvent)
        return false;
    // Asking has a side effect: the answer is stored as the focus state, which SetInputText reads
    // to decide whether to show the caret. The refusal above leaves that state as it was.
    hasFocus = inputEnabled;
    return inputEnabled;
}

void UITextField::OnInputRef(POINTER_INFO& ptr)
{
    if (destroyed)
        return;
    if (inputEnabled && !hidden)
    {
        if (inputHandler != nullptr)
            inputHandler->Invoke(ptr);
        // Tested again because the handler just called may have disabled or hidden the field.
        if (inputEnabled && !hidden && ptr.evt == focusEvent && focusDelegate != nullptr)
            focusDelegate->Invoke(this);
    }
    SpriteControlBase::OnInputRef(ptr);
}

void UITextField::set_Text(ScriptingString* value)
{
    ApplyText(value, true);
}

void UITextField::ApplyText(ScriptingString* value, bool placeCaret)
{
    // Start calls set_Text and so comes back here; started must be set by then, or the two would
    // call each other without end.
    if (api::Application::get_isPlaying() && !started)
        Start();
    // Worked out before the base call replaces the text. With abc and insertion 3, setting hello
    // moves the caret to 5; with insertion 1 it stays at 1. No text yet counts as the end.
    const bool caretAtEnd = text == nullptr || insertion == text->length;
    const bool hadTextChild = Exists(textChild);
    SpriteControlBase::set_Text(value);
    // SetInputText passes in a text that already fits, so here the flag is raised for long texts
    // set from code.
    if (maxLength >= 1)
        textWasCut = LengthOf(value) > maxLength;
    if (!hadTextChild && Exists(textChild))
    {
        // The upper-left corner of the text area, measured from the middle of the sprite: width
        // 200, height 40 and margins (5, 4) give (-95, 16, 0).
        textChild->get_transform()->set_localPosition(
            {margins.x - width * 0.5f, height * 0.5f - margins.y, 0.0f});
        textChild->dropMissingCharacters = true;
        textChild->parseColorTags = false;
        textChild->multiline = multiline;
        // The base call gave the child its text before the settings above were made, so the text
        // is set again under them. It is then read back, since the child may have dropped
        // characters and the insertion index has to count the ones that are left.
        textChild->set_Text(value);
        text = textChild->get_Text();
    }
    // The clipping is brought up to date before the caret is placed, as placing it can scroll the
    // text.
    FollowPlacement();
    if (caretAtEnd)
        insertion = LengthOf(text);
    if (placeCaret)
        PositionCaret(true);
    // Comes last so that the handler finds the new text, and for a text set from code also the
    // caret, in place. SetInputText sets this to null while it applies a cut text.
    if (valueChangedHandler != nullptr)
        valueChangedHandler->Invoke(AsUIObject());
}

void UITextField::FollowPlacement()
{
    api::Transform* transform = get_transform();
    const api::Vector3 position = transform->get_position();
    const api::Quaternion rotation = transform->get_rotation();
    const api::Vector3 scale = transform->get_lossyScale();
    // The clipping rectangle is in world space, so a change in any one of the three makes it
    // stale; with all three equal the recomputation is skipped.
    if (!api::Vector3::op_Inequality(position, startPosition) &&
        !api::Quaternion::op_Inequality(rotation, startRotation) &&
        !api::Vector3::op_Inequality(scale, startScale))
        return;
    startPosition = position;
    startRotation = rotation;
    startScale = scale;
    UpdateClippingRect();
}

void UITextField::set_Password(bool value)
{
    password = value;
    // With no text child yet the stored flag is enough, as Start passes it on.
    if (Exists(textChild))
        textChild->set_Password(value);
}

void UITextField::set_Container(IUIContainer* value)
{
    // Done while container still names the old one, and skipped when the container stays the same.
    if (value != container)
        MoveBetweenContainers(container, value, caretSprite);
    SpriteControlBase::set_Container(value);
}

void UITextField::AddCommitDelegate(KeyboardCommitDelegate* value)
{
    // Joins the handlers already there, where SetCommitDelegate replaces them. The result has to
    // be stored back, and the same goes for the focus and validation pairs below.
    commitDelegate = Combined(commitDelegate, value);
}

void UITextField::RemoveCommitDelegate(KeyboardCommitDelegate* value)
{
    commitDelegate = Removed(commitDelegate, value);
}

void UITextField::AddFocusDelegate(FocusDelegate* value)
{
    focusDelegate = Combined(focusDelegate, value);
}

void UITextField::RemoveFocusDelegate(FocusDelegate* value)
{
    focusDelegate = Removed(focusDelegate, value);
}

void UITextField::AddValidationDelegate(ValidationDelegate* value)
{
    validationDelegate = Combined(validationDelegate, value);
}

void UITextField::RemoveValidationDelegate(ValidationDelegate* value)
{
    validationDelegate = Removed(validationDelegate, value);
}

KitTransitionList* UITextField::GetStateTransitions(int32_t state)
{
    return StateEntry(stateTransitions, state);
}

void UITextField::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    if (auto* field = api::AsInstanceOf<UITextField>(source))
    {
        // Options are copied before State, so that maxLength is already in place when set_Text
        // compares the text with it.
        if (HasPart(parts, ControlCopyParts::Options))
        {
            maxLength = field->maxLength;
            multiline = field->multiline;
            password = field->password;
            maskingCharacter = field->maskingCharacter;
            customFocusEvent = field->customFocusEvent;
            focusEvent = field->focusEvent;
            margins = field->margins;
            keyboardType = field->keyboardType;
            autoCorrect = field->autoCorrect;
            alert = field->alert;
            hideInput = field->hideInput;
            typingSound = field->typingSound;
            fullSound = field->fullSound;
        }
        // Just the target and its method name are taken here; the commit, focus and validation
        // delegates of this field stay as they are.
        if (HasPart(parts, ControlCopyParts::Callbacks))
        {
            commitTarget = field->commitTarget;
            commitMethod = field->commitMethod;
        }
        if (HasPart(parts, ControlCopyParts::Look))
        {
            // Copying the look needs a caret on both sides, and a field may have none, as on a
            // phone without showCaretOnMobile.
            if (Exists(caretSprite) && Exists(field->caretSprite))
                caretSprite->CopyFrom(field->caretSprite);
            caretSize = field->caretSize;
            caretOffset = field->caretOffset;
            caretAnchor = field->caretAnchor;
            showCaretOnMobile = field->showCaretOnMobile;
        }
        if (HasPart(parts, ControlCopyParts::State))
        {
            // Set before the text, because set_Text places the caret from this index.
            insertion = field->insertion;
            set_Text(field->get_Text());
        }
    }
    // Lays out the text area again from the current margins, even when the source is not a text
    // field or the margins were not copied.
    SetMargins(margins);
}

void UITextField::Awake()
{
    SpriteControlBase::Awake();
    // Set after the base Awake so that this value stands. The child's position in ApplyText is a
    // corner, which fits a text that hangs from its upper left.
    textAnchor = static_cast<int32_t>(TextAnchorPoint::UpperLeft);
}

void UITextField::Start()
{
    if (started)
        return;
    // Remembered for the end of Start, where the field is hidden again.
    const bool hiddenBeforeStart = hidden;
    SpriteControlBase::Start();
    if (!Exists(textChild))
    {
        // Setting a text is what makes the child; the second call then replaces the placeholder.
        // Both go through ApplyText in full, so a change handler set before Start is called for
        // each of them.
        set_Text(ScriptingStringNew(TextFieldTexts::kPlaceholder));
        set_Text(ScriptingStringNew(""));
    }
    if (Exists(textChild))
    {
        textChild->maskText = maskingCharacter;
        textChild->multiline = multiline;
        textChild->set_Password(password);
        // The home has to be taken while the child is still unscrolled, which is why textAreaSet
        // is raised after it.
        textHome = textChild->get_transform()->get_localPosition();
        SetMargins(margins);
    }
    textAreaSet = true;
    // The caret starts behind the last character.
    insertion = LengthOf(get_Text());
    if (api::Application::get_isPlaying())
    {
        // A collider already on the object is kept; one is made just when there is none, and only
        // during play.
        if (ColliderOf(get_gameObject()) == nullptr)
            CreateCollider();
        const int32_t platform = static_cast<int32_t>(api::Application::get_platform());
        const bool phone = std::find(std::begin(kPhonePlatforms), std::end(kPhonePlatforms), platform) !=
                           std::end(kPhonePlatforms);
        // Other platforms get a caret whatever the setting: platform 8 with showCaretOnMobile off
        // gets none, while a platform outside the list gets one either way.
        if (!phone || showCaretOnMobile)
            CreateCaret();
    }
    api::Transform* transform = get_transform();
    // Recorded here so that FollowPlacement has something to compare with and skips its work until
    // the field moves. The clipping comes after CreateCaret so that it reaches the new caret too.
    startPosition = transform->get_position();
    startRotation = transform->get_rotation();
    startScale = transform->get_lossyScale();
    UpdateClippingRect();
    // The text child and the caret may not have existed when the field was first hidden, so hiding
    // is repeated now that they do.
    if (managed && hiddenBeforeStart)
        Hide(true);
}

void RegisterUITextField(script_runtime::ImageBuilder& image)
{
    using Field = UITextField;
    // The class is kept because the two delegate classes below are nested in it, so it must be
    // registered first. Some script names differ from the C++ ones: OnInputRef is OnInput,
    // CopyParts is Copy, and both factories are Create.
    ScriptingClass* field =
        image.Class<Field, SpriteControlBase>("", "UITextField")
            .Implements(script_runtime::ClassOf<IKeyFocusable>())
            .Field<&Field::stateAnimations>("stateAnimations")
            .Field<&Field::stateTransitions>("stateTransitions")
            .Field<&Field::margins>("margins")
            .Field<&Field::clippingRect>("clippingRect", kFieldAttributePrivate)
            .Field<&Field::clipTopLeft>("clipTopLeft", kFieldAttributePrivate)
            .Field<&Field::clipBottomRight>("clipBottomRight", kFieldAttributePrivate)
            .Field<&Field::maxLength>("maxLength")
            .Field<&Field::multiline>("multiline")
            .Field<&Field::password>("password")
            .Field<&Field::maskingCharacter>("maskingCharacter")
            .Field<&Field::caretSize>("caretSize")
            .Field<&Field::caretAnchor>("caretAnchor")
            .Field<&Field::caretOffset>("caretOffset")
            .Field<&Field::showCaretOnMobile>("showCaretOnMobile")
            .Field<&Field::textWasCut>("textWasCut", kFieldAttributePrivate)
            .Field<&Field::keyboardType>("keyboardType")
            .Field<&Field::autoCorrect>("autoCorrect")
            .Field<&Field::alert>("alert")
            .Field<&Field::hideInput>("hideInput")
            .Field<&Field::commitTarget>("commitTarget")
            .Field<&Field::commitMethod>("commitMethod")
            .Field<&Field::commitDelegate>("commitDelegate", kFieldAttributePrivate)
            .Field<&Field::validationDelegate>("validationDelegate", kFieldAttributePrivate)
            .Field<&Field::typingSound>("typingSound")
            .Field<&Field::fullSound>("fullSound")
            .Field<&Field::customFocusEvent>("customFocusEvent")
            .Field<&Field::commitOnLostFocus>("commitOnLostFocus")
            .Field<&Field::focusEvent>("focusEvent")
            .Field<&Field::caretSprite>("caretSprite", kFieldAttributePrivate)
            .Field<&Field::focusDelegate>("focusDelegate", kFieldAttributePrivate)
            .Field<&Field::insertion>("insertion", kFieldAttributePrivate)
            .Field<&Field::startPosition>("startPosition", kFieldAttributePrivate)
            .Field<&Field::startRotation>("startRotation", kFieldAttributePrivate)
            .Field<&Field::startScale>("startScale", kFieldAttributePrivate)
            .Field<&Field::hasFocus>("hasFocus", kFieldAttributePrivate)
            .Field<&Field::textHome>("textHome", kFieldAttributePrivate)
            .Field<&Field::textAreaSet>("textAreaSet", kFieldAttributePrivate)
            .Constructor<&Field::Construct>()
            // IKeyFocusable.
            .Method<&Field::LostFocus>("LostFocus")
            .Method<&Field::SetInputText>("SetInputText")
            .Method<&Field::GetInputText>("GetInputText")
            .Method<&Field::Commit>("Commit")
            .Method<&Field::get_Content>("get_Content")
            // What differs from the sprite control.
            .Method<&Field::WantsFocus>("WantsFocus")
            .VirtualMethod<&Field::OnInputRef>("OnInput")
            .VirtualMethod<&Field::set_Text>("set_Text")
            .Method<&Field::get_Password>("get_Password")
            .Method<&Field::set_Password>("set_Password")
            .Method<&Field::get_TextWasCut>("get_TextWasCut")
            .VirtualMethod<&Field::set_Container>("set_Container")
            .Method<&Field::SetCommitDelegate>("SetCommitDelegate")
            .Method<&Field::AddCommitDelegate>("AddCommitDelegate")
            .Method<&Field::RemoveCommitDelegate>("RemoveCommitDelegate")
            .Method<&Field::SetFocusDelegate>("SetFocusDelegate")
            .Method<&Field::AddFocusDelegate>("AddFocusDelegate")
            .Method<&Field::RemoveFocusDelegate>("RemoveFocusDelegate")
            .Method<&Field::SetValidationDelegate>("SetValidationDelegate")
            .Method<&Field::AddValidationDelegate>("AddValidationDelegate")
            .Method<&Field::RemoveValidationDelegate>("RemoveValidationDelegate")
            .VirtualMethod<&Field::get_States>("get_States")
            .VirtualMethod<&Field::set_States>("set_States")
            .VirtualMethod<&Field::GetStateTransitions>("GetStateTransitions")
            .VirtualMethod<&Field::get_StateTransitions>("get_StateTransitions")
            .VirtualMethod<&Field::set_StateTransitions>("set_StateTransitions")
            .VirtualMethod<&Field::CopyParts>("Copy")
            .VirtualMethod<&Field::Awake>("Awake")
            .VirtualMethod<&Field::Start>("Start")
            // The caret, the text area and the scrolling.
            .Method<&Field::SetMargins>("SetMargins")
            .Method<&Field::UpdateClippingRect>("UpdateClippingRect")
            .Method<&Field::CreateCaret>("CreateCaret")
            .Method<&Field::ShowCaret>("ShowCaret")
            .Method<&Field::HideCaret>("HideCaret")
            .VirtualMethod<&Field::Hide>("Hide")
            .Method<&Field::PositionCaret>("PositionCaret")
            .Method<&Field::ScrollText>("ScrollText")
            .Method<&Field::UpdateCaret>("UpdateCaret")
            .Method<&Field::PlaceCaretAt>("PlaceCaretAt")
            .Method<&Field::MoveCaretUp>("MoveCaretUp")
            .Method<&Field::MoveCaretDown>("MoveCaretDown")
            .VirtualMethod<&Field::SetClippingRect>("SetClippingRect")
            .VirtualMethod<&Field::set_Clipped>("set_Clipped")
            .VirtualMethod<&Field::Unclip>("Unclip")
            .VirtualMethod<&Field::SetSize>("SetSize")
            .VirtualMethod<&Field::SetupMesh>("SetupMesh")
            .VirtualMethod<&Field::RestoreFrameUVs>("RestoreFrameUVs")
            .VirtualMethod<&Field::CheckEditorChanges>("CheckEditorChanges")
            .Method<&Field::Create>("Create")
            .Method<&Field::CreateRotated>("Create")
            .Get();
    api::RegisterDelegateClass<Field::FocusDelegate>(image, "", "FocusDelegate").NestedIn(field);
    api::RegisterDelegateClass<Field::ValidationDelegate>(image, "", "ValidationDelegate").NestedIn(field);
    RegisterUIObjectCalls<Field>();
    RegisterKeyFocusableCalls<Field>();
}
} // namespace SpriteUI
