#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/state/CategoryEntry.h"
#include "game/state/FactoryRecord.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
struct NamedFlag;

// The trade on offer during a run: prices and stocks of the eight traded supply kinds (in the trade order 8,
// 2, 1, 3, 12, 5, 7, 6), a category entry and a named flag on offer, a pending exchange and one or two offer
// records. Its state is static (InitializeStatics gives the initial values); it is saved as one text of 30
// tokens under the current slot's trade-state key.
struct RecordFactory : OxlenEngine::MonoBehaviour
{
    static inline ScriptingList<FactoryRecord*>* Records;
    static inline CategoryEntry* OfferEntry;
    static inline float BasePriceFactor;
    static inline int32_t BasePrice;
    // The named flag list's entry on offer.
    static inline NamedFlag* FlagEntry;
    static inline ScriptingArrayOf<int32_t>* Stocks;
    static inline ScriptingArrayOf<float>* PriceFactors;
    static inline ScriptingArrayOf<int32_t>* Prices;
    static inline int32_t ExtraPrice;
    static inline int32_t PendingKind;
    static inline int32_t PendingAmount;

    // The static initialisation: the price factors, everything else empty or 0.
    static void InitializeStatics();

    // New prices and stocks for the run's progress in route lengths of the run controller; the entry and flag
    // on offer are the given ones (without a flag, the named flag list's random entry; none in a scene
    // without the list). The run's active route entry, when flagged, keeps the stocks whole. Without a run
    // controller the null-reference error, before anything changes.
    static void Restock(CategoryEntry* entry, NamedFlag* flag);
    // A new list of offers: one random record, two when the run's active route entry is flagged; without a
    // run controller the null-reference error.
    static void NewRecords();
    static FactoryRecord* MakeRandomRecord();
    // A random record for an empty or missing type name; otherwise a record of the type named (an unknown
    // name is type 0) with the given values, then the type's forced values.
    static FactoryRecord* MakeRecord(ScriptingString* typeName, int32_t kind, int32_t amount, int32_t tier);
    // Price, sell value (count times a third of the price) and stock of a traded kind; 0 for another kind.
    static int32_t GetPrice(int32_t kind);
    static int32_t GetSellValue(int32_t kind, int32_t count);
    static int32_t GetSellPrice(int32_t kind) { return GetSellValue(kind, 1); }
    static int32_t GetStock(int32_t kind);
    // Takes the amount from the kind's stock (no lower bound), then saves the trade with the hand-off.
    static void TakeStock(int32_t kind, int32_t amount);
    // Writes the trade-state text under the current slot's key; with flush the store is handed over.
    static void FormatText(bool flush);
    // Reads the trade back from the current slot's key. The text is checked whole first: a missing token or
    // one that does not parse as its kind is refused with an error line, and nothing changes.
    static void LoadState();
};

void RegisterRecordFactory(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
