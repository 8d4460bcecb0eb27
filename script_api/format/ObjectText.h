#pragma once
#include <string>

struct ScriptingObject;

namespace OxlenEngine
{
// The text of a script object as its ToString gives it: a string itself; a boxed primitive in the
// invariant culture ("5", "0.1", "True"); an object whose class (or a base) registers an instance
// "ToString" without parameters through that method (its exception propagates); any other object the
// full name of its class. Null gives "".
std::string ObjectText(ScriptingObject* object);
} // namespace OxlenEngine
