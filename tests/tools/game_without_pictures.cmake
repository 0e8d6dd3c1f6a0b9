# A game folder whose pictures are missing (REPLAY, GAME, WORK): its world is there, but the
# link to its pictures points nowhere, as in a copy of the folder without the folder its links
# name. The replay must refuse it with a message, not play another history.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/game)
file(CREATE_LINK ${GAME}/mdata ${WORK}/game/mdata SYMBOLIC)
file(CREATE_LINK ${GAME}/data ${WORK}/game/data SYMBOLIC)
file(CREATE_LINK ${WORK}/nowhere ${WORK}/game/gdata SYMBOLIC)
execute_process(COMMAND ${REPLAY} --game ${WORK}/game --work ${WORK}/run --record ${WORK}/hashes.txt --days 1
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "the replay ran on a folder without pictures (exit ${rc}):\n${out}${err}")
endif()
if(NOT err MATCHES "gdata/ missing")
  message(FATAL_ERROR "the replay refused the folder without saying why:\n${err}")
endif()
if(EXISTS ${WORK}/hashes.txt)
  message(FATAL_ERROR "the replay recorded hashes of a folder without pictures")
endif()
