/*
 * Collects the pointer events that reach a UI graphic as lines of text in one list, in the order
 * they arrive. The registration function declares the graphic and its handlers to the script
 * runtime, and each handler appends to the list.
 */
#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "ui_package/core/Graphic.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

#include <string>
#include <vector>

// The UI graphic of the graphic scene tests: the base's quad in its colour, noting "<name>:down", ":up" and
// ":click" as the event system sends them.
namespace scene_scripts
{
// Shared by all instances and never emptied here: entries last until the caller clears them
// through the returned reference.
inline std::vector<std::string>& TouchGraphicTrace()
{
    static std::vector<std::string> trace;
    return trace;
}

struct TouchGraphic : UIPackage::Graphic
{
    void Note(const char* event)
    {
        // The name is read at the time of the event, so objects of the same name leave identical
        // entries.
        TouchGraphicTrace().push_back(script_runtime::StringToUtf8(get_gameObject()->get_name()) + ":" +
                                      event);
    }
    void OnPointerDown(UIPackage::PointerEventData*) { Note("down"); }
    void OnPointerUp(UIPackage::PointerEventData*) { Note("up"); }
    void OnPointerClick(UIPackage::PointerEventData*) { Note("click"); }
};

inline void RegisterGraphicSceneScripts(script_runtime::ImageBuilder& image, const char* namespaceName)
{
    using namespace UIPackage;
    // The C++ struct names no handler interface among its bases; they are declared here, so a
    // further event needs both its interface and its method added.
    image.Class<TouchGraphic, Graphic>(namespaceName, "TouchGraphic")
        .Implements(script_runtime::ClassOf<IPointerDownHandler>())
        .Implements(script_runtime::ClassOf<IPointerUpHandler>())
        .Implements(script_runtime::ClassOf<IPointerClickHandler>())
        .Constructor<&TouchGraphic::Construct>()
        .Method<&TouchGraphic::OnPointerDown>("OnPointerDown")
        .Method<&TouchGraphic::OnPointerUp>("OnPointerUp")
        .Method<&TouchGraphic::OnPointerClick>("OnPointerClick");
}
} // namespace scene_scripts
