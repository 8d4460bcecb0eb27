/*
 * Links the packages of queued materials into one shared package and binds the materials to its
 * kit handle. PackSubstances pushes each snapshot into one linker, selects the outputs, links
 * them, makes a handle and then looks up the inputs in it. Pushing can change ids, which the
 * linker reports through OnLinkerUIDChanged to the snapshot in s_CurrentSnapshot. Package ids stay
 * fixed as the key for those reports, while linked ids follow the changes. A snapshot that fails
 * alone is marked broken and left out; a failure of a shared step breaks the ones still in the
 * run.
 */
#include "Runtime/shaders/procedural/SubstanceLinking.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/ProceduralMaterialData.h"
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"
#include "Runtime/shaders/procedural/SubstancePackageData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr uint32_t kMissingInputIndex = 0xFFFFFFFFu;
constexpr size_t kLinkedBytesAlignment = 32;

// The snapshot OnLinkerUIDChanged applies to: one linking run at a time, on the processing thread.
ProceduralMaterialData* s_CurrentSnapshot = nullptr;

// m_AlphaSourceUID packs two ids: the package id in the high half and the linked id in the low
// half. 0x0000000500000009 means package id 5, linked id 9.
uint32_t AlphaPackageUID(const SubstanceOutputRecord& record)
{
    return uint32_t(record.m_AlphaSourceUID >> 32);
}

uint32_t AlphaLinkedUID(const SubstanceOutputRecord& record)
{
    return uint32_t(record.m_AlphaSourceUID);
}

void SetAlphaLinkedUID(SubstanceOutputRecord& record, uint32_t id)
{
    // Only the low half is replaced, so the package id remains available for matching later
    // reports. Setting 12 on 0x0000000500000009 gives 0x000000050000000C.
    record.m_AlphaSourceUID = (record.m_AlphaSourceUID & ~0xFFFFFFFFull) | id;
}

uint32_t OutputFormatCode(int32_t uploadFormat)
{
    switch (uploadFormat)
    {
    case kTexFormatDXT1:
        return kSubstanceFormatBC1;
    case kTexFormatDXT5:
        return kSubstanceFormatBC3;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        return kSubstanceFormatPVRTC4;
    case kTexFormatETC_RGB4:
        return kSubstanceFormatETC1;
    // Other upload formats are computed as four plain channels; ARGB32 comes here too and gets its
    // channel order from ShuffleOutputs.
    default:
        return kSubstanceFormatRGBA8;
    }
}

std::string PrototypeName(const ProceduralMaterialData& snapshot)
{
    return snapshot.m_PrototypeName.c_str();
}

// The flag keeps these snapshots out of later linking runs and makes GenerateSubstanceOutputs
// return before it touches a handle.
void MarkBroken(const std::vector<ProceduralMaterialData*>& snapshots)
{
    for (ProceduralMaterialData* snapshot : snapshots)
        snapshot->m_Flags |= kSubstanceBroken;
}

// The kit's pair of linker objects, released at the end of their scope unless released before.
struct LinkerPair
{
    SubstanceKit::LinkerContext* context = nullptr;
    SubstanceKit::Linker* linker = nullptr;

    // The context (with the id callback when one is given) and the linker; false when any call fails.
    bool Create(SubstanceKit::LinkerIdCallback callback)
    {
        // A failure part way leaves what was already made in the fields, for the destructor to
        // release.
        if (SubstanceKit::CreateLinkerContext(&context, kSubstanceLinkerContextVersion,
                                              kSubstanceLinkerContextPlatform) != kSubstanceOk)
            return false;
        if (callback != nullptr && SubstanceKit::SetLinkerIdCallback(context, kSubstanceLinkerIdCallbackKind,
                                                                     callback) != kSubstanceOk)
            return false;
        return SubstanceKit::CreateLinker(&linker, context) == kSubstanceOk;
    }
    void Release()
    {
        // The linker was made on the context, so it goes first.
        SubstanceKit::ReleaseLinker(linker);
        SubstanceKit::ReleaseLinkerContext(context);
        // LinkPushed releases the pair early and the destructor calls Release again; clearing the
        // pointers keeps the same objects from being released twice.
        linker = nullptr;
        context = nullptr;
    }
    ~LinkerPair() { Release(); }
};

