# Writes OUTPUT: a C++ source defining kSourceRevision as the short git revision of SOURCE_DIR ("unknown"
# outside a git checkout). The file is rewritten only when the revision changed, so a build without a new
# commit recompiles nothing.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
  OUTPUT_VARIABLE revision
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR revision STREQUAL "")
  set(revision "unknown")
endif()
set(contents "#include \"Runtime/player/startup/SourceRevision.h\"\n\nconst char* const kSourceRevision = \"${revision}\";\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT "${previous}" STREQUAL "${contents}")
  file(WRITE "${OUTPUT}" "${contents}")
endif()
