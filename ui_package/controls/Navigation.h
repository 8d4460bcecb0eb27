#pragma once
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct Selectable;

// How keyboard and controller moves leave a selectable: found by geometry horizontally, vertically or both,
// or only to the four neighbours it names.
struct Navigation
{
    // A bit set: moves left and right search when bit 1 is set, up and down when bit 2 is.
    enum class Mode : int32_t
    {
        None = 0,
        Horizontal = 1,
        Vertical = 2,
        Automatic = 3,
        Explicit = 4,
    };

    Mode m_Mode;
    Selectable* m_SelectOnUp;
    Selectable* m_SelectOnDown;
    Selectable* m_SelectOnLeft;
    Selectable* m_SelectOnRight;

    Mode get_mode() { return m_Mode; }
    void set_mode(Mode value) { m_Mode = value; }
    Selectable* get_selectOnUp() { return m_SelectOnUp; }
    void set_selectOnUp(Selectable* value) { m_SelectOnUp = value; }
    Selectable* get_selectOnDown() { return m_SelectOnDown; }
    void set_selectOnDown(Selectable* value) { m_SelectOnDown = value; }
    Selectable* get_selectOnLeft() { return m_SelectOnLeft; }
    void set_selectOnLeft(Selectable* value) { m_SelectOnLeft = value; }
    Selectable* get_selectOnRight() { return m_SelectOnRight; }
    void set_selectOnRight(Selectable* value) { m_SelectOnRight = value; }

    // Automatic, no neighbours.
    static Navigation get_defaultNavigation();

    // The same mode and the same four neighbours (engine objects by their equality).
    bool operator==(const Navigation& other) const;

    bool SearchesHorizontally() const { return (static_cast<int32_t>(m_Mode) & 1) != 0; }
    bool SearchesVertically() const { return (static_cast<int32_t>(m_Mode) & 2) != 0; }
};

void RegisterNavigation(script_runtime::ImageBuilder& image);
} // namespace UIPackage
