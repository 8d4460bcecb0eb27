#include "game/screens/BootHandOff.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/SceneController.h"
#include "game/screens/TitleTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"

namespace Morrowcart
{
void BootHandOff::Update()
{
    // The instance read without its getter, which logs for every frame before the life cycle wakes.
    AppLifecycle* lifecycle = AppLifecycle::Instance;
    if (handedOn || !OxlenEngine::Object::op_Implicit(lifecycle) || !lifecycle->get_Ready())
        return;
    handedOn = true;
    LogLine(TitleTexts::kBootHandOffLog);
    SceneController::LoadLevelSimple(NewString(TitleTexts::kTitleScene));
}

void RegisterBootHandOff(script_runtime::ImageBuilder& image)
{
    image.Class<BootHandOff, OxlenEngine::MonoBehaviour>("", "BootHandOff")
        .Field<&BootHandOff::handedOn>("handedOn")
        .Method<&BootHandOff::Update>("Update");
}
} // namespace Morrowcart
