# The build's copy of the shipped levels keeps a player's levels:
#   cmake -DCOPY_LEVELS=<copy-levels.cmake> -DWORK=<scratch folder> -P copylevels_test.cmake
# Each case starts from two shipped levels and an empty game folder of its own
# and runs its steps:
#   build              copy the levels as a build does
#   ship FILE TEXT     the shipped FILE now holds TEXT
#   unship FILE        FILE is no longer shipped
#   edit FILE TEXT     the player writes TEXT into the game folder's FILE
#   folder FILE        the player puts a folder in place of the game folder's FILE
#   remove FILE        the player deletes the game folder's FILE
#   expect FILE TEXT   the game folder's FILE holds TEXT, or is a folder: (folder)
#   notice FILE        the last build printed one line, naming FILE
#   quiet              the last build printed nothing
cmake_minimum_required(VERSION 3.25)

set(cases
  fresh missing shipped_changed player_level player_level_shipped_changed
  unrecorded_player_level unrecorded_shipped_copy folder_in_place shipped_again)

set(fresh
  "build" "expect level1.tfm one" "expect level2.tfm two" "quiet")
set(missing
  "build" "remove level1.tfm" "build" "expect level1.tfm one" "quiet")
set(shipped_changed
  "build" "ship level1.tfm one-v2" "build" "expect level1.tfm one-v2" "quiet")
set(player_level
  "build" "edit level1.tfm mine" "build" "expect level1.tfm mine" "quiet")
set(player_level_shipped_changed
  "build" "edit level1.tfm mine" "ship level1.tfm one-v2" "ship level2.tfm two-v2"
  "build" "expect level1.tfm mine" "notice level1.tfm" "expect level2.tfm two-v2"
  "build" "expect level1.tfm mine" "quiet"
  "remove level1.tfm" "build" "expect level1.tfm one-v2")
# A game folder from a build that kept no record.
set(unrecorded_player_level
  "edit level1.tfm mine" "build" "expect level1.tfm mine" "notice level1.tfm"
  "expect level2.tfm two")
set(unrecorded_shipped_copy
  "edit level1.tfm one" "build" "quiet"
  "ship level1.tfm one-v2" "build" "expect level1.tfm one-v2" "quiet")
set(folder_in_place
  "build" "folder level1.tfm" "ship level2.tfm two-v2"
  "build" "notice level1.tfm" "expect level1.tfm (folder)" "expect level2.tfm two-v2"
  "build" "notice level1.tfm"
  "remove level1.tfm" "build" "expect level1.tfm one" "quiet")
set(shipped_again
  "build" "unship level2.tfm" "build" "expect level2.tfm two" "quiet"
  "ship level2.tfm two-v2" "build" "expect level2.tfm two-v2" "quiet"
  "unship level2.tfm" "build" "edit level2.tfm mine"
  "ship level2.tfm two-v3" "build" "expect level2.tfm mine" "notice level2.tfm")

foreach(case IN LISTS cases)
  set(shipped "${WORK}/${case}/shipped")
  set(game "${WORK}/${case}/levels")
  file(REMOVE_RECURSE "${WORK}/${case}")
  file(MAKE_DIRECTORY "${shipped}" "${game}")
  file(WRITE "${shipped}/level1.tfm" "one")
  file(WRITE "${shipped}/level2.tfm" "two")
  set(output "")

  foreach(step IN LISTS ${case})
    string(REPLACE " " ";" words "${step}")
    list(POP_FRONT words action)
    set(arguments ${words})
    set(where "${case}, '${step}'")

    if(action STREQUAL "build")
      execute_process(
        COMMAND ${CMAKE_COMMAND} -DSHIPPED=${shipped} -DDESTINATION=${game} -P ${COPY_LEVELS}
        OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "${where}: the copy failed: ${output}")
      endif()
    elseif(action STREQUAL "ship")
      list(GET arguments 0 file)
      list(GET arguments 1 text)
      file(WRITE "${shipped}/${file}" "${text}")
    elseif(action STREQUAL "unship")
      file(REMOVE "${shipped}/${arguments}")
    elseif(action STREQUAL "edit")
      list(GET arguments 0 file)
      list(GET arguments 1 text)
      file(WRITE "${game}/${file}" "${text}")
    elseif(action STREQUAL "folder")
      file(REMOVE "${game}/${arguments}")
      file(MAKE_DIRECTORY "${game}/${arguments}")
    elseif(action STREQUAL "remove")
      file(REMOVE_RECURSE "${game}/${arguments}")
    elseif(action STREQUAL "expect")
      list(GET arguments 0 file)
      list(GET arguments 1 text)
      set(found "(missing)")
      if(IS_DIRECTORY "${game}/${file}")
        set(found "(folder)")
      elseif(EXISTS "${game}/${file}")
        file(READ "${game}/${file}" found)
      endif()
      if(NOT found STREQUAL text)
        message(FATAL_ERROR "${where}: ${file} holds '${found}'")
      endif()
    elseif(action STREQUAL "notice")
      string(STRIP "${output}" line)
      if(line STREQUAL "" OR line MATCHES "\n" OR NOT line MATCHES "/${arguments}[ ,:]")
        message(FATAL_ERROR "${where}: the build printed '${output}'")
      endif()
    elseif(action STREQUAL "quiet")
      if(NOT output STREQUAL "")
        message(FATAL_ERROR "${where}: the build printed '${output}'")
      endif()
    else()
      message(FATAL_ERROR "${where}: no such step")
    endif()
  endforeach()

  # Whatever the copy keeps beside the levels must not look like one to the
  # game, which counts level1.tfm, level2.tfm, ... in that folder.
  file(GLOB left RELATIVE "${game}" "${game}/*" "${game}/.*")
  foreach(name IN LISTS left)
    if(name MATCHES "^level[0-9]+\\.tfm$" AND NOT EXISTS "${shipped}/${name}")
      message(FATAL_ERROR "${case}: the copy left ${name} beside the levels")
    endif()
  endforeach()
endforeach()
