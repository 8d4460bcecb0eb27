#pragma once
#include "Platform/script_runtime/Enumerator.h"

namespace script_runtime
{
class ImageBuilder;
}

struct ScriptingEnumeratorInterface;

namespace OxlenEngine
{
// The enumerator of a script iterator method, as StartCoroutine and StopCoroutine take it.
ScriptingEnumeratorInterface* EnumeratorOf(script_runtime::ScriptIterator iterator);

// MonoBehaviour's invoke and coroutine members, added to the class the object handles registered.
void RegisterMonoBehaviourScheduling(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
