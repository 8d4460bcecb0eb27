// Pushes arbitrary bytes as an assembly, twice, into a linker (a malformed one must be refused with its code,
// and one accepted once is accepted again, its ids renumbered); what was merged is linked and made into a
// handle, whose inputs are listed and whose outputs with the ids 1 to 4 are computed. The same bytes are also
// read as linked data by a handle.
#include "Platform/Substance/SubstanceKit.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void* Allocate(void*, size_t size, size_t)
{
    return std::malloc(size);
}

void OutputComputed(void*, SubstanceKit::Handle*, const SubstanceKit::ComputedOutput& output)
{
    std::free(output.pixels);
}

void Compute(SubstanceKit::EngineContext* engine, const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return;
    std::vector<uint64_t> aligned((size + 7) / 8);
    std::memcpy(aligned.data(), bytes, size);
    SubstanceKit::Handle* handle = nullptr;
    if (substanceHandleInit(&handle, engine, aligned.data(), size, nullptr) != kSubstanceOk)
        return;
    SubstanceKit::InputDesc desc = {};
    for (uint32_t index = 0; SubstanceKit::GetInputDesc(handle, index, &desc) == kSubstanceOk; ++index)
    {
    }
    for (uint32_t id = 1; id <= 4; ++id)
        SubstanceKit::PushOutputs(handle, kSubstancePushOutputs, &id, 1, 0);
    SubstanceKit::Run(handle, 0);
    SubstanceKit::EndComputation(handle);
    SubstanceKit::ReleaseHandle(handle);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SubstanceKit::EngineContext* engine = nullptr;
    SubstanceKit::CreateEngineContext(&engine, {nullptr, &Allocate, &OutputComputed, nullptr});
    SubstanceKit::LinkerContext* context = nullptr;
    SubstanceKit::Linker* linker = nullptr;
    SubstanceKit::CreateLinkerContext(&context, kSubstanceLinkerContextVersion,
                                      kSubstanceLinkerContextPlatform);
    SubstanceKit::CreateLinker(&linker, context);
    const int first = substanceLinkerHandlePushAssemblyMemory(linker, data, uint32_t(size));
    if (first == kSubstanceOk &&
        substanceLinkerHandlePushAssemblyMemory(linker, data, uint32_t(size)) != kSubstanceOk)
        std::abort();
    const uint8_t* linked = nullptr;
    size_t linkedSize = 0;
    if (substanceLinkerHandleLink(linker, &linked, &linkedSize) == kSubstanceOk)
        Compute(engine, linked, linkedSize);
    SubstanceKit::ReleaseLinker(linker);
    SubstanceKit::ReleaseLinkerContext(context);
    Compute(engine, data, size);
    SubstanceKit::ReleaseEngineContext(engine);
    return 0;
}
