/*
 * Writes the hint texts for device kind 0 onto labels and leaves the labels alone for other kinds.
 * The behaviours ask the input hub only inside their start and enable callbacks, so a device
 * change in between shows no effect until one of these runs again. One variant can also swap a
 * marker inside its text; the others set a fixed text or do nothing.
 */
#include "game/screens/ControlHintText.h"

#include "Platform/script_runtime/Registration.h"
#include "game/input/InputHub.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
bool DesktopDevice()
{
    return InputHub::get_Instance()->get_ActiveDevice() == 0;
}

void ReplaceMarker(SpriteUI::SpriteText* label)
{
    std::string text = Utf8(Required(label)->get_Text());
    const std::string_view marker = ScreenTexts::kHintMarker;
    const std::string_view substitute = ScreenTexts::kHintSubstitute;
    bool replaced = false;
    // The search resumes behind the inserted text, so a substitute that itself contains the marker
    // cannot loop forever: a hit at 5 with a 6-character substitute continues at 11.
    for (size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + substitute.size()))
    {
        text.replace(at, marker.size(), substitute);
        replaced = true;
    }
    if (replaced)
        label->set_Text(NewString(text));
}
} // namespace

void ControlHintText::Start()
{
    if (!DesktopDevice())
        return;
    auto* label = Required(GetComponent<SpriteUI::SpriteText>());
    label->set_Text(NewString(ScreenTexts::kHintK0));
    // The replacement reads the label's text back, so it has to follow the assignment above, which
    // would otherwise overwrite its result.
    if (replaceMarker)
        ReplaceMarker(label);
}

void ControlHintText::OnEnable()
{
    if (DesktopDevice() && replaceMarker)
        ReplaceMarker(GetComponent<SpriteUI::SpriteText>());
}

void ControlHintTextC::Start()
{
    if (DesktopDevice())
        Required(label)->set_Text(NewString(ScreenTexts::kHintC0));
}

void ControlHintTextD::Start()
{
    if (DesktopDevice())
        Required(GetComponent<SpriteUI::SpriteText>())->set_Text(NewString(ScreenTexts::kHintD0));
}

void RegisterControlHintTexts(script_runtime::ImageBuilder& image)
{
    image.Class<ControlHintText, api::MonoBehaviour>("", "ControlHintText")
        .Field<&ControlHintText::replaceMarker>("replaceMarker")
        .Method<&ControlHintText::Start>("Start")
        .Method<&ControlHintText::OnEnable>("OnEnable");
    image.Class<ControlHintTextC, api::MonoBehaviour>("", "ControlHintTextC")
        .Field<&ControlHintTextC::label>("label")
        .Method<&ControlHintTextC::Start>("Start");
    image.Class<ControlHintTextD, api::MonoBehaviour>("", "ControlHintTextD")
        .Method<&ControlHintTextD::Start>("Start");
    image.Class<ControlHintTextB, api::MonoBehaviour>("", "ControlHintTextB");
    image.Class<ControlHintTextE, api::MonoBehaviour>("", "ControlHintTextE");
    image.Class<ControlHintTextF, api::MonoBehaviour>("", "ControlHintTextF");
}
} // namespace Morrowcart
