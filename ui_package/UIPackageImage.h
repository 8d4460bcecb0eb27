#pragma once

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The file name of the UI package's script image.
constexpr const char* kUIPackageImageName = "OxlenEngine.UI.dll";
// The script namespaces of its classes: the event system, and the UI's collections and pools.
constexpr const char* kEventSystemsNamespace = "OxlenEngine.EventSystems";
constexpr const char* kUINamespace = "OxlenEngine.UI";
constexpr const char* kUITweensNamespace = "OxlenEngine.UI.CoroutineTween";
constexpr const char* kCollectionsNamespace = "OxlenEngine.UI.Collections";

// Registers every class of the package, each public member in declaration order; what the package kept of
// an earlier runtime (pools, the current event system, the raycaster list) is forgotten first.
void RegisterUIPackageImage(script_runtime::ImageBuilder& image);
} // namespace UIPackage
