# Run first in an installation: notes which of the folders it is about to
# fill (BRIXA_INSTALL_FOLDERS, below the prefix) are not there yet, with the
# folders above them, in BRIXA_MADE_FOLDERS_RECORD. The uninstall removes
# those again. The record keeps what earlier installations noted: installed
# again, a folder an earlier installation made is there already.
set(made)
if(EXISTS "${BRIXA_MADE_FOLDERS_RECORD}")
  file(STRINGS "${BRIXA_MADE_FOLDERS_RECORD}" made)
endif()
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
foreach(relative IN LISTS BRIXA_INSTALL_FOLDERS)
  cmake_path(APPEND root "${relative}" OUTPUT_VARIABLE folder)
  cmake_path(NORMAL_PATH folder)
  string(REGEX REPLACE "(.)/$" "\\1" folder "${folder}")
  while(NOT EXISTS "${folder}")
    list(APPEND made "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${BRIXA_MADE_FOLDERS_RECORD}" "${text}\n")
