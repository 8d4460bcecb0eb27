/*
 * Supplies the behaviour of the navigation value that its header leaves out: the default value,
 * comparison and registration with the script runtime. The value is a plain struct of a mode and
 * four neighbour pointers, copied whole, so equality has to look at all five fields. Registration
 * exposes the fields for saving and the accessors for scripts, then hangs the mode enum under the
 * struct.
 */
#include "ui_package/controls/Navigation.h"

#include "Platform/script_runtime/Registration.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/controls/ControlAttributes.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/core/EngineNull.h"

namespace UIPackage
{
Navigation Navigation::get_defaultNavigation()
{
    // The empty braces null the four neighbour pointers; without them the pointers would be
    // indeterminate, since the struct gives its fields no initial values.
    Navigation navigation{};
    navigation.m_Mode = Mode::Automatic;
    return navigation;
}

bool Navigation::operator==(const Navigation& other) const
{
    // The mode goes first, so a difference there skips the engine comparisons. Neighbours count in
    // any mode: two Automatic values with different up neighbours are unequal.
    return m_Mode == other.m_Mode && EngineEqual(m_SelectOnUp, other.m_SelectOnUp) &&
           EngineEqual(m_SelectOnDown, other.m_SelectOnDown) &&
           EngineEqual(m_SelectOnLeft, other.m_SelectOnLeft) &&
           EngineEqual(m_SelectOnRight, other.m_SelectOnRight);
}

void RegisterNavigation(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = SerializeFieldClass();
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    using N = Navigation;
    // The attribute calls take no field name, so they have to stay directly behind the Field call
    // they belong to.
    ScriptingClass* navigation = image.ValueType<N>(kUINamespace, "Navigation")
                                     .Flags(kTypeAttributeSerializable)
                                     .Field<&N::m_Mode>("m_Mode", kSerialized)
                                     .FieldAttribute(serializeField)
                                     .FieldAttributeObject(FormerName("mode"))
                                     .Field<&N::m_SelectOnUp>("m_SelectOnUp", kSerialized)
                                     .FieldAttribute(serializeField)
                                     .FieldAttributeObject(FormerName("selectOnUp"))
                                     .Field<&N::m_SelectOnDown>("m_SelectOnDown", kSerialized)
                                     .FieldAttribute(serializeField)
                                     .FieldAttributeObject(FormerName("selectOnDown"))
                                     .Field<&N::m_SelectOnLeft>("m_SelectOnLeft", kSerialized)
                                     .FieldAttribute(serializeField)
                                     .FieldAttributeObject(FormerName("selectOnLeft"))
                                     .Field<&N::m_SelectOnRight>("m_SelectOnRight", kSerialized)
                                     .FieldAttribute(serializeField)
                                     .FieldAttributeObject(FormerName("selectOnRight"))
                                     .Method<&N::get_mode>("get_mode")
                                     .Method<&N::set_mode>("set_mode")
                                     .Method<&N::get_selectOnUp>("get_selectOnUp")
                                     .Method<&N::set_selectOnUp>("set_selectOnUp")
                                     .Method<&N::get_selectOnDown>("get_selectOnDown")
                                     .Method<&N::set_selectOnDown>("set_selectOnDown")
                                     .Method<&N::get_selectOnLeft>("get_selectOnLeft")
                                     .Method<&N::set_selectOnLeft>("set_selectOnLeft")
                                     .Method<&N::get_selectOnRight>("get_selectOnRight")
                                     .Method<&N::set_selectOnRight>("set_selectOnRight")
                                     .Method<&N::get_defaultNavigation>("get_defaultNavigation")
                                     .Get();
    // Nesting needs the finished class, so this has to come after Get has returned it.
    image.Enum<N::Mode>("", "Mode").NestedIn(navigation);
}
} // namespace UIPackage
