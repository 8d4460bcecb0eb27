/*
 * Joins the run and endless records into one text and stores it under the current slot's key.
 */
#include "game/screens/NameEntryTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
void GameStateStore::SaveRunRecords(bool handOn)
{
    std::string joined;
    // The order is the stored format, and the separator follows each piece, the last included, so
    // five pieces carry five separators.
    for (const std::string& piece : {Utf8(RunRecordText), std::to_string(RunRecordValue), Utf8(RunRecordPick),
                                     Utf8(EndlessRecordText), std::to_string(EndlessRecordValue)})
        joined += piece + std::string(NameEntryTexts::kSaveSeparator);
    ScriptingString* text = NewString(joined);
    SyncString(NewString(SlotKey(NameEntryTexts::kRunRecordsKey, StoreIntD)), text, true);
    if (handOn)
        PersistenceStore::SyncRemote(true);
}
} // namespace Morrowcart
