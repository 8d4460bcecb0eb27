/*
 * Small behaviours that set the look of scene objects from the game state and the platform.
 * OptionSprite and DisabledButton act on a component of their own object in Start. StatusSprites
 * instead works on references given to it and reads the state afresh at each Refresh, which the
 * registration also ties to Start and OnEnable.
 */
#include "game/screens/StateBehaviours.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/MenuPanelParts.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/StateTexts.h"
#include "script_api/random/Random.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/sprites/StateSprite.h"

namespace Morrowcart
{
// The sprite is looked up only while the option is on, so an object without one fails only in that
// case.
void OptionSprite::Start()
{
    if (GameStateStore::get_ToggleOption())
        Required(GetComponent<SpriteUI::StateSprite>())
            ->PlayAnimName(NewString(StateTexts::kToggleOptionKey));
}

// Blocking input and greying the label are two separate steps, and nothing here reverses either of
// them.
void DisabledButton::Start()
{
    auto* button = Required(GetComponent<SpriteUI::UIButton>());
    button->set_InputEnabled(false);
    ColourControlLabel(button, kMenuGrey);
}

// Each reference is tested by itself, so a missing one does not keep the others from being
// updated.
void StatusSprites::Refresh()
{
    if (OxlenEngine::Object::op_Implicit(stateSpriteA))
        stateSpriteA->DoAnimIndex(GameStateStore::get_StoreIntA());
    if (OxlenEngine::Object::op_Implicit(stateSpriteB))
        stateSpriteB->DoAnimIndex(GameStateStore::get_StageIndex());
    if (OxlenEngine::Object::op_Implicit(platformObject))
        platformObject->get_gameObject()->SetActive(PlatformServices::PanelFlag());
    // The upper bound of 2 is left out of the roll. Each refresh rolls again, so sprite C may
    // change when its object is enabled anew.
    if (OxlenEngine::Object::op_Implicit(stateSpriteC))
        stateSpriteC->DoAnimIndex(PlatformServices::ChoiceFlag() ? 0
                                                                 : OxlenEngine::Random::RandomRangeInt(0, 2));
}

// With Refresh entered under OnEnable as well, the sprites catch up with state that changed while
// the object was disabled.
void RegisterStateBehaviours(script_runtime::ImageBuilder& image)
{
    image.Class<OptionSprite, OxlenEngine::MonoBehaviour>("", "OptionSprite")
        .Method<&OptionSprite::Start>("Start");
    image.Class<DisabledButton, OxlenEngine::MonoBehaviour>("", "DisabledButton")
        .Method<&DisabledButton::Start>("Start");
    image.Class<StatusSprites, OxlenEngine::MonoBehaviour>("", "StatusSprites")
        .Field<&StatusSprites::stateSpriteA>("stateSpriteA")
        .Field<&StatusSprites::stateSpriteB>("stateSpriteB")
        .Field<&StatusSprites::platformObject>("platformObject")
        .Field<&StatusSprites::stateSpriteC>("stateSpriteC")
        .Method<&StatusSprites::Refresh>("Refresh")
        .Method<&StatusSprites::Refresh>("Start")
        .Method<&StatusSprites::Refresh>("OnEnable");
    image.Class<EmptyBehaviour, OxlenEngine::MonoBehaviour>("", "EmptyBehaviour")
        .Method<&EmptyBehaviour::Start>("Start")
        .Method<&EmptyBehaviour::Update>("Update");
}
} // namespace Morrowcart
