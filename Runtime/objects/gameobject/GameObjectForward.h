#pragma once

// The game object and component classes, for headers that only name them.
namespace Oxlen
{
class GameObject;
class Component;
} // namespace Oxlen
using Oxlen::Component;
using Oxlen::GameObject;
