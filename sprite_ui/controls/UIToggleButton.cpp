/*
 * Runs a button that steps through a ring of states, with the last entry of stateAnimations kept
 * out of the ring for the disabled look. Start builds a table that maps each layer and look to an
 * animation index, and the look methods read it to switch the layers. State changes go through
 * SetToggleStateWithout, which updates the sprite, text, collider, layers and transition and then
 * calls the change handler. OnInputRef adds the pointer looks on top. toggleState holds the value
 * and shownLook the layer look on display, and the two can differ while the pointer is over the
 * button.
 */
#include "sprite_ui/controls/UIToggleButton.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "sprite_ui/controls/ButtonMemberRegistration.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/LayerLooks.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/support/KitStrings.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Positions in ControlTexts::kButtonStateNames, not in stateAnimations, whose length varies with
// the number of toggle states.
constexpr int32_t kOver = 1;
constexpr int32_t kPressed = 2;
constexpr int32_t kDisabled = 3;

FrameAnimDef* NewDefinition(const char* name)
{
    auto* definition = script_runtime::New<FrameAnimDef>();
    definition->ConstructWithName(ScriptingStringNew(name));
    return definition;
}

} // namespace

// Starts with one toggle state followed by the disabled one. The disabled entry has to stay last,
// since the cycle is taken as the state count less one. The texts begin as the keep marker and the
// arrays are in place before the base is constructed.
void UIToggleButton::Construct()
{
    stateAnimations = NewKitArray<FrameAnimDef*>(2);
    (*stateAnimations)[0] = NewDefinition(ControlTexts::kToggleFirstStateName);
    (*stateAnimations)[1] = NewDefinition(ControlTexts::kButtonStateNames[kDisabled]);
    stateTexts = NewKitArray<ScriptingString*>(4);
    for (size_t i = 0; i < 4; ++i)
        (*stateTexts)[i] = ScriptingStringNew(ControlTexts::kKeepTextMarker);
    stateTransitions = NewToggleTransitionLists();
    layers = NewKitArray<SpriteRoot*>(0);
    invokeMethod = ScriptingStringNew("");
    invokeOnEvent = PointerEvent::Tap;
    SpriteControlBase::Construct();
}

ScriptingString* UIToggleButton::get_StateName()
{
    if (toggleState < 0 || toggleState >= StateCount() ||
        (*stateAnimations)[static_cast<size_t>(toggleState)] == nullptr)
        return nullptr;
    return (*stateAnimations)[static_cast<size_t>(toggleState)]->name;
}

// Returns the state after wrapping: with two toggle states, a call in state 1 asks for 2 and
// returns 0.
int32_t UIToggleButton::ToggleState()
{
    SetToggleState(toggleState + 1);
    return toggleState;
}

ScriptingString* UIToggleButton::GetStateText(int32_t state)
{
    return StateEntry(stateTexts, state);
}

void UIToggleButton::SetStateText(int32_t state, ScriptingString* value)
{
    SetShownStateText(*this, stateTexts, state, value, toggleState);
}

// The table is stored row by row, one row per layer: with 6 columns, layer 1 and column 2 are at 1
// * 6 + 2 = 8. A missing table, a column out of range or a place past the end gives -1, so this
// can be called before Start has built the table.
int32_t UIToggleButton::LayerIndex(uint64_t layer, int32_t column)
{
    if (layerStateIndices == nullptr || column < 0 || column >= Columns())
        return -1;
    const uint64_t at = layer * static_cast<uint64_t>(Columns()) + static_cast<uint64_t>(column);
    return at < layerStateIndices->length ? (*layerStateIndices)[at] : -1;
}

void UIToggleButton::ShowLayerColumn(int32_t column)
{
    ShowLayerLooks(
        layers, [&](uint64_t i) { return LayerIndex(i, column); }, hidden);
}

