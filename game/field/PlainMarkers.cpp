/*
 * Registers two empty behaviours whose type is all that tells them apart.
 */
#include "game/field/PlainMarkers.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void RegisterPlainMarkers(script_runtime::ImageBuilder& image)
{
    // Start and Update are bound although their bodies are empty, so both names exist on each
    // class.
    image.Class<PlainMarkerA, OxlenEngine::MonoBehaviour>("", "PlainMarkerA")
        .Method<&PlainMarkerA::Start>("Start")
        .Method<&PlainMarkerA::Update>("Update");
    image.Class<PlainMarkerB, OxlenEngine::MonoBehaviour>("", "PlainMarkerB")
        .Method<&PlainMarkerB::Start>("Start")
        .Method<&PlainMarkerB::Update>("Update");
}
} // namespace Morrowcart
