#pragma once
#include <cstddef>
#include <cstdint>

// The procedural texture kit of our own: a linker that merges assemblies (AssemblyFormat.h) into linked data
// (LinkedDataFormat.h), and a handle that computes the linked outputs by the texel rule (TexelRule.h). Every
// operation answers 0 or one of the error codes below; nothing is reported, the callers put the code into
// their own messages. Deterministic: the same calls give the same ids and the same bytes.

enum SubstanceKitError : int
{
    kSubstanceOk = 0,
    kSubstanceInvalidArgument = 1,
    kSubstanceMalformedAssembly = 2,
    kSubstanceUnknownId = 3,
    kSubstanceTypeMismatch = 4,
    kSubstanceIndexOutOfRange = 5,
    kSubstanceMalformedLinkedData = 6,
    kSubstanceNothingToLink = 7,
};

// Value types of inputs: 0-3 one to four floats, 4 and 8-10 one to four integers, 5 an image.
enum SubstanceKitInputType : uint32_t
{
    kSubstanceInputFloat = 0,
    kSubstanceInputFloat2 = 1,
    kSubstanceInputFloat3 = 2,
    kSubstanceInputFloat4 = 3,
    kSubstanceInputInteger = 4,
    kSubstanceInputImage = 5,
    kSubstanceInputInteger2 = 8,
    kSubstanceInputInteger3 = 9,
    kSubstanceInputInteger4 = 10,
};

// Output format codes: 0 is 8-bit RGBA texels; the others are block sizes only (AddShuffledOutput).
enum SubstanceKitFormatCode : uint32_t
{
    kSubstanceFormatRGBA8 = 0,
    kSubstanceFormatBC1 = 1,
    kSubstanceFormatPVRTC4 = 7,
    kSubstanceFormatETC1 = 11,
    kSubstanceFormatBC3 = 17,
};

constexpr uint32_t kSubstanceLinkerContextVersion = 0x10001;
constexpr uint32_t kSubstanceLinkerContextPlatform = 27;
constexpr uint32_t kSubstanceLinkerIdCallbackKind = 4;
constexpr uint32_t kSubstanceShuffledOutputKind = 2;
constexpr uint32_t kSubstanceSelectOutput = 1;
constexpr uint32_t kSubstanceSelectClear = 2;
constexpr uint32_t kSubstanceSetInputHint = 0x800;
constexpr uint32_t kSubstancePushOutputs = 2;
constexpr uint32_t kSubstancePushOutputsHint = 0x802;
constexpr size_t kSubstanceHardResourcesSize = 112;
constexpr size_t kSubstanceHardResourcesBudgetOffset = 72;
constexpr size_t kSubstanceImageInputBlockSize = 48;

// The operations a test can make fail (SubstanceKitFailures.h).
enum class SubstanceKitOperation : uint32_t
{
    CreateLinkerContext,
    SetLinkerIdCallback,
    CreateLinker,
    PushAssembly,
    AddShuffledOutput,
    FixInput,
    SelectOutputs,
    Link,
    HandleInit,
    GetInputDesc,
    SetInput,
    PushOutputs,
    SetHardResources,
    Run,
    Count,
};

namespace SubstanceKit
{
struct LinkerContext;
struct Linker;
struct Handle;
struct EngineContext;

// Kind 0: an output id was renumbered, kind 1: an input id.
using LinkerIdCallback = void (*)(uint32_t kind, uint32_t oldId, uint32_t newId);

struct InputDesc
{
    uint32_t inputId;
    uint32_t type;
};

// One channel of a shuffled output: the source output, its channel (0 red to 3 alpha) and the levels that map
// a source value of 0 to lowLevel and 1 to highLevel when the shuffle's levels flag is 1.
struct ChannelShuffle
{
    uint32_t sourceOutputId;
    uint32_t sourceChannel;
    float lowLevel;
    float highLevel;
};

// The four channels in the order their bytes are written, then the levels flag.
struct OutputShuffle
{
    ChannelShuffle channels[4];
    uint32_t levelsEnabled;
};
static_assert(sizeof(OutputShuffle) == 68);

// A computed output: its pixels, every level from level 0 on, in a buffer from the context's allocate
// callback that the receiver owns from then on.
struct ComputedOutput
{
    uint32_t outputId;
    void* pixels;
    size_t size;
    uint16_t width;
    uint16_t height;
    uint8_t formatCode;
    uint8_t channelOrder;
    uint8_t mipCount;
};

// The pixels of an image input as the engine hands them over: 8-bit RGBA, bottom row first.
struct InputImage
{
    const uint8_t* pixels;
    uint32_t width;
    uint32_t height;
};

struct Callbacks
{
    void* user;
    void* (*allocate)(void* user, size_t size, size_t alignment);
    void (*outputComputed)(void* user, Handle* handle, const ComputedOutput& output);
    // Asked once per image input and run; false or no pixels counts as an empty image.
    bool (*inputImage)(void* user, Handle* handle, uint32_t inputIndex, const uint8_t* block,
                       InputImage& image);
};

// The engine context that handles compute under; allocate and outputComputed are required.
int CreateEngineContext(EngineContext** context, const Callbacks& callbacks);
void ReleaseEngineContext(EngineContext* context);

int CreateLinkerContext(LinkerContext** context, uint32_t version, uint32_t platform);
int SetLinkerIdCallback(LinkerContext* context, uint32_t kind, LinkerIdCallback callback);
int CreateLinker(Linker** linker, LinkerContext* context);
int AddShuffledOutput(Linker* linker, uint32_t* newOutputId, uint32_t formatCode, uint32_t mipCount,
                      uint32_t outputKind, const OutputShuffle* shuffle);
int FixInput(Linker* linker, uint32_t inputId, const int32_t values[4]);
void ReleaseLinker(Linker* linker);
void ReleaseLinkerContext(LinkerContext* context);

int GetInputDesc(Handle* handle, uint32_t index, InputDesc* desc);
int SetInput(Handle* handle, uint32_t flags, uint32_t inputIndex, uint32_t type, const void* value,
             const void* reserved);
int PushOutputs(Handle* handle, uint32_t flags, const uint32_t* outputIds, uint32_t count, uint32_t reserved);
int SetHardResources(Handle* handle, uint32_t reserved, const void* record, const void* reserved2,
                     uint32_t reserved3);
int Run(Handle* handle, uint32_t flags);
void EndComputation(Handle* handle);
void ReleaseHandle(Handle* handle);

// The memory budget the handle took up at its last run (0 before any).
uint64_t GetMemoryBudget(const Handle* handle);
} // namespace SubstanceKit

int substanceLinkerHandlePushAssemblyMemory(SubstanceKit::Linker* linker, const void* bytes, uint32_t size);
int substanceLinkerHandleSelectOutputs(SubstanceKit::Linker* linker, uint32_t mode, uint32_t outputId);
// The bytes stay valid until the linker is released.
int substanceLinkerHandleLink(SubstanceKit::Linker* linker, const uint8_t** bytes, size_t* size);
// The linked bytes must be 8-byte aligned; a size of 0 takes the size the linked data's header gives.
int substanceHandleInit(SubstanceKit::Handle** handle, SubstanceKit::EngineContext* context,
                        const void* bytes, size_t size, const void* reserved);
