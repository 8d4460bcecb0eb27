#include "Platform/Substance/SubstanceKitFailures.h"

#include <atomic>
#include <cstddef>

namespace SubstanceKit
{
namespace
{
std::atomic<int> g_Failures[size_t(SubstanceKitOperation::Count)];
} // namespace

void SetFailure(SubstanceKitOperation operation, int code)
{
    if (operation < SubstanceKitOperation::Count)
        g_Failures[size_t(operation)].store(code);
}

void ClearFailures()
{
    for (std::atomic<int>& failure : g_Failures)
        failure.store(0);
}

int InjectedFailure(SubstanceKitOperation operation)
{
    return operation < SubstanceKitOperation::Count ? g_Failures[size_t(operation)].load() : 0;
}
} // namespace SubstanceKit
