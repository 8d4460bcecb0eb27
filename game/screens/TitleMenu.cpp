/*
 * Plays the title's opening and then serves its menu. PrepareIntro records where the five buttons
 * stand and moves them away; Update slides them back, shows the main panel with a flash, and sets
 * introDone when the flash is over. From then on Update only passes waiting messages to the slot
 * screen. The stages are told apart by introDone and by whether one of the two panels is showing,
 * so switching those panels from elsewhere also changes the stage.
 */
#include "game/screens/TitleMenu.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/TitleTexts.h"
#include "game/services/AchievementRegistry.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"

#include <string>

namespace Morrowcart
{
namespace
{
// The loops index menuButtons from 0 to 4, so that array has to hold at least five objects.
constexpr uint64_t kMenuButtonCount = 5;
// The buttons' offsets from their homes at the start of the slide.
constexpr OxlenEngine::Vector3 kIntroOffsets[kMenuButtonCount] = {{-300.0f, 300.0f, 0.0f},
                                                                  {300.0f, 600.0f, 0.0f},
                                                                  {0.0f, 900.0f, 0.0f},
                                                                  {0.0f, 900.0f, 0.0f},
                                                                  {0.0f, 1200.0f, 0.0f}};
// The left button goes to minus this x and the right one to plus this x.
constexpr float kSideButtonX = 123.76f;
// The slide ends once the fourth button is this close to its home.
constexpr float kArrivalDistance = 5.0f;

OxlenEngine::Transform* TransformOf(OxlenEngine::GameObject* gameObject)
{
    return Required(gameObject)->get_transform();
}

void PlaceAtX(OxlenEngine::GameObject* gameObject, float x)
{
    OxlenEngine::Transform* transform = TransformOf(gameObject);
    OxlenEngine::Vector3 position = transform->get_position();
    position.x = x;
    transform->set_position(position);
}

// A missing object counts as not showing, so callers need no null test of their own.
bool ActiveInHierarchy(OxlenEngine::GameObject* gameObject)
{
    return OxlenEngine::Object::op_Inequality(gameObject, nullptr) && gameObject->get_activeInHierarchy();
}
} // namespace

void TitleMenu::Construct()
{
    flashTime = 0.1f;
    // Only a first value: Update replaces it with the clock's time when the flash is shown.
    flashStart = 0.1f;
}

void TitleMenu::Awake()
{
    Instance = this;
    // Puts the opening back to its first stage; with both panels hidden below, Update takes the
    // slide branch.
    introDone = false;
    Required(mainPanel)->SetActive(false);
    Required(subPanel)->SetActive(false);
    Required(flash)->SetActive(false);
    // Set on every Awake, so a value given to the field earlier does not last.
    slideSpeed = 6.0f;
}

void TitleMenu::Start()
{
    Required(extraObject)->SetActive(true);
    for (uint64_t i = 0; i < kMenuButtonCount; ++i)
        Required((*Required(menuButtons))[i])->SetActive(true);
    // Only x changes here; y and z stay as they were.
    PlaceAtX(leftButton, -kSideButtonX);
    PlaceAtX(rightButton, kSideButtonX);
    StartCoroutine(OxlenEngine::EnumeratorOf(FlashRoutine()));
    Required(introCover)->SetActive(false);
    Required(startHidden)->SetActive(false);
}

void TitleMenu::PrepareIntro()
{
    // The homes are read from the present positions, so the buttons must stand at their homes when
    // this runs. In the middle of a slide it would record the displaced places instead.
    buttonHomes = NewArray<OxlenEngine::Vector3>(kMenuButtonCount);
    for (uint64_t i = 0; i < kMenuButtonCount; ++i)
    {
        OxlenEngine::Transform* transform = TransformOf((*Required(menuButtons))[i]);
        const OxlenEngine::Vector3 home = transform->get_position();
        (*buttonHomes)[i] = home;
        // The offset is subtracted: the first button, with a home at (100, 50), starts at (400,
        // -250).
        transform->set_position(
            {home.x - kIntroOffsets[i].x, home.y - kIntroOffsets[i].y, home.z - kIntroOffsets[i].z});
    }
}

void TitleMenu::Update()
{
    if (introDone)
    {
        // The load status goes first and does not wait for an open message panel. The progress
        // message waits until that panel is hidden, so it does not replace a text still on show.
        // At most one of the two is passed on in a frame.
        if (AchievementRegistry::loadStatus != nullptr && AchievementRegistry::loadStatus->length > 0 &&
            slotScreen != nullptr)
            ShowPending(AchievementRegistry::loadStatus);
        else if (slotScreen != nullptr && !ActiveInHierarchy(slotScreen->messagePanel) &&
                 ProgressTracker::PendingMessage != nullptr && ProgressTracker::PendingMessage->length > 0)
            ShowPending(ProgressTracker::PendingMessage);
        return;
    }
    // Neither panel showing means that the buttons are still sliding.
    if (!ActiveInHierarchy(subPanel) && !ActiveInHierarchy(mainPanel))
    {
        // At 60 frames a second the factor is 6 / 60 = 0.1, so a button covers a tenth of its
        // remaining way each frame. It slows down as it nears home, which is why the slide ends at
        // a distance and not on an exact match.
        const float factor = OxlenEngine::Time::get_deltaTime() * slideSpeed;
        for (uint64_t i = 0; i < kMenuButtonCount; ++i)
        {
            OxlenEngine::Transform* transform = TransformOf((*menuButtons)[i]);
            transform->set_position(
                OxlenEngine::Vector3::Lerp(transform->get_position(), (*buttonHomes)[i], factor));
        }
        // One button stands for all, since each frame moves them by the same share of their way.
        // When this one is within 5 of the 900 it began with, the last is within about 6.7 of its
        // 1200, and the jump home below is small.
        if (OxlenEngine::Vector3::Distance(TransformOf((*menuButtons)[3])->get_position(),
                                           (*buttonHomes)[3]) < kArrivalDistance)
        {
            Required(flash)->SetActive(true);
            flashStart = SceneController::get_GameTime();
            // This also ends the slide: the next Update finds the main panel showing and goes on
            // to time the flash.
            mainPanel->SetActive(true);
            for (uint64_t i = 0; i < kMenuButtonCount; ++i)
                TransformOf((*menuButtons)[i])->set_position((*buttonHomes)[i]);
            Required(introCover)->SetActive(false);
        }
        return;
    }
    // Reached only between the arrival and the end of the flash, which lasts 0.1 on the scene
    // clock; messages are held until then.
    if (SceneController::get_GameTime() > flashStart + flashTime)
    {
        Required(flash)->SetActive(false);
        introDone = true;
    }
}

// Takes the message by reference, so the assignment below replaces the caller's own static field.
// The slot screen must be given the old string before that happens. It uses slotScreen without a
// test, which both calls in Update have made already.
void TitleMenu::ShowPending(ScriptingString*& message)
{
    LogLine(std::string(TitleTexts::kPendingMessageLog) + Utf8(message));
    slotScreen->ShowMessage(message);
    message = NewString("");
    LogLine(std::string(TitleTexts::kPendingMessageShownLog) + Utf8(message));
}

script_runtime::ScriptIterator TitleMenu::FlashRoutine()
{
    // Gives control back to the scheduler once, so the flash is hidden a step after Start and not
    // during it.
    co_yield nullptr;
    Required(flash)->SetActive(false);
}

void TitleMenu::OpenDebugPanel()
{
    SceneController::OpenDebugOverlay();
}

void TitleMenu::ShowPanelA()
{
    Required(switcher)->ShowPanel(menuPanelA);
}

void TitleMenu::ShowPanelB()
{
    Required(switcher)->ShowPanel(menuPanelB);
}

void TitleMenu::OpenOptions()
{
    // The options panel belongs to the scene controller and not to the title, so the controller
    // has to exist by the time this is called.
    OxlenEngine::GameObject* options = Required(Required(SceneController::Instance)->menuPanel2);
    options->SetActive(true);
    // The options lie over the title: keys and pads reach their controls, which were hidden when the
    // title's controls were found, and stay among them while they show.
    MenuNavigator::HoldFocusIn(options);
}

void TitleMenu::Quit()
{
    OxlenEngine::Application::Quit();
}

void RegisterTitleMenu(script_runtime::ImageBuilder& image)
{
    // PrepareIntro goes in under two names. As OnEnable it runs when the title is enabled, which
    // fills buttonHomes before Update reads it.
    image.Class<TitleMenu, OxlenEngine::MonoBehaviour>("", "TitleMenu")
        .Field<&TitleMenu::switcher>("switcher")
        .Field<&TitleMenu::menuPanelA>("menuPanelA")
        .Field<&TitleMenu::menuPanelB>("menuPanelB")
        .Field<&TitleMenu::slotScreen>("slotScreen")
        .Field<&TitleMenu::leftButton>("leftButton")
        .Field<&TitleMenu::rightButton>("rightButton")
        .Field<&TitleMenu::extraObject>("extraObject")
        .Field<&TitleMenu::mainPanel>("mainPanel")
        .Field<&TitleMenu::subPanel>("subPanel")
        .Field<&TitleMenu::introCover>("introCover")
        .Field<&TitleMenu::startHidden>("startHidden")
        .Field<&TitleMenu::menuButtons>("menuButtons")
        .Field<&TitleMenu::buttonHomes>("buttonHomes")
        .Field<&TitleMenu::flash>("flash")
        .Field<&TitleMenu::flashTime>("flashTime")
        .Field<&TitleMenu::flashStart>("flashStart")
        .Field<&TitleMenu::slideSpeed>("slideSpeed")
        .Field<&TitleMenu::introDone>("introDone")
        .StaticField("Instance", &TitleMenu::Instance)
        .Constructor<&TitleMenu::Construct>()
        .Method<&TitleMenu::get_Instance>("get_Instance")
        .Method<&TitleMenu::Awake>("Awake")
        .Method<&TitleMenu::Start>("Start")
        .Method<&TitleMenu::PrepareIntro>("PrepareIntro")
        .Method<&TitleMenu::PrepareIntro>("OnEnable")
        .Method<&TitleMenu::Update>("Update")
        .Method<&TitleMenu::FlashRoutine>("FlashRoutine")
        .Method<&TitleMenu::OpenDebugPanel>("OpenDebugPanel")
        .Method<&TitleMenu::ShowPanelA>("ShowPanelA")
        .Method<&TitleMenu::ShowPanelB>("ShowPanelB")
        .Method<&TitleMenu::OpenOptions>("OpenOptions")
        .Method<&TitleMenu::Quit>("Quit");
    TitleMenu::InitializeStatics();
}
} // namespace Morrowcart
