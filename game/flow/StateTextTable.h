#pragma once
#include "Platform/script_runtime/CoreTypes.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// Texts and numbers chosen by the store's stage index (0 to 5), and the avatar unlock step. The three value
// tables and the two text tables are constant content (game/flow/StateTextContent.h).
struct StateTextTable : ScriptingObject
{
    // The value of the table at the stage index; an index outside 0 to 5 raises the index error.
    static int32_t GetStageValueA();
    static int32_t GetStageValueB();
    static int32_t GetStageValueC();
    // The text of the first and the second table at the stage index; any other index gives the default text.
    static ScriptingString* GetStageText();
    static ScriptingString* GetStageTextB();
    // The first table's text of the stage: six texts for 0 to 5, the default text for any other value.
    static ScriptingString* GetStageTextFor(int32_t stage);
    // Nothing at stage 5 or for an avatar already unlocked; otherwise its flag is set, the avatar list shows
    // or queues its stage popup (the null-reference error without a list) and the unlock flags are saved.
    static void UnlockAvatar(int32_t position);
};

void RegisterStateTextTable(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
