/*
 * Keeps radio buttons exclusive through a static list of groups, each found by an integer id. A
 * button joins a group, switches the other members off when it turns on, and leaves through the
 * functions here, which update the button's own group field by reference. Members are held as
 * plain scripting objects and reached through their class's call table, so buttons of different
 * types can share a group. The remaining functions turn a button's state into indexes for its
 * transition lists.
 */
#include "sprite_ui/controls/RadioGroup.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/ControlTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitTransition.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

ScriptingList<UIRadioButtonGroup*>* UIRadioButtonGroup::groups = nullptr;

namespace
{
ScriptingList<UIRadioButtonGroup*>& Groups()
{
    // Created on first use, so callers never meet a null list.
    if (UIRadioButtonGroup::groups == nullptr)
        UIRadioButtonGroup::groups = script_runtime::New<ScriptingList<UIRadioButtonGroup*>>();
    return *UIRadioButtonGroup::groups;
}

// A linear search in which the first group with the id wins; it never creates one.
UIRadioButtonGroup* FindGroup(int32_t id)
{
    ScriptingList<UIRadioButtonGroup*>& all = Groups();
    for (int32_t i = 0; i < all.GetCount(); ++i)
        if (all[i]->groupId == id)
            return all[i];
    return nullptr;
}

// A member whose class has no call table counts as off.
bool ValueOf(ScriptingObject* member)
{
    const RadioButtonCalls* calls = RadioButtonCallsOf(member);
    return calls != nullptr && calls->get_Value(member);
}
} // namespace

void UIRadioButtonGroup::Construct(int32_t id)
{
    members = script_runtime::New<ScriptingList<ScriptingObject*>>();
    groupId = id;
    // The constructor files the group itself. Constructing a second group with an id already in
    // use would leave it unreachable by id, so go through GetGroup.
    Groups().Add(this);
}

UIRadioButtonGroup* UIRadioButtonGroup::GetGroup(int32_t id)
{
    if (UIRadioButtonGroup* found = FindGroup(id))
        return found;
    auto* group = script_runtime::New<UIRadioButtonGroup>();
    group->Construct(id);
    return group;
}

IRadioButton* UIRadioButtonGroup::GetSelected(int32_t id)
{
    // Asking for the selection of an unknown id gives null and does not create the group.
    UIRadioButtonGroup* group = FindGroup(id);
    if (group == nullptr)
        return nullptr;
    // Members are checked in the order they joined, and the first one that is on is returned.
    for (int32_t i = 0; i < group->members->GetCount(); ++i)
        if (ValueOf((*group->members)[i]))
            return script_runtime::ObjectAs<IRadioButton>((*group->members)[i]);
    return nullptr;
}

IRadioButton* UIRadioButtonGroup::GetSelectedOf(api::GameObject* gameObject)
{
    // The object is the parent of the buttons, not a button: its transform's hash is the id
    // StartGroupId gives to buttons grouped by parent.
    return GetSelected(gameObject->get_transform()->GetHashCode());
}

ScriptingArrayOf<KitTransitionList*>* NewRadioTransitionLists()
{
    ScriptingArrayOf<KitTransitionList*>* lists = NewKitArray<KitTransitionList*>(kRadioStateCount);
    for (int32_t state = 0; state < kRadioStateCount; ++state)
    {
        // One transition for each of the other two states, in ascending order. For state 1 these
        // are from 0 at index 0 and from 2 at index 1. The size of 2 relies on there being three
        // states.
        ScriptingArrayOf<KitTransition*>* transitions = NewKitArray<KitTransition*>(2);
        size_t next = 0;
        for (int32_t from = 0; from < kRadioStateCount; ++from)
            if (from != state)
                (*transitions)[next++] =
                    KitTransition::Make(ScriptingStringNew(ControlTexts::kRadioFromStateNames[from]));
        auto* list = script_runtime::New<KitTransitionList>();
        list->ConstructWith(transitions);
        (*lists)[static_cast<size_t>(state)] = list;
    }
    return lists;
}

int32_t RadioStateFor(bool inputEnabled, bool value)
{
    // Disabled wins over the value, so a disabled button that is on still shows the disabled
    // state.
    if (!inputEnabled)
        return static_cast<int32_t>(RadioState::Disabled);
    return static_cast<int32_t>(value ? RadioState::On : RadioState::Off);
}

// Must match the order built in NewRadioTransitionLists. Going to state 1, the lower other state
// is 0, so coming from 0 gives 0 and from 2 gives 1. An unchanged state also gives 1.
int32_t RadioTransitionIndex(int32_t newState, int32_t previousState)
{
    // Of the two other states, the lower one comes first.
    const int32_t lower = newState == 0 ? 1 : 0;
    return previousState == lower ? 0 : 1;
}

void TurnOffOthersInGroup(UIRadioButtonGroup* group, ScriptingObject* self)
{
    if (group == nullptr)
        return;
    for (int32_t i = 0; i < group->members->GetCount(); ++i)
    {
        ScriptingObject* member = (*group->members)[i];
        // The caller is skipped, since it would otherwise switch itself off again.
        if (api::Object::op_Equality(static_cast<api::Object*>(member), static_cast<api::Object*>(self)))
            continue;
        if (const RadioButtonCalls* calls = RadioButtonCallsOf(member))
            calls->set_Value(member, false);
    }
}

void JoinRadioGroup(ScriptingObject* self, UIRadioButtonGroup*& group, int32_t& groupId, int32_t id)
{
    // Leaving first keeps a button in one group at a time. Joining the same id again moves it to
    // the end of the members.
    LeaveRadioGroup(self, group);
    groupId = id;
    group = UIRadioButtonGroup::GetGroup(id);
    group->members->Add(self);
}

void LeaveRadioGroup(ScriptingObject* self, UIRadioButtonGroup*& group)
{
    if (group == nullptr)
        return;
    group->members->Remove(self);
    // Clearing the caller's field makes a second leave do nothing. An emptied group stays in the
    // static list and is found again by its id.
    group = nullptr;
}

int32_t StartGroupId(api::Transform* transform, bool groupByParent, int32_t groupId)
{
    api::Transform* parent = transform->get_parent();
    // A button without a parent falls back to its own group id even when grouping by parent is on.
    return groupByParent && Exists(parent) ? parent->GetHashCode() : groupId;
}

void RegisterRadioGroups(script_runtime::ImageBuilder& image)
{
    // Groups from before a new registration are dropped; the next call to Groups starts a fresh
    // list.
    UIRadioButtonGroup::groups = nullptr;
    image.Interface<IRadioButton>("", "IRadioButton")
        OXLEN_RADIO_BUTTON_CALLS(OXLEN_INTERFACE_ABSTRACT_METHOD);
    image.Class<UIRadioButtonGroup, ScriptingObject>("", "UIRadioButtonGroup")
        .StaticField("groups", &UIRadioButtonGroup::groups, kFieldAttributePrivate | kFieldAttributeStatic)
        .Field<&UIRadioButtonGroup::groupId>("groupId")
        .Field<&UIRadioButtonGroup::members>("members")
        .Constructor<&UIRadioButtonGroup::Construct>()
        .Method<&UIRadioButtonGroup::GetGroup>("GetGroup")
        .Method<&UIRadioButtonGroup::GetSelected>("GetSelected")
        .Method<&UIRadioButtonGroup::GetSelectedOf>("GetSelected");
}
} // namespace SpriteUI