// Learns the package ids of a snapshot's inputs from a separate link of the whole package; false (reported,
// the snapshot broken) when that link cannot be made. A handle that cannot be made leaves the ids as they
// are.
bool DiscoverInputIdentifiers(ProceduralMaterialData& snapshot, SubstanceKit::EngineContext* kitContext)
{
    // A linker of its own without a callback, so this link neither adds to the run's linker nor
    // changes linked ids through OnLinkerUIDChanged.
    LinkerPair discovery;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    const SubstancePackageData* package = snapshot.packageData;
    if (package == nullptr || !discovery.Create(nullptr) ||
        substanceLinkerHandlePushAssemblyMemory(discovery.linker, package->GetAssembly(),
                                                package->GetAssemblySize()) != kSubstanceOk ||
        substanceLinkerHandleLink(discovery.linker, &bytes, &size) != kSubstanceOk)
    {
        ErrorStringObject("Failed to initialize substance linker", snapshot.materialID);
        snapshot.m_Flags |= kSubstanceBroken;
        return false;
    }
    SubstanceKit::Handle* handle = nullptr;
    if (substanceHandleInit(&handle, kitContext, bytes, size, nullptr) != kSubstanceOk)
        return true;
    for (SubstanceInput& input : snapshot.m_Inputs)
    {
        SubstanceKit::InputDesc desc = {};
        // internalIndex still refers to the whole package here; BindLinkedSnapshot later replaces
        // it with the index in the linked handle.
        if (SubstanceKit::GetInputDesc(handle, input.internalIndex, &desc) == kSubstanceOk)
            input.internalIdentifier = desc.inputId;
    }
    // Released here, while the linker that supplied the bytes under the handle still exists.
    SubstanceKit::ReleaseHandle(handle);
    return true;
}

