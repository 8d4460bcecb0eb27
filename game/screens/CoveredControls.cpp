/*
 * Switches off input and focus on the controls beneath a list of covered objects and later gives
 * back just what it took. Enabling fills two lists, one for each property; disabling, or a change
 * of the run phase, walks them and drops them. Null lists mean that nothing is left to restore, so
 * whichever ending comes second has no effect.
 */
#include "game/screens/CoveredControls.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/GameStateStore.h"
#include "sprite_ui/controls/SpriteControlBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// The run phase of a party staying at the entry it arrived at.
constexpr int32_t kCoveringStayPhase = 2;
} // namespace

void CoveredControls::OnEnable()
{
    // Two lists are kept because a control may have only one of the properties on: one that took
    // input but not focus goes into inputOff alone and gets only its input back.
    inputOff = script_runtime::New<ScriptingList<SpriteUI::SpriteControlBase*>>();
    focusOff = script_runtime::New<ScriptingList<SpriteUI::SpriteControlBase*>>();
    for (uint64_t i = 0; covered != nullptr && i < covered->length; ++i)
    {
        api::GameObject* root = (*covered)[i];
        if (!api::Object::op_Implicit(root))
            continue;
        ScriptingArrayOf<SpriteUI::SpriteControlBase*>* controls =
            root->GetComponentsInChildren<SpriteUI::SpriteControlBase>(true);
        for (uint64_t k = 0; controls != nullptr && k < controls->length; ++k)
        {
            SpriteUI::SpriteControlBase* control = (*controls)[k];
            // Only a property that is still on is recorded, so a control reached twice through
            // nested covered objects is listed once.
            if (control->get_InputEnabled())
            {
                control->set_InputEnabled(false);
                inputOff->Add(control);
            }
            if (control->navSelectable)
            {
                control->navSelectable = false;
                focusOff->Add(control);
            }
        }
    }
}

void CoveredControls::OnDisable()
{
    Uncover();
}

// A departure leaves the stop panel in view while the party travels on: from then the travel view answers.
void CoveredControls::Update()
{
    if (inputOff != nullptr && Store::TurnState != kCoveringStayPhase)
        Uncover();
}

void CoveredControls::Uncover()
{
    // A control may have been destroyed while it was covered, so each one is tested before it is
    // touched.
    for (int32_t i = 0; inputOff != nullptr && i < inputOff->GetCount(); ++i)
        if (SpriteUI::SpriteControlBase* control = (*inputOff)[i]; api::Object::op_Implicit(control))
            control->set_InputEnabled(true);
    for (int32_t i = 0; focusOff != nullptr && i < focusOff->GetCount(); ++i)
        if (SpriteUI::SpriteControlBase* control = (*focusOff)[i]; api::Object::op_Implicit(control))
            control->navSelectable = true;
    inputOff = nullptr;
    focusOff = nullptr;
}

void RegisterCoveredControls(script_runtime::ImageBuilder& image)
{
    image.Class<CoveredControls, api::MonoBehaviour>("", "CoveredControls")
        .Field<&CoveredControls::covered>("covered")
        .Field<&CoveredControls::inputOff>("inputOff")
        .Field<&CoveredControls::focusOff>("focusOff")
        .Method<&CoveredControls::OnEnable>("OnEnable")
        .Method<&CoveredControls::OnDisable>("OnDisable")
        .Method<&CoveredControls::Update>("Update");
}
} // namespace Morrowcart