void UIToggleButton::SetToggleStateWithout(int32_t state, bool noTransition)
{
    // Leaves out the disabled entry. Three entries give a cycle of 2, so 0 and 1 stay as they are
    // and 2 wraps to 0. With one entry or none, the state is 0.
    const int32_t cycle = StateCount() - 1;
    toggleState = cycle > 0 ? state % cycle : 0;
    // An inactive button only records the value and tells the handler. The flag makes OnEnable
    // apply the look later.
    if (!get_gameObject()->get_activeInHierarchy())
    {
        changedWhileInactive = true;
        if (valueChangedHandler != nullptr)
            valueChangedHandler->Invoke(AsUIObject());
        return;
    }
    ShowState(toggleState);
    ApplyStateText(toggleState);
    FitCollider();
    // Both calls are needed. SetLayerLook drops a pointer look but returns early if shownLook
    // already equals the state, which happens after ShowDisabledLook, as that changes the layers
    // without updating shownLook. ShowLayerColumn then sets the layers regardless and passes on
    // the hidden flag.
    SetLayerLook(toggleState);
    ShowLayerColumn(toggleState);
    if (noTransition)
    {
        if (runningTransition != nullptr)
            runningTransition->End();
    }
    else
    {
        EndRunningAndStart(*this, FirstTransitionOf(*this, toggleState));
    }
    // The flag is still set while OnEnable replays a change, so the handler that was told at the
    // time of the change is not called twice.
    if (valueChangedHandler != nullptr && !changedWhileInactive)
        valueChangedHandler->Invoke(AsUIObject());
}

// The first entry with the name wins, null entries are skipped and an unknown name changes
// nothing.
void UIToggleButton::SetToggleStateNamedWithout(ScriptingString* stateName, bool noTransition)
{
    for (int32_t i = 0; i < StateCount(); ++i)
        if (FrameAnimDef* definition = (*stateAnimations)[static_cast<size_t>(i)];
            definition != nullptr && NamesEqual(definition->name, stateName))
        {
            SetToggleStateWithout(i, noTransition);
            return;
        }
}

// The column is either a toggle state or one of overLookIndex and pressedLookIndex. A repeated
// request is dropped, so a stream of Move events does not restart the look.
void UIToggleButton::SetLayerLook(int32_t column)
{
    if (column == shownLook)
        return;
    shownLook = column;
    ShowLayerLooks(
        layers, [&](uint64_t i) { return LayerIndex(i, column); }, false);
    ShowOverLook(column == overLookIndex);
}

// Switches the button's own sprite, while SetLayerLook handles the layers. Turning the look off
// plays the current state's animation again, but only if the look was on.
void UIToggleButton::ShowOverLook(bool value)
{
    if (!value)
    {
        if (!overLookShown)
            return;
        overLookShown = false;
        PlayAnimIndex(toggleState);
        return;
    }
    if (overLookShown)
        return;
    // Set before the lookup, so it stays true even if no matching animation exists; turning the
    // look off then still returns to the state's animation.
    overLookShown = true;
    ScriptingString* stateName = get_StateName();
    if (stateName == nullptr)
        return;
    std::string name = script_runtime::StringToUtf8(stateName);
    const std::string suffix = ControlTexts::kOverLookSuffix;
    // Removes every copy of the suffix before adding one, so a state name that already ends in it
    // does not get it twice. The suffix must not be empty, because an empty search text matches
    // every time and the loop would not end.
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix))
        name.erase(at, suffix.size());
    name += suffix;
    if (UVAnimation* over = GetAnim(ScriptingStringNew(name.c_str())))
        PlayAnimation(over);
}

void UIToggleButton::SetOverLook(bool value)
{
    SetLayerLook(value ? overLookIndex : toggleState);
}

// Shows the last entry without changing toggleState, so that set_InputEnabled(true) can return to
// the state the button was in.
void UIToggleButton::ShowDisabledLook()
{
    const int32_t last = StateCount() - 1;
    if (last < 0)
        return;
    ShowState(last);
    ApplyStateText(last);
    ShowDefinedLayerLooks(layers, [&](uint64_t i) { return LayerIndex(i, last); });
    EndRunningAndStart(*this, FirstTransitionOf(*this, last));
}