// Steps 1-9 of one snapshot: pushed, shuffled and fixed into the run's linker; false when it is not to be
// linked (skipped, or broken on the way).
bool PushSnapshot(SubstanceKit::Linker* linker, ProceduralMaterialData& s,
                  SubstanceKit::EngineContext* kitContext)
{
    if (s.HasFlag(kSubstanceBroken) || s.m_LoadingBehavior == kSubstanceLoadBaked)
        return false;
    // Set before anything is pushed, so that the id reports caused by the push reach this
    // snapshot's records.
    s_CurrentSnapshot = &s;
    // Linked ids start equal to package ids, so an output whose id is not reported as changed
    // already has the right one. Inputs and alpha sources get the same start below, before the
    // push.
    for (SubstanceOutputRecord& record : s.outputs)
        record.SetLinkedID(record.GetPackageUID());
    // The first input stands for the whole list: an id of 0 there means the package ids have yet
    // to be learned.
    if (!s.m_Inputs.empty() && s.m_Inputs.front().internalIdentifier == 0 &&
        !DiscoverInputIdentifiers(s, kitContext))
        return false;
    for (SubstanceInput& input : s.m_Inputs)
        input.linkedIdentifier = input.internalIdentifier;
    for (SubstanceOutputRecord& record : s.outputs)
        SetAlphaLinkedUID(record, AlphaPackageUID(record));
    SubstancePackageData* package = s.packageData;
    const std::string name = PrototypeName(s);
    // An assembly is pushed again only when its prototype name repeats. With materials X, Y and X
    // on one package, the first X pushes, Y reuses that push, and the second X pushes once more.
    if (package == nullptr || !package->pushed || package->pushedPrototypeNames.count(name) != 0)
    {
        if (package == nullptr ||
            substanceLinkerHandlePushAssemblyMemory(linker, package->GetAssembly(),
                                                    package->GetAssemblySize()) != kSubstanceOk)
        {
            ErrorStringObject("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                              s.materialID);
            s.m_Flags |= kSubstanceBroken;
            return false;
        }
        package->pushed = true;
    }
    package->pushedPrototypeNames.insert(name);
    // Must follow the push, because the shuffled outputs are built from linked ids the push may
    // have changed. Any code other than zero is a failure.
    if (const int code = ShuffleOutputs(linker, s))
    {
        char text[128];
        std::snprintf(text, sizeof(text), "Failed to pack substance (ShuffleOutputs, %d)", code);
        ErrorString(text);
        s.m_Flags |= kSubstanceBroken;
        return false;
    }
    if (s.HasFlag(kSubstanceFixedSizeAndSeed))
        for (const SubstanceInput& input : s.m_Inputs)
        {
            if (!IsFixedSizeOrSeedInput(input))
                continue;
            int32_t values[4];
            // The stored floats are turned into integers first, and the input is named by its
            // linked id, the one valid inside this linker.
            TruncateInputValue(input.value, values);
            if (SubstanceKit::FixInput(linker, input.linkedIdentifier, values) != kSubstanceOk)
                break;
        }
    return true;
}

// Steps 6-8: the selection cleared, then each snapshot's outputs selected, from the last snapshot to the
// first; a snapshot whose selection is refused leaves the list.
bool SelectLinkedOutputs(SubstanceKit::Linker* linker, std::vector<ProceduralMaterialData*>& linked)
{
    // Starts from an empty selection, so what gets linked is decided by the loop below.
    if (substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectClear, 0) != kSubstanceOk)
    {
        ErrorString("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
        MarkBroken(linked);
        return false;
    }
    // Walking backwards lets the loop erase the current entry without shifting the snapshots still
    // to be visited.
    for (size_t index = linked.size(); index-- > 0;)
    {
        ProceduralMaterialData& snapshot = *linked[index];
        for (const SubstanceOutputRecord& record : snapshot.outputs)
        {
            const int code =
                substanceLinkerHandleSelectOutputs(linker, kSubstanceSelectOutput, record.selectionID);
            if (code == kSubstanceOk)
                continue;
            char text[128];
            std::snprintf(text, sizeof(text), "Failed to pack substance (Substance_Linker_Select_Select, %d)",
                          code);
            ErrorString(text);
            // One refused output takes its whole snapshot out of the run; the remaining snapshots
            // go on.
            snapshot.m_Flags |= kSubstanceBroken;
            linked.erase(linked.begin() + std::ptrdiff_t(index));
            break;
        }
    }
    // With every snapshot refused there is nothing to link, and LinkPushed stops before making a
    // record.
    return !linked.empty();
}

// Step 10: the linked bytes into the record, from the package's saved data, or linked now (and saved for a
// single snapshot that shares its package's linked data, else copied). The record is package-owned exactly
// while its bytes are the package's, so that no release frees the package's saved data and no copy is kept
// past the record. False, reported and everything broken, when no bytes can be had.
bool ObtainLinkedBytes(SubstanceKit::Linker* linker, const std::vector<ProceduralMaterialData*>& linked,
                       SubstanceLinkedData& record, size_t& size)
{
    ProceduralMaterialData& first = *linked.front();
    // Saved data belongs to one prototype of one package, so it is used only when a single
    // snapshot is being linked.
    const bool shared = linked.size() == 1 && first.HasFlag(kSubstancePackageLinkedData) && first.packageData;
    const std::string name = PrototypeName(first);
    size = 0;
    if (shared && first.packageData->HasLinkedData(name))
    {
        record.bytes = first.packageData->GetLinkedData(name);
        record.packageOwned = true;
        return true;
    }
    const uint8_t* bytes = nullptr;
    if (substanceLinkerHandleLink(linker, &bytes, &size) != kSubstanceOk)
    {
        ErrorStringObject("Failed to pack substances (substanceLinkerHandleLink)", first.materialID);
        MarkBroken(linked);
        return false;
    }
    if (shared)
    {
        // On success the package's copy is used and the record must not free it. On failure a
        // warning is logged and the code goes on to make a private copy, so the material still
        // works for this run.
        if (first.packageData->StoreLinkedData(name, bytes, size))
        {
            record.bytes = first.packageData->GetLinkedData(name);
            record.packageOwned = true;
            return true;
        }
        char text[512];
        std::snprintf(text, sizeof(text), "Failed to save SBSBIN data for material %s", name.c_str());
        WarningString(text);
    }
    // The linker is released soon after this, so its bytes have to be copied. Asking for at least
    // one byte keeps an empty link from being mistaken for a failed allocation. packageOwned stays
    // false, which makes ReleaseOwner free the copy.
    record.bytes = static_cast<uint8_t*>(
        OXLEN_MALLOC_ALIGNED(kMemSubstance, std::max<size_t>(size, 1), kLinkedBytesAlignment));
    if (record.bytes == nullptr)
    {
        ErrorString("Could not allocate memory for Substance linked data");
        MarkBroken(linked);
        return false;
    }
    std::memcpy(record.bytes, bytes, size);
    return true;
}

// Step 13 for one snapshot: its inputs found in the handle by their linked ids; a missing one (but the fixed
// size and seed) breaks it, else it takes the record.
void BindLinkedSnapshot(ProceduralMaterialData& g, SubstanceLinkedData& record)
{
    bool missing = false;
    for (SubstanceInput& input : g.m_Inputs)
    {
        // Clears the old index first, so an input that is not found cannot keep one from an
        // earlier handle.
        input.internalIndex = kMissingInputIndex;
        SubstanceKit::InputDesc desc = {};
        // Tries indices from 0 until the kit refuses one, which marks the end of the handle's
        // inputs. If the linked id is 12 and the handle lists ids 4, 12 and 9, the index becomes
        // 1.
        for (uint32_t n = 0; SubstanceKit::GetInputDesc(record.handle, n, &desc) == kSubstanceOk; ++n)
            if (desc.inputId == input.linkedIdentifier)
            {
                input.internalIndex = n;
                break;
            }
        // A fixed size or seed input may be gone from the linked package. It keeps the missing
        // index, and SkippedAsFixed holds it back from the pushes.
        if (input.internalIndex == kMissingInputIndex &&
            !(g.HasFlag(kSubstanceFixedSizeAndSeed) && IsFixedSizeOrSeedInput(input)))
            missing = true;
    }
    if (missing)
    {
        ErrorStringObject("Failed to pack substances (SubstanceInputDesc)", g.materialID);
        g.m_Flags |= kSubstanceBroken;
        return;
    }
    // Counted only for snapshots that take the record, since a broken one will have no first
    // result to apply.
    record.pendingCount.fetch_add(1);
    g.m_Flags |= kSubstanceNewlyLinked;
    g.SetLinkedData(&record);
}

void LinkPushed(SubstanceKit::Linker* linker, LinkerPair& pair, std::vector<ProceduralMaterialData*>& linked,
                SubstanceKit::EngineContext* kitContext)
{
    if (linked.empty() || !SelectLinkedOutputs(linker, linked))
        return;
    // The new record has one owner, this function; each way out below gives that share back
    // through ReleaseOwner.
    SubstanceLinkedData* record = SubstanceLinkedData::Create();
    if (record == nullptr)
    {
        ErrorString("Could not allocate memory for Substance data (PackSubstances)");
        MarkBroken(linked);
        return;
    }
    size_t size = 0;
    if (!ObtainLinkedBytes(linker, linked, *record, size))
    {
        record->ReleaseOwner();
        return;
    }
    // The record's bytes are now its own copy or the package's, so the linker can go before the
    // handle is made, and its memory is not held alongside the handle's.
    pair.Release();
    if (substanceHandleInit(&record->handle, kitContext, record->bytes, size, nullptr) != kSubstanceOk)
    {
        ErrorStringObject("Failed to pack substances (substanceHandleInit)", linked.front()->materialID);
        MarkBroken(linked);
        record->ReleaseOwner();
        return;
    }
    for (ProceduralMaterialData* g : linked)
        BindLinkedSnapshot(*g, *record);
    // Drops the share of the linking run. If no snapshot took the record, this is the last release
    // and the handle and bytes go with it.
    record->ReleaseOwner();
}
} // namespace

