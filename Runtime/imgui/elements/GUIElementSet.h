#pragma once
#include <cstdint>

// The process-wide set of the active GUI elements by instance ID, ascending, with the queue of joins and
// leaves since the last GUI layer render. It exists between the GUI layer class's start-up and clean-up; the
// calls below do nothing outside that time (a visit sees no member). Main thread only.

void CreateGUIElementSet();
void DestroyGUIElementSet();

// Appends {add, instance ID} to the queue.
void QueueGUIElementChange(bool add, int32_t instanceID);
// Applies the queue in call order (an add of a member and a remove of a non-member do nothing), then empties
// it.
void ApplyGUIElementChanges();

int32_t GetGUIElementCount();
// Calls visit(instance ID) for every member in ascending order.
template <typename Visit> void VisitGUIElements(Visit&& visit);

namespace gui_element_set_detail
{
struct Node
{
    Node* next;
    int32_t instanceID;
};
Node* FirstNode();
} // namespace gui_element_set_detail

template <typename Visit> void VisitGUIElements(Visit&& visit)
{
    for (gui_element_set_detail::Node* node = gui_element_set_detail::FirstNode(); node != nullptr;
         node = node->next)
        visit(node->instanceID);
}
