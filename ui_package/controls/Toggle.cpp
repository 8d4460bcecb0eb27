/*
 * Runs the on/off control and the group that makes such controls exclusive. Clicks and submits
 * reach Set through InternalToggle; Set stores the state, lets the group adjust it, updates the
 * graphic and raises the event. The group answers by calling set_isOn(false) on its other members,
 * so Set runs nested for each of them before the outer call finishes. SetToggleGroup lists a
 * toggle only while it is active, and NotifyToggleOn raises an exception for one that is not
 * listed.
 */
#include "ui_package/controls/Toggle.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

bool ListsToggle(ScriptingList<Toggle*>* toggles, Toggle* toggle)
{
    for (int32_t i = 0; i < toggles->GetCount(); ++i)
        if ((*toggles)[i] == toggle)
            return true;
    return false;
}
} // namespace

void Toggle::Construct()
{
    Selectable::Construct();
    toggleTransition = ToggleTransition::Fade;
    onValueChanged = script_runtime::New<ToggleEvent>();
    onValueChanged->Construct();
}

void Toggle::set_group(ToggleGroup* value)
{
    SetToggleGroup(value, true);
    PlayEffect(true);
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    // Stored before the group is asked, because AnyTogglesOn reads it: while B turns on, the
    // nested Set(false) of A sees B on and lets A stay off.
    m_IsOn = value;
    if (IsAlive(m_Group) && IsActive())
    {
        // When the only toggle that is on goes off, m_IsOn is already false here, AnyTogglesOn
        // finds none, and without allowSwitchOff the state goes back to true.
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->get_allowSwitchOff()))
        {
            m_IsOn = true;
            // Switching from A to B runs the whole Set of A in here, so A's event reports false
            // before B's reports true.
            m_Group->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Passes m_IsOn and not value, since the group may have turned false back into true.
    if (sendCallback)
        onValueChanged->Invoke(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData* eventData)
{
    if (eventData->button != InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData*)
{
    InternalToggle();
}

void Toggle::InternalToggle()
{
    // Limits user input only: set_isOn has no such test, so code can switch a toggle that input
    // cannot.
    if (!IsActive() || !IsInteractable())
        return;
    set_isOn(!get_isOn());
}

void Toggle::PlayEffect(bool instant)
{
    if (IsEngineNull(graphic))
        return;
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

void Toggle::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue)
{
    ToggleGroup* oldGroup = m_Group;
    if (IsAlive(m_Group))
        m_Group->UnregisterToggle(this);
    // OnEnable and OnDisable pass false, so the assigned group is remembered while the toggle is
    // disabled.
    if (setMemberValue)
        m_Group = newGroup;
    if (IsAlive(m_Group) && IsActive())
        m_Group->RegisterToggle(this);
    // Only a change of group makes a toggle that is on switch the others off. OnEnable passes
    // m_Group itself, so old and new are equal and the toggle just joins the list.
    if (IsAlive(newGroup) && !EngineEqual(newGroup, oldGroup) && get_isOn() && IsActive())
        m_Group->NotifyToggleOn(this);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    // Leaves the list but keeps m_Group for the next OnEnable. SetToggleGroup tests m_Group and
    // not this null before it registers, so the toggle stays out only if IsActive() is already
    // false.
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Start()
{
    PlayEffect(true);
}

void Toggle::OnDidApplyAnimationProperties()
{
    if (IsAlive(graphic))
    {
        // The alpha still shows the state from before m_IsOn was animated; any value not close to
        // 0 counts as on.
        const bool oldValue = !api::Mathf::Approximately(graphic->get_canvasRenderer()->GetColor().a, 0.0f);
        if (m_IsOn != oldValue)
        {
            // Set ignores a value equal to m_IsOn, so the former state is put back first. With
            // m_IsOn animated to true and an alpha of 0, m_IsOn becomes false and Set(true, true)
            // then does the full switch.
            m_IsOn = oldValue;
            Set(!oldValue, true);
        }
    }
    Selectable::OnDidApplyAnimationProperties();
}

void ToggleGroup::Construct()
{
    UIBehaviour::Construct();
    m_Toggles = script_runtime::New<ScriptingList<Toggle*>>();
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle)
{
    if (toggle == nullptr || !ListsToggle(m_Toggles, toggle))
    {
        const std::string message = std::string(Texts::kToggleNotInGroupPrefix) + TextOf(toggle) +
                                    Texts::kToggleNotInGroupMiddle + TextOf(this) +
                                    Texts::kToggleNotInGroupSuffix;
        script_runtime::RaiseCoreException("System", "ArgumentException", message.c_str());
    }
    // Each set_isOn can raise an event whose handlers change the list, so the count is read at
    // every step.
    for (int32_t i = 0; i < m_Toggles->GetCount(); ++i)
    {
        Toggle* other = (*m_Toggles)[i];
        if (other != toggle)
            other->set_isOn(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    // Listed once, so that the single Remove in UnregisterToggle takes the toggle out completely.
    if (!ListsToggle(m_Toggles, toggle))
        m_Toggles->Add(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    m_Toggles->Remove(toggle);
}

bool ToggleGroup::AnyTogglesOn()
{
    for (int32_t i = 0; i < m_Toggles->GetCount(); ++i)
        if ((*m_Toggles)[i]->get_isOn())
            return true;
    return false;
}

script_runtime::ScriptIterator ToggleGroup::ActiveToggles()
{
    // Count and state are read again whenever the walk resumes, so a toggle switched off before
    // its turn is left out.
    for (int32_t i = 0; i < m_Toggles->GetCount(); ++i)
    {
        Toggle* toggle = (*m_Toggles)[i];
        if (toggle->get_isOn())
            co_yield toggle;
    }
}

void ToggleGroup::SetAllTogglesOff()
{
    const bool oldAllowSwitchOff = m_AllowSwitchOff;
    // Without this, Set would turn the last toggle back on, as it would find no toggle on and
    // switching off forbidden.
    m_AllowSwitchOff = true;
    for (int32_t i = 0; i < m_Toggles->GetCount(); ++i)
        (*m_Toggles)[i]->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

void RegisterToggle(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kProtectedVirtual = kMethodAttributeFamily | kMethodAttributeVirtual;

    using G = ToggleGroup;
    // The toggle list is kept out of serialization; toggles add themselves again through OnEnable.
    image.Class<G, UIBehaviour>(kUINamespace, "ToggleGroup")
        .AttributeObject(MenuEntry(Texts::kToggleGroupMenu, 32))
        .Field<&G::m_AllowSwitchOff>("m_AllowSwitchOff", kFieldAttributePrivate)
        .FieldAttribute(serializeField)
        .Field<&G::m_Toggles>("m_Toggles", kFieldAttributePrivate | kFieldAttributeNotSerialized)
        .Constructor<&G::Construct>()
        .Method<&G::get_allowSwitchOff>("get_allowSwitchOff")
        .Method<&G::set_allowSwitchOff>("set_allowSwitchOff")
        .Method<&G::NotifyToggleOn>("NotifyToggleOn")
        .Method<&G::RegisterToggle>("RegisterToggle")
        .Method<&G::UnregisterToggle>("UnregisterToggle")
        .Method<&G::AnyTogglesOn>("AnyTogglesOn")
        .Method<&G::ActiveToggles>("ActiveToggles")
        .Method<&G::SetAllTogglesOff>("SetAllTogglesOff");

    using T = Toggle;
    // The builder is kept for the canvas element calls and the nested types below. Both forms of
    // Set share one script name.
    auto builder =
        image.Class<T, Selectable>(kUINamespace, "Toggle")
            .AttributeObject(MenuEntry(Texts::kToggleMenu, 31))
            .AttributeObject(RequiresRectTransform())
            .Implements(script_runtime::ClassOf<IPointerClickHandler>())
            .Implements(script_runtime::ClassOf<ISubmitHandler>())
            .Field<&T::toggleTransition>("toggleTransition")
            .Field<&T::graphic>("graphic")
            .Field<&T::m_Group>("m_Group", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .Field<&T::onValueChanged>("onValueChanged")
            .Field<&T::m_IsOn>("m_IsOn", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(FormerName("m_IsActive"))
            .Constructor<&T::Construct>()
            .Method<&T::get_group>("get_group")
            .Method<&T::set_group>("set_group")
            .Method<&T::get_isOn>("get_isOn")
            .Method<&T::set_isOn>("set_isOn")
            .Method<&T::Set>("Set", kMethodAttributePrivate)
            .Method<&T::SetWithCallback>("Set", kMethodAttributePrivate)
            .Method<&T::OnPointerClick>("OnPointerClick", kVirtual)
            .Method<&T::OnSubmit>("OnSubmit", kVirtual)
            .Method<&T::InternalToggle>("InternalToggle", kMethodAttributePrivate)
            .Method<&T::PlayEffect>("PlayEffect", kMethodAttributePrivate)
            .Method<&T::SetToggleGroup>("SetToggleGroup", kMethodAttributePrivate)
            .Method<&T::OnEnable>("OnEnable", kProtectedVirtual)
            .Method<&T::OnDisable>("OnDisable", kProtectedVirtual)
            .Method<&T::Start>("Start", kProtectedVirtual)
            .Method<&T::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties", kProtectedVirtual);
    // Takes the default call table, whose equality is null, so the rebuild queues compare toggles
    // by identity.
    ImplementCanvasElement(builder);
    ScriptingClass* toggle = builder.Get();
    image.Enum<T::ToggleTransition>("", "ToggleTransition").NestedIn(toggle);
    image
        .Class<ToggleEvent, api::SerializableEvent<bool>>("", "ToggleEvent",
                                                          kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&ToggleEvent::Construct>()
        .NestedIn(toggle);
}
} // namespace UIPackage