void OnLinkerUIDChanged(uint32_t kind, uint32_t oldUID, uint32_t newUID)
{
    // Null outside a linking run, when a report has no snapshot to apply to.
    ProceduralMaterialData* snapshot = s_CurrentSnapshot;
    if (snapshot == nullptr)
        return;
    // Kind 0 reports an output id and kind 1 an input id; other kinds are ignored.
    if (kind == 0)
    {
        // The search goes through all outputs, because one id can be an output's own and also the
        // alpha source of others. If 5 becomes 9, the output with package id 5 gets linked id 9,
        // and an alpha source of 0x0000000500000005 becomes 0x0000000500000009.
        for (SubstanceOutputRecord& record : snapshot->outputs)
        {
            if (record.GetPackageUID() == oldUID)
                record.SetLinkedID(newUID);
            if (AlphaPackageUID(record) == oldUID)
                SetAlphaLinkedUID(record, newUID);
        }
        return;
    }
    if (kind != 1)
        return;
    // Matches the package id, which stays the same, so a second report for the same input simply
    // replaces the first.
    for (SubstanceInput& input : snapshot->m_Inputs)
        if (input.internalIdentifier == oldUID)
        {
            input.linkedIdentifier = newUID;
            return;
        }
}

// Adds, for each output, a new output whose four channels are picked from existing ones, and makes
// its id the linked id. Stops at the first refusal with the kit's code; the caller then marks the
// snapshot broken.
int ShuffleOutputs(SubstanceKit::Linker* linker, ProceduralMaterialData& snapshot)
{
    for (SubstanceOutputRecord& r : snapshot.outputs)
    {
        const uint32_t u = r.GetLinkedUID();
        // Keeps the id from before the shuffle for SelectLinkedOutputs, as the linked id is
        // overwritten below.
        r.selectionID = u;
        SubstanceKit::ChannelShuffle red = {u, 0, 0, 0};
        SubstanceKit::ChannelShuffle green = {u, 1, 0, 0};
        SubstanceKit::ChannelShuffle blue = {u, 2, 0, 0};
        SubstanceKit::ChannelShuffle alpha = {};
        // Tells the kit whether the level pairs count. While it is 0 the pairs can stay at 0, 0.
        uint32_t levels = 0;
        if (r.usageMode == 3)
        {
            levels = 1;
            // Mode 3 spreads channel 1 over red, green and blue with the reversed level pair, and
            // puts channel 0 in alpha.
            red = green = blue = {u, 1, 1.0f, 0.0f};
            alpha = {u, 0, 0.0f, 1.0f};
        }
        else if (r.usageMode == 4)
        {
            levels = 1;
            // Mode 4 keeps the channels in place and reverses the levels of green alone.
            red = {u, 0, 0.0f, 1.0f};
            green = {u, 1, 1.0f, 0.0f};
            blue = {u, 2, 0.0f, 1.0f};
            alpha = {u, 3, 0.0f, 1.0f};
        }
        else
        {
            // Alpha comes from the output itself unless a separate source is set and has a linked
            // id. A grayscale source has its value in channel 0, otherwise channel 3 is read.
            const uint32_t alphaSource = r.AlphaSource != 0 && AlphaLinkedUID(r) != 0 ? AlphaLinkedUID(r) : u;
            alpha = {alphaSource, r.AlphaSourceIsGrayscale ? 0u : 3u, 0, 0};
            // Switching levels on affects all four entries, so the colours need the neutral pair 0
            // to 1; their initial 0, 0 would no longer be ignored. Only alpha gets the reversed
            // pair.
            if (r.m_AlphaSourceIsInverted)
            {
                levels = 1;
                for (SubstanceKit::ChannelShuffle* entry : {&red, &green, &blue})
                {
                    entry->lowLevel = 0.0f;
                    entry->highLevel = 1.0f;
                }
                alpha.lowLevel = 1.0f;
                alpha.highLevel = 0.0f;
            }
        }
        SubstanceKit::OutputShuffle shuffle = {{red, green, blue, alpha}, levels};
        // OutputFormatCode gives the RGBA code for ARGB32, so the order is made here by placing
        // alpha in the first entry.
        if (r.uploadFormat == kTexFormatARGB32)
            shuffle = {{alpha, red, green, blue}, levels};
        uint32_t newID = 0;
        const int code =
            SubstanceKit::AddShuffledOutput(linker, &newID, OutputFormatCode(r.uploadFormat),
                                            uint32_t(r.m_Mipmaps), kSubstanceShuffledOutputKind, &shuffle);
        if (code != kSubstanceOk)
            return code;
        // From now on the output is asked for and received under the new id;
        // SelectSubstanceOutputs pushes this id and ReceiveComputedOutput looks it up.
        r.SetLinkedID(newID);
        if (r.AlphaSource == 0)
            continue;
        // An output with a separate alpha source must also be recomputed when that source changes.
        // If output 7 takes its alpha from output 5, an input altering {5} now alters {5, 7}.
        // Package ids are used because the output selection compares those.
        for (SubstanceInput& input : snapshot.m_Inputs)
            if (input.alteredTexturesUID.count(AlphaPackageUID(r)) != 0)
                input.alteredTexturesUID.insert(r.GetPackageUID());
    }
    return kSubstanceOk;
}