FrameAnimDef* UIToggleButton::get_DefaultStateDefinition()
{
    if (defaultState < 0 || defaultState >= StateCount())
        return nullptr;
    return (*stateAnimations)[static_cast<size_t>(defaultState)];
}

// Null when the default state is out of range, undefined or without frames; RestoreFrameUVs then
// leaves frame alone.
SpriteFrameObject* UIToggleButton::get_DefaultFrame()
{
    FrameAnimDef* definition = get_DefaultStateDefinition();
    if (definition == nullptr || definition->frameObjects == nullptr || definition->frameObjects->length == 0)
        return nullptr;
    return (*definition->frameObjects)[0];
}

void UIToggleButton::set_InputEnabled(bool value)
{
    inputEnabled = value;
    // Enabling goes through a full state change to replace the disabled look, so the change
    // handler can be called although the value is the same.
    if (value)
        SetToggleState(toggleState);
    else
        ShowDisabledLook();
}

void UIToggleButton::set_Text(ScriptingString* value)
{
    // Noted before the base call, which may create the text child; JoinNewTextChild needs to know
    // whether it was there already.
    const bool hadTextChild = Exists(textChild);
    SpriteControlBase::set_Text(value);
    JoinNewTextChild(hadTextChild, textChild, stateTransitions);
}

void UIToggleButton::OnInputRef(POINTER_INFO& ptr)
{
    if (!PassesInputGuard(
            *this, ptr, [this] { return !inputEnabled || hidden; },
            [this](POINTER_INFO& record) { SpriteControlBase::OnInputRef(record); }))
        return;
    // The toggle comes before the look is chosen, because a state change resets the look to the
    // plain state. On a Tap in state 0 with the pointer still over the button, state 1 is set
    // first and the over look is then built from the name of state 1.
    if (ptr.evt == invokeOnEvent)
    {
        SetToggleState(toggleState + 1);
        PlayClickSound(clickSound);
        if (Exists(invokeTarget))
            invokeTarget->Invoke(invokeMethod, invokeDelay);
    }
    switch (ptr.evt)
    {
    case PointerEvent::Release:
    case PointerEvent::Tap:
        // The over look remains only if the pointer was let go on this button's own collider and
        // highlighting is allowed; otherwise the look falls back to the state.
        SetLayerLook(ReleasedOverOwnCollider(ptr, get_gameObject()) && !noHighlight ? overLookIndex
                                                                                    : toggleState);
        break;
    case PointerEvent::MoveOff:
    case PointerEvent::ReleaseOff:
        SetLayerLook(toggleState);
        break;
    case PointerEvent::Move:
        if (!noHighlight && !reportEnableTimes)
            SetLayerLook(overLookIndex);
        break;
    case PointerEvent::Press:
    case PointerEvent::Drag:
        if (!noHighlight)
            SetLayerLook(pressedLookIndex);
        break;
    default:
        break;
    }
    SpriteControlBase::OnInputRef(ptr);
}

void UIToggleButton::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    auto* toggle = api::AsInstanceOf<UIToggleButton>(source);
    // A source of another type has nothing more to give than the base has copied.
    if (toggle == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Options))
        defaultState = toggle->defaultState;
    if (HasPart(parts, ControlCopyParts::State))
    {
        runningTransition = toggle->runningTransition;
        // Outside play mode the source's current state is not applied, though its running
        // transition is still taken over.
        if (api::Application::get_isPlaying())
            SetToggleState(toggle->toggleState);
    }
    CopyClickParts(*this, *toggle, parts);
}

void UIToggleButton::Awake()
{
    SpriteControlBase::Awake();
    // Only stores the value; Start applies its look.
    toggleState = defaultState;
}

