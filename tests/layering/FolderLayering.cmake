# The engine's folders look only downwards: platform and base at the bottom,
# then model, then io, then export, rom, view and layers, and app on top. rom
# also stands on export, whose reduction it packs into the ROM image. compress
# stands on base alone, so that the exports and the ROM can use it. A file
# that includes from a folder it may not use, or from a folder this list does
# not know, fails the check.
#
#   cmake -DSOURCE_DIR=<the src/core folder> -P FolderLayering.cmake

cmake_minimum_required(VERSION 3.25)

set(uses_platform "")
set(uses_base platform)
set(uses_compress platform base)
set(uses_model platform base)
set(uses_io platform base model)
set(uses_export platform base model io compress)
set(uses_rom platform base model io export compress)
set(uses_view platform base model io)
set(uses_layers platform base model io)
set(uses_app platform base model io export rom view layers compress)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  if(NOT DEFINED uses_${folder})
    list(APPEND faults "${source}: folder ${folder} has no place in the layering")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    string(REGEX MATCH "^[^/]+/" target "${included}")
    string(REGEX REPLACE "/$" "" target "${target}")
    if(target STREQUAL "")
      list(APPEND faults "${source}: \"${included}\" is not rooted at a folder")
    elseif(NOT target STREQUAL folder AND NOT target IN_LIST uses_${folder})
      list(APPEND faults "${source}: ${folder}/ may not include \"${included}\"")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes against the folder layering:\n  ${text}")
endif()