void PackSubstances(const std::vector<ProceduralMaterialData*>& queue,
                    SubstanceKit::EngineContext* kitContext)
{
    if (queue.empty())
        return;
    {
        // This scope releases the linker objects before the run's state is reset below.
        LinkerPair pair;
        if (!pair.Create(&OnLinkerUIDChanged))
        {
            ErrorString("Failed to initialize substance linker");
            // Without a linker nothing in the queue can be linked, so the whole queue is marked.
            MarkBroken(queue);
        }
        else
        {
            // Holds just the snapshots that were pushed completely, so later shared failures do
            // not mark the skipped ones.
            std::vector<ProceduralMaterialData*> linked;
            for (ProceduralMaterialData* snapshot : queue)
                if (PushSnapshot(pair.linker, *snapshot, kitContext))
                    linked.push_back(snapshot);
            LinkPushed(pair.linker, pair, linked, kitContext);
        }
    }
    // The snapshots are not owned by this function, so no pointer to one is kept after the run.
    s_CurrentSnapshot = nullptr;
    // The push marks describe the linker of this run. Left set, they would make the next run skip
    // pushing an assembly its new linker does not have.
    for (ProceduralMaterialData* snapshot : queue)
        if (SubstancePackageData* package = snapshot->packageData)
        {
            package->pushed = false;
            package->pushedPrototypeNames.clear();
        }
}