void UIToggleButton::Start()
{
    if (started)
        return;
    SpriteControlBase::Start();
    layerSprites = NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(1);
    (*layerSprites)[0] = layers;
    if (api::Application::get_isPlaying())
    {
        const int32_t count = StateCount();
        const uint64_t layerCount = layers != nullptr ? layers->length : 0;
        // One row per layer, filled with -1 so that pairs without an animation read as missing.
        // The table is built in play mode only.
        layerStateIndices = NewKitArray<int32_t>(layerCount * static_cast<uint64_t>(Columns()));
        for (uint64_t i = 0; i < layerStateIndices->length; ++i)
            (*layerStateIndices)[i] = -1;
        // The pointer looks lie past the state columns. With 3 states, columns 0 to 2 are the
        // states, 4 is over and 5 is pressed.
        overLookIndex = count + 1;
        pressedLookIndex = count + 2;
        api::GameObject* child = Exists(textChild) ? textChild->get_gameObject() : nullptr;
        // A null layer is reported but does not stop the set-up; the loops below skip it, so its
        // row stays at -1.
        for (uint64_t i = 0; i < layerCount; ++i)
            if (!Exists((*layers)[i]))
                LogKitError(ControlTexts::kNullLayerBefore +
                            script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                            ControlTexts::kNullLayerAfter);
        for (int32_t state = 0; state < count; ++state)
        {
            // Each state's transition drives this object, and with it the text child and those
            // layers that have an animation named after the state.
            KitTransition* transition = FirstTransitionOf(*this, state);
            if (transition != nullptr)
                transition->set_MainSubject(get_gameObject());
            FrameAnimDef* definition = (*stateAnimations)[static_cast<size_t>(state)];
            for (uint64_t i = 0; i < layerCount; ++i)
            {
                SpriteRoot* layer = (*layers)[i];
                if (!Exists(layer) || definition == nullptr)
                    continue;
                const int32_t index = layer->IndexOfAnim(definition->name);
                (*layerStateIndices)[i * static_cast<uint64_t>(Columns()) + static_cast<uint64_t>(state)] =
                    index;
                if (index != -1 && transition != nullptr)
                    transition->AddSubSubject(layer->get_gameObject());
            }
            if (child != nullptr && transition != nullptr)
                transition->AddSubSubject(child);
        }
        for (uint64_t i = 0; i < layerCount; ++i)
        {
            SpriteRoot* layer = (*layers)[i];
            if (!Exists(layer))
                continue;
            // Over and pressed are looked up by fixed names and not by state. A layer without an
            // over animation gets index 2 in that column, while a missing pressed one stays -1.
            const int32_t over =
                layer->IndexOfAnim(ScriptingStringNew(ControlTexts::kButtonStateNames[kOver]));
            const uint64_t row = i * static_cast<uint64_t>(Columns());
            (*layerStateIndices)[row + static_cast<uint64_t>(overLookIndex)] = over != -1 ? over : 2;
            (*layerStateIndices)[row + static_cast<uint64_t>(pressedLookIndex)] =
                layer->IndexOfAnim(ScriptingStringNew(ControlTexts::kButtonStateNames[kPressed]));
        }
        ShowLayerColumn(toggleState);
        // An existing collider is kept. The check comes before the state is applied, because that
        // step calls FitCollider.
        if (ColliderOf(get_gameObject()) == nullptr)
            CreateCollider();
        // Applies the starting state with no transition, so the button appears in its look at
        // once. A handler already set is called here too.
        SetToggleStateWithout(toggleState, true);
    }
    // Comes last, so that a hidden managed button is hidden again after the steps above have set
    // its looks.
    if (managed && hidden)
        Hide(true);
}

void UIToggleButton::OnEnable()
{
    SpriteControlBase::OnEnable();
    if (!changedWhileInactive)
        return;
    // The flag is cleared only after this call, as SetToggleStateWithout reads it to hold back a
    // second notice.
    SetToggleState(toggleState);
    changedWhileInactive = false;
}

