#pragma once

// The current name of a shader that older content names by an old name (compared byte for byte; several old
// names begin with a blank); null when the name is not an old one.
const char* LookupRenamedShader(const char* name);
