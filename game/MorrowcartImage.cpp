#include "game/MorrowcartImage.h"

#include "game/content/NameGenerator.h"
#include "game/content/TextDatabase.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/RouteEntry.h"
#include "game/state/ValueRecord.h"

namespace Morrowcart
{
void RegisterMorrowcartImage(script_runtime::ImageBuilder& image)
{
    RegisterMemberRecord(image);
    RegisterAchievementEntry(image);
    RegisterCategoryEntry(image);
    RegisterRouteEntry(image);
    RegisterValueRecord(image);
    RegisterFactoryRecord(image);
    RegisterPersistenceStore(image);
    RegisterGameStateStore(image);
    RegisterRecordFactory(image);
    RegisterNameGenerator(image);
    RegisterTextDatabase(image);
}
} // namespace Morrowcart