void UIToggleButton::RestoreFrameUVs()
{
    if (SpriteFrameObject* first = get_DefaultFrame())
        frame = first->ToStruct();
    SpriteControlBase::RestoreFrameUVs();
}

void RegisterUIToggleButton(script_runtime::ImageBuilder& image)
{
    // Four C++ methods share the scripting name SetToggleState, and Create has two, so these
    // overloads differ only in their parameters. Renaming a C++ member leaves the scripting name
    // as it is, since the strings are given separately.
    auto builder =
        image.Class<UIToggleButton, SpriteControlBase>("", "UIToggleButton")
            .Field<&UIToggleButton::overLookShown>("overLookShown", kFieldAttributePrivate)
            .Field<&UIToggleButton::toggleState>("toggleState", kFieldAttributePrivate)
            .Field<&UIToggleButton::changedWhileInactive>("changedWhileInactive", kFieldAttributePrivate)
            .Field<&UIToggleButton::defaultState>("defaultState")
            .Field<&UIToggleButton::stateAnimations>("stateAnimations")
            .Field<&UIToggleButton::stateTexts>("stateTexts")
            .Field<&UIToggleButton::stateTransitions>("stateTransitions")
            .Field<&UIToggleButton::runningTransition>("runningTransition", kFieldAttributePrivate)
            .Field<&UIToggleButton::layers>("layers");
    RegisterClickFields(builder);
    builder.Field<&UIToggleButton::clickSound>("clickSound")
        .Field<&UIToggleButton::noHighlight>("noHighlight")
        .Field<&UIToggleButton::layerStateIndices>("layerStateIndices", kFieldAttributePrivate)
        .Field<&UIToggleButton::overLookIndex>("overLookIndex", kFieldAttributePrivate)
        .Field<&UIToggleButton::pressedLookIndex>("pressedLookIndex", kFieldAttributePrivate)
        .Field<&UIToggleButton::shownLook>("shownLook", kFieldAttributePrivate)
        .Constructor<&UIToggleButton::Construct>()
        .Method<&UIToggleButton::get_ToggleState>("get_ToggleState")
        .Method<&UIToggleButton::get_StateName>("get_StateName")
        .Method<&UIToggleButton::ToggleState>("ToggleState")
        .Method<&UIToggleButton::SetToggleState>("SetToggleState")
        .Method<&UIToggleButton::SetToggleStateWithout>("SetToggleState")
        .Method<&UIToggleButton::SetToggleStateNamed>("SetToggleState")
        .Method<&UIToggleButton::SetToggleStateNamedWithout>("SetToggleState")
        .Method<&UIToggleButton::SetOverLook>("SetOverLook")
        .Method<&UIToggleButton::SetLayerLook>("SetLayerLook")
        .Method<&UIToggleButton::ShowOverLook>("ShowOverLook")
        .Method<&UIToggleButton::ShowDisabledLook>("ShowDisabledLook")
        .Method<&UIToggleButton::get_DefaultStateDefinition>("get_DefaultStateDefinition")
        .Method<&UIToggleButton::get_DefaultFrame>("get_DefaultFrame")
        .VirtualMethod<&UIToggleButton::get_States>("get_States")
        .VirtualMethod<&UIToggleButton::set_States>("set_States");
    RegisterButtonStateOverrides(builder);
    builder.VirtualMethod<&UIToggleButton::CopyParts>("Copy")
        .VirtualMethod<&UIToggleButton::Awake>("Awake")
        .VirtualMethod<&UIToggleButton::Start>("Start")
        .VirtualMethod<&UIToggleButton::OnEnable>("OnEnable")
        .VirtualMethod<&UIToggleButton::RestoreFrameUVs>("RestoreFrameUVs")
        .Method<&UIToggleButton::Create>("Create")
        .Method<&UIToggleButton::CreateRotated>("Create");
}
} // namespace SpriteUI
