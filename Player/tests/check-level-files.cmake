# Fails unless the data folder DATA holds exactly the level files LEVELS names, no more and no fewer.
file(GLOB found RELATIVE "${DATA}" "${DATA}/level*")
list(SORT found)
set(listed ${LEVELS})
list(SORT listed)
if(NOT found STREQUAL listed)
  message(FATAL_ERROR "The data folder holds the level files \"${found}\", the build lists \"${listed}\"")
endif()
