# Puts the shipped levels into a folder, never over a player's own level:
#   cmake -DSHIPPED=<folder of *.tfm> -DDESTINATION=<folder> -P copy-levels.cmake
# A record beside the levels holds, per file, the hash of what this script put
# there and of the shipped level it last saw. A file is replaced only while it
# is still what was put there; a missing one is put back. A file the record
# knows nothing of (a build folder older than the record) is kept unless it is
# the shipped level itself, and so is anything that is not a plain file. A
# level no longer shipped keeps its line while its file is there, so that this
# script's own copy is still replaced when the level ships again.
cmake_minimum_required(VERSION 3.25)

# Not named levelN.tfm, so the game's level search never counts it.
set(RECORD_NAME ".shipped-levels")
set(HASH SHA256)

foreach(argument SHIPPED DESTINATION)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "copy-levels.cmake needs -D${argument}=<folder>")
  endif()
endforeach()

set(record "${DESTINATION}/${RECORD_NAME}")
file(MAKE_DIRECTORY "${DESTINATION}")

# Record lines: <file name> <hash put there> <shipped hash last seen>
set(recorded "")
if(EXISTS "${record}")
  file(STRINGS "${record}" record_lines)
  foreach(line IN LISTS record_lines)
    if(line MATCHES "^([^ ]+) ([0-9a-f]*) ([0-9a-f]*)$")
      set("put_${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
      set("seen_${CMAKE_MATCH_1}" "${CMAKE_MATCH_3}")
      list(APPEND recorded "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()

file(GLOB shipped_levels "${SHIPPED}/*.tfm")
list(SORT shipped_levels)
set(new_record "")
foreach(shipped IN LISTS shipped_levels)
  get_filename_component(name "${shipped}" NAME)
  list(REMOVE_ITEM recorded "${name}")
  set(target "${DESTINATION}/${name}")
  file(${HASH} "${shipped}" shipped_hash)
  set(put "${put_${name}}")
  set(seen "${seen_${name}}")

  # Hashing a folder fails the build and reading a pipe hangs it, and CMake
  # has no test for a plain file. A link is followed, as the game follows it.
  set(plain TRUE)
  if(EXISTS "${target}" OR IS_SYMLINK "${target}")
    execute_process(COMMAND test -f "${target}" RESULT_VARIABLE not_plain)
    if(NOT not_plain EQUAL 0)
      set(plain FALSE)
    endif()
  endif()

  set(current_hash "")
  if(plain AND EXISTS "${target}")
    file(${HASH} "${target}" current_hash)
  endif()

  if(NOT plain)
    # Said at every build: the game finds no level there, nor any after it.
    message(NOTICE "Kept ${target}, which is not a plain file: delete it to get the shipped ${name}")
    set(put "")
  elseif("${current_hash}" STREQUAL "${shipped_hash}")
    set(put "${shipped_hash}")
  elseif("${current_hash}" STREQUAL "" OR "${current_hash}" STREQUAL "${put}")
    file(COPY_FILE "${shipped}" "${target}")
    set(put "${shipped_hash}")
  elseif(NOT "${seen}" STREQUAL "${shipped_hash}")
    # Once per change of the shipped level, not at every build.
    message(NOTICE "Kept ${target}, which is not the shipped ${name}: delete it to get the shipped one")
  endif()
  string(APPEND new_record "${name} ${put} ${shipped_hash}\n")
endforeach()

foreach(name IN LISTS recorded)
  set(target "${DESTINATION}/${name}")
  if(NOT "${put_${name}}" STREQUAL "" AND (EXISTS "${target}" OR IS_SYMLINK "${target}"))
    string(APPEND new_record "${name} ${put_${name}} ${seen_${name}}\n")
  endif()
endforeach()

# Written aside and renamed, so a build stopped half-way leaves the old record.
file(WRITE "${record}.new" "${new_record}")
file(RENAME "${record}.new" "${record}")
