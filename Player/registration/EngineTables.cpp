/*
 * Bundles function addresses and a static image table into the structures that the player's start
 * takes. Nothing is registered or started while the tables are built: main fetches them before
 * ShellMain runs, and the functions are only carried along as pointers. GetEngineTables embeds the
 * result of GetEngineScriptContent, so both hand out the same bindings and images.
 */
#include "Player/registration/EngineTables.h"

#include "Player/registration/LibrariesAbovePlayer.h"
#include "Player/registration/RegisterAllClasses.h"
#include "artifacts/generated/common/runtime/RegisterAllBindings.h"
#include "game/MorrowcartImage.h"
#include "script_api/OxlenEngineImage.h"
#include "sprite_ui/SpriteUIImage.h"
#include "ui_package/UIPackageImage.h"

#include <iterator>

namespace
{
// The script images, in registration order.
const script_runtime::ImageDefinition kImages[] = {
    {OxlenEngine::kOxlenEngineImageName, &OxlenEngine::RegisterOxlenEngineImage},
    {UIPackage::kUIPackageImageName, &UIPackage::RegisterUIPackageImage},
    {SpriteUI::kSpriteUIImageName, &SpriteUI::RegisterSpriteUIImage},
    {Morrowcart::kMorrowcartImageName, &Morrowcart::RegisterMorrowcartImage,
     &Morrowcart::ReleaseMorrowcartImage},
};

// Adapts RegisterAllClasses, which takes no argument, to the class slot of PlayerTables, whose
// callback is given a pointer. The pointer is unnamed because nothing here reads it.
void RegisterEngineClasses(void*)
{
    RegisterAllClasses();
}
} // namespace

ScriptRuntimeContent GetEngineScriptContent()
{
    // The image table is passed as a pointer and a length, here 4. std::size takes the length from
    // the array, so a new row in kImages is counted without a change here. The array has static
    // storage, so the pointer stays valid after the return.
    return ScriptRuntimeContent{&RegisterAllBindings, kImages, std::size(kImages)};
}

PlayerTables GetEngineTables()
{
    // The fields are filled by position. The start and the stop of the libraries have the same
    // function type, so the compiler would not notice if the two were swapped.
    return PlayerTables{&RegisterEngineClasses, GetEngineScriptContent(), &StartLibrariesAbovePlayer,
                        &StopLibrariesAbovePlayer};
}
