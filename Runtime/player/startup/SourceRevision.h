#pragma once

// The short git revision the engine was built from ("unknown" outside a git checkout); written by the build.
extern const char* const kSourceRevision;
