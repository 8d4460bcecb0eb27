/*
 * Carries out the copy in a fixed order, with each step switched on by a bit of the requested
 * parts. A source that is a plain sprite gives only its look; a sprite control can give the rest
 * too. Play mode matters throughout: it decides whether transition lists are replaced or filled in
 * place, whether a missing collider is made, and whether the enabled and hidden states are taken.
 * The animation is restarted last, once transitions, container and visibility are in place.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlSupport.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/controls/UIToggleButton.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitColliders.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/SpriteText.h"
#include "sprite_ui/tweens/KitTransition.h"

#include <algorithm>
#include <cmath>

// The copy of one control's settings onto another, by parts.

namespace SpriteUI
{
namespace api = OxlenEngine;

// Parts combine as bits. For example, 5 is Look (1) plus Label (4): it copies the look, the label
// and the collider, then the container and the animation, but leaves transitions, user data,
// dragging, options and handlers alone.
void SpriteControlBase::CopyParts(SpriteRoot* source, ControlCopyParts parts)
{
    const bool playing = api::Application::get_isPlaying();
    auto* control = api::AsInstanceOf<SpriteControlBase>(source);
    if (HasPart(parts, ControlCopyParts::Look))
    {
        if (playing && source->get_Started())
            StateSpriteBase::CopyFrom(source);
        else
            CopyAll(source);
        if (control == nullptr)
        {
            // A plain sprite has nothing more to give, so the size is settled here and the copy
            // ends. A pixel-perfect or auto-resizing control works out its own size; any other
            // takes the source's.
            if (pixelPerfect || autoResize)
                CalcSize();
            else
                SetSize(source->width, source->height);
            ReapplyTexelInset();
            return;
        }
    }
    if (control == nullptr)
        return;
    if (HasPart(parts, ControlCopyParts::Transitions))
        CopyTransitions(control);
    if (HasPart(parts, ControlCopyParts::Label))
        CopyLabel(control);
    if (HasPart(parts, ControlCopyParts::UserData))
        userData = control->userData;
    if (HasPart(parts, ControlCopyParts::Look))
        CopyCollider(control);
    if (HasPart(parts, ControlCopyParts::Dragging))
    {
        draggable = control->draggable;
        dragOffset = control->dragOffset;
        dragEasing = control->dragEasing;
        dragEasingDuration = control->dragEasingDuration;
    }
    if (HasPart(parts, ControlCopyParts::Options))
        releasePointersOnDisable = control->releasePointersOnDisable;
    if (HasPart(parts, ControlCopyParts::Callbacks))
    {
        // The source's handlers replace the control's own, so an unset handler in the source
        // clears the one here.
        valueChangedHandler = control->valueChangedHandler;
        inputHandler = control->inputHandler;
    }
    if (HasPart(parts, ControlCopyParts::Look) || HasPart(parts, ControlCopyParts::State))
    {
        // CopyLabel may have made the text child by now, and set_Container passes that child on
        // together with the layer sprites.
        set_Container(control->get_Container());
        if (playing)
        {
            // Limited to play because Hide starts a control that has not started yet.
            set_InputEnabled(control->get_InputEnabled());
            Hide(control->get_IsHidden());
        }
        RestartAnimation(control);
    }
}

void SpriteControlBase::CopyTransitions(SpriteControlBase* source)
{
    ScriptingArrayOf<KitTransitionList*>* sourceLists = source->get_StateTransitions();
    // Here the whole array is replaced, so the control ends up with as many lists as the source.
    // In the other case it keeps its own lists and only their contents change.
    if (!api::Application::get_isPlaying() || api::AsInstanceOf<UIToggleButton>(source) != nullptr)
    {
        if (sourceLists == nullptr)
            return;
        ScriptingArrayOf<KitTransitionList*>* clones = NewKitArray<KitTransitionList*>(sourceLists->length);
        for (uint64_t i = 0; i < sourceLists->length; ++i)
        {
            // A list is made even where the source's slot is null, so the new array has no null
            // slots.
            auto* clone = script_runtime::New<KitTransitionList>();
            clone->Construct();
            if (KitTransitionList* sourceList = (*sourceLists)[i])
                sourceList->CloneInto(clone, true);
            (*clones)[i] = clone;
        }
        set_StateTransitions(clones);
        return;
    }
    ScriptingArrayOf<KitTransitionList*>* ownLists = get_StateTransitions();
    if (sourceLists == nullptr || ownLists == nullptr)
        return;
    // Stops at the shorter array: with 4 source lists and 3 own ones, lists 0 to 2 are copied and
    // the fourth is passed over.
    for (uint64_t i = 0; i < sourceLists->length && i < ownLists->length; ++i)
        if (KitTransitionList* sourceList = (*sourceLists)[i])
            sourceList->CopyTo((*ownLists)[i], true);
}

void SpriteControlBase::CopyLabel(SpriteControlBase* source)
{
    if (!Exists(textChild) && Exists(source->textChild))
        textChild = CloneTextChild(this, source->textChild);
    if (Exists(textChild) && Exists(source->textChild))
        textChild->Copy(source->textChild);
    // Written straight to the field, since the child already took its content from the source's
    // child above; set_Text would act on the child a second time.
    text = source->text;
    textDepthOffset = source->textDepthOffset;
    textInCollider = source->textInCollider;
}

void SpriteControlBase::CopyCollider(SpriteControlBase* source)
{
    api::Collider* sourceCollider = ColliderOf(source->get_gameObject());
    api::Collider* ownCollider = ColliderOf(get_gameObject());
    if (sourceCollider != nullptr)
    {
        if (ownCollider == nullptr)
        {
            ownCollider = AddColliderLike(get_gameObject(), sourceCollider);
            // The mark is taken over only along with a collider made here. A control that already
            // had a collider keeps its own mark.
            userCollider = source->userCollider;
        }
        if (Exists(ownCollider))
            CopyColliderSettings(sourceCollider, ownCollider);
        return;
    }
    if (!api::Application::get_isPlaying())
        return;
    const api::Vector3 size{source->width, source->height, 0.001f};
    if (ownCollider == nullptr)
    {
        // NaN compares unequal to zero, so it needs its own test to keep an unsized control from
        // getting a box.
        if (width == 0.0f || height == 0.0f || std::isnan(width) || std::isnan(height))
            return;
        auto* box = get_gameObject()->AddComponent<api::BoxCollider>();
        if (!Exists(box))
            return;
        box->set_size(size);
        box->set_center(source->GetCenterPoint());
        box->set_isTrigger(true);
        return;
    }
    if (auto* box = api::AsInstanceOf<api::BoxCollider>(ownCollider))
    {
        box->set_size(size);
        box->set_center(source->GetCenterPoint());
    }
    else if (auto* sphere = api::AsInstanceOf<api::SphereCollider>(ownCollider))
    {
        sphere->set_radius(std::max(source->width, source->height));
        sphere->set_center(source->GetCenterPoint());
    }
}

void SpriteControlBase::RestartAnimation(SpriteControlBase* source)
{
    // An animation with list index -1 cannot be replayed by index, so it is played as an object.
    // Cloning the source's animation keeps the two controls from sharing one playing instance.
    if (curAnim != nullptr && curAnim->listIndex == -1)
    {
        if (source->curAnim != nullptr)
            curAnim = source->curAnim->Clone();
        PlayAnimation(curAnim);
        return;
    }
    // With no current animation, the first in the list is played.
    PlayAnimIndex(curAnim != nullptr ? curAnim->listIndex : 0);
}
} // namespace SpriteUI
