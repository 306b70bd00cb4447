# Installs the build into a scratch folder as a package would (prefix /usr)
# and checks that it holds every file listed, with working desktop entries.
file(REMOVE_RECURSE ${DEST_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${DEST_DIR}
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()
set(root ${DEST_DIR}/usr)

foreach(path ${EXPECTED})
  if(NOT EXISTS ${root}/${path})
    message(FATAL_ERROR "/usr/${path} is not installed")
  endif()
endforeach()

foreach(program bin/brixa bin/brixa-cli)
  if(EXISTS ${root}/${program})
    execute_process(COMMAND test -x ${root}/${program} RESULT_VARIABLE not_executable)
    if(not_executable)
      message(FATAL_ERROR "/usr/${program} is not executable")
    endif()
  endif()
endforeach()

set(desktop ${root}/share/applications/brixa.desktop)
if(EXISTS ${desktop})
  file(READ ${desktop} entry)
  foreach(line "Exec=brixa %f" "Icon=brixa" "MimeType=application/x-brixa-map;")
    string(FIND "${entry}" "${line}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "brixa.desktop lacks \"${line}\"")
    endif()
  endforeach()
  find_program(validate desktop-file-validate)
  if(validate)
    execute_process(COMMAND ${validate} ${desktop} RESULT_VARIABLE invalid)
    if(invalid)
      message(FATAL_ERROR "brixa.desktop does not validate")
    endif()
  endif()
endif()

# The file type must take: the database built from the installed package
# gives .brx files the editor's type.
find_program(update_mime update-mime-database)
if(update_mime AND EXISTS ${root}/share/mime/packages/brixa.xml)
  execute_process(COMMAND ${update_mime} ${root}/share/mime RESULT_VARIABLE failed
                  OUTPUT_QUIET ERROR_QUIET)
  file(READ ${root}/share/mime/globs2 globs)
  string(FIND "${globs}" "application/x-brixa-map:*.brx" at)
  if(failed OR at LESS 0)
    message(FATAL_ERROR "the installed MIME package does not give *.brx its type")
  endif()
endif()

file(REMOVE_RECURSE ${DEST_DIR})
