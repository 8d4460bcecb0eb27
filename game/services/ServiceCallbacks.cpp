/*
 * Registers the text instance of the callback pair with the script runtime, exposing both delegate
 * fields under their script names.
 */
#include "game/services/ServiceCallbacks.h"

#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void RegisterServiceCallbacks(script_runtime::ImageBuilder& image)
{
    image.ValueType<TextServiceCallbacks>("", "ServiceCallbacks`1<System.String>")
        .Field<&TextServiceCallbacks::Succeeded>("Succeeded")
        .Field<&TextServiceCallbacks::Failed>("Failed");
}
} // namespace Morrowcart
