/*
 * Draws a 0 to 1 value by splitting one rectangle between the control's own sprite and a child
 * sprite for the empty part. set_Value stores the clamped value and UpdateProgress passes it with
 * both sprites and their layers to one helper. The child exists only after Start has run in play
 * mode, so the methods that forward to it check for it first.
 */
#include "sprite_ui/controls/UIProgressBar.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/math/Mathf.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/controls/FillParts.h"
#include "sprite_ui/controls/PartSprites.h"
#include "sprite_ui/input/InterfaceCalls.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Index of the empty part in stateAnimations and in the state names; index 0 is the filled part.
constexpr int32_t kEmptyState = 1;

FrameAnimDef* NewDefinition(const char* name)
{
    auto* definition = script_runtime::New<FrameAnimDef>();
    definition->ConstructWithName(ScriptingStringNew(name));
    return definition;
}
} // namespace

void UIProgressBar::Construct()
{
    stateAnimations = NewKitArray<FrameAnimDef*>(2);
    for (size_t state = 0; state < 2; ++state)
        (*stateAnimations)[state] = NewDefinition(ControlTexts::kProgressStateNames[state]);
    // Zero-length arrays rather than null, so a bar without layers still has arrays to hand to
    // Start and UpdateProgress.
    fillLayerSprites = NewKitArray<SpriteRoot*>(0);
    emptyLayerSprites = NewKitArray<SpriteRoot*>(0);
    SpriteControlBase::Construct();
}

void UIProgressBar::set_Value(float newValue)
{
    // Out-of-range input is pulled to the nearest end: 1.4 is stored as 1 and -0.2 as 0.
    value = api::Mathf::Clamp01(newValue);
    UpdateProgress();
}

void UIProgressBar::UpdateProgress()
{
    // With value 0.3 the bar keeps its left 30 percent and the empty part the right 70 percent.
    ShowFilledFraction(*this, emptyPartSprite, fillLayerSprites, emptyLayerSprites, value);
}

void UIProgressBar::SetSize(float w, float h)
{
    SpriteControlBase::SetSize(w, h);
    // Before Start there is no empty part to resize.
    if (Exists(emptyPartSprite))
        emptyPartSprite->SetSize(w, h);
}

void UIProgressBar::set_Container(IUIContainer* newContainer)
{
    // Has to run before the base call, which takes the new container: both the comparison and the
    // move need the old one. Setting the same container again leaves the child where it is.
    if (newContainer != container)
        MoveBetweenContainers(container, newContainer, emptyPartSprite);
    SpriteControlBase::set_Container(newContainer);
}

void UIProgressBar::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    SpriteControlBase::CopyParts(source, parts);
    auto* bar = api::AsInstanceOf<UIProgressBar>(source);
    // The empty part is made only in play mode, so outside it there is nothing to copy onto. Only
    // the look is taken; value stays this bar's own.
    if (bar == nullptr || !api::Application::get_isPlaying() || !HasPart(parts, ControlCopyParts::Look) ||
        !Exists(emptyPartSprite))
        return;
    emptyPartSprite->CopyFrom(bar->emptyPartSprite);
}

void UIProgressBar::Start()
{
    if (started)
        return;
    SpriteControlBase::Start();
    // Holds the same array objects as the two fields, not copies. A changed element is seen
    // through both, but assigning a new array to a field after Start does not reach layerSprites.
    layerSprites = NewKitArray<ScriptingArrayOf<SpriteRoot*>*>(2);
    (*layerSprites)[0] = fillLayerSprites;
    (*layerSprites)[1] = emptyLayerSprites;
    if (api::Application::get_isPlaying())
    {
        const std::string name = script_runtime::StringToUtf8(get_gameObject()->get_name());
        fillLayerStates = IndexLayerStates(fillLayerSprites, ControlTexts::kFilledLayerStateName, name);
        emptyLayerStates = IndexLayerStates(emptyLayerSprites, ControlTexts::kEmptyLayerStateName, name);
        // Made before set_Value, which truncates it together with the bar.
        emptyPartSprite = MakeEmptyPart(*this, StateEntry(stateAnimations, kEmptyState));
        // Passing the stored value through the setter clamps whatever was set in the editor and
        // draws the first split.
        set_Value(value);
        // A container assigned before Start could not receive the empty part, which did not exist
        // then, so it is handed over now.
        if (container != nullptr)
            SendChildToContainer(container, emptyPartSprite->get_gameObject(), true);
        ShowState(0);
    }
    // Hidden once more at the end, because the empty part was created after the control had been
    // marked hidden.
    if (managed && hidden)
        Hide(true);
}

void UIProgressBar::RestoreFrameUVs()
{
    // The frame is switched before the base runs, so that the base already works with the filled
    // definition's frame.
    TakeFirstFrame(*this, StateEntry(stateAnimations, 0));
    SpriteControlBase::RestoreFrameUVs();
}

void RegisterUIProgressBar(script_runtime::ImageBuilder& image)
{
    // The strings are the names scripts see and can differ from the C++ ones: CopyParts is "Copy",
    // and both factories share "Create".
    image.Class<UIProgressBar, SpriteControlBase>("", "UIProgressBar")
        .Field<&UIProgressBar::value>("value")
        .Field<&UIProgressBar::emptyPartSprite>("emptyPartSprite", kFieldAttributePrivate)
        .Field<&UIProgressBar::stateAnimations>("stateAnimations")
        .Field<&UIProgressBar::fillLayerSprites>("fillLayerSprites")
        .Field<&UIProgressBar::emptyLayerSprites>("emptyLayerSprites")
        .Field<&UIProgressBar::fillLayerStates>("fillLayerStates", kFieldAttributePrivate)
        .Field<&UIProgressBar::emptyLayerStates>("emptyLayerStates", kFieldAttributePrivate)
        .Constructor<&UIProgressBar::Construct>()
        .Method<&UIProgressBar::get_Value>("get_Value")
        .Method<&UIProgressBar::set_Value>("set_Value")
        .Method<&UIProgressBar::UpdateProgress>("UpdateProgress")
        .VirtualMethod<&UIProgressBar::get_States>("get_States")
        .VirtualMethod<&UIProgressBar::set_States>("set_States")
        .VirtualMethod<&UIProgressBar::GetStateTransitions>("GetStateTransitions")
        .VirtualMethod<&UIProgressBar::get_StateTransitions>("get_StateTransitions")
        .VirtualMethod<&UIProgressBar::set_StateTransitions>("set_StateTransitions")
        .VirtualMethod<&UIProgressBar::SetSize>("SetSize")
        .VirtualMethod<&UIProgressBar::Hide>("Hide")
        .VirtualMethod<&UIProgressBar::SetColor>("SetColor")
        .VirtualMethod<&UIProgressBar::Unclip>("Unclip")
        .VirtualMethod<&UIProgressBar::set_Clipped>("set_Clipped")
        .VirtualMethod<&UIProgressBar::SetClippingRect>("SetClippingRect")
        .VirtualMethod<&UIProgressBar::set_Container>("set_Container")
        .VirtualMethod<&UIProgressBar::CopyParts>("Copy")
        .VirtualMethod<&UIProgressBar::Start>("Start")
        .VirtualMethod<&UIProgressBar::RestoreFrameUVs>("RestoreFrameUVs")
        .Method<&UIProgressBar::Create>("Create")
        .Method<&UIProgressBar::CreateRotated>("Create");
}
} // namespace SpriteUI
