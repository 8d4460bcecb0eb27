#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The name generator: a script behaviour whose static list holds the name words, and the random names made
// from them. The list is shared by every instance; the last one that awoke is the instance, through which a
// reader rebuilds a missing or empty list.
struct NameGenerator : OxlenEngine::MonoBehaviour
{
    static inline NameGenerator* Instance;
    static inline ScriptingList<ScriptingString*>* Words;

    // The static initialisation: no instance, an empty list.
    static void InitializeStatics();

    static NameGenerator* get_Instance() { return Instance; }
    // Becomes the instance and builds the list.
    void Awake();
    // A new list of the name words in their order; reads nothing of the instance.
    void BuildList();
    // A random word, trimmed, its first character upper-cased, decorated by a pattern of set A (true) or set
    // B (false), with the rare extra prefix in front. A missing or empty list is rebuilt through the instance
    // first; without an instance that raises the null-reference error.
    static ScriptingString* GetRandomName(bool setA);
    // Logs eleven random names between separators on one line.
    void LogSampleNames();
};

void RegisterNameGenerator(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
