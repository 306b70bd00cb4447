# Installs the build into a scratch prefix, checks that it holds every file
# listed, with working desktop entries, file type and manual pages, then runs
# the uninstall target and checks that nothing is left, not even the
# databases the installation brought up to date.
file(REMOVE_RECURSE ${DEST_DIR})
set(root ${DEST_DIR}/usr)
# The scratch prefix is one the desktop would read, as /usr/local is.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_DIRS=${root}/share:/usr/share
                        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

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

# The file type must take: installed straight into a prefix, the
# installation brings the prefix's database up to date, where .brx files
# then have the editor's type.
find_program(update_mime update-mime-database)
if(update_mime AND EXISTS ${root}/share/mime/packages/brixa.xml)
  set(globs ${root}/share/mime/globs2)
  if(EXISTS ${globs})
    file(READ ${globs} known)
  endif()
  string(FIND "${known}" "application/x-brixa-map:*.brx" at)
  if(at LESS 0)
    message(FATAL_ERROR "after the installation *.brx files do not have the editor's type")
  endif()
endif()

# Each manual page is the program's help: it names the options the help lists.
file(GLOB pages ${root}/share/man/man1/*.1.gz)
foreach(page ${pages})
  execute_process(COMMAND gzip -dc ${page} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  get_filename_component(name ${page} NAME_WE)
  string(TOUPPER "${name}" title)
  string(FIND "${text}" ".TH ${title} \"1\"" heading)
  string(FIND "${text}" "\\-\\-version" version)
  if(failed OR heading LESS 0 OR version LESS 0)
    message(FATAL_ERROR "${page} is not the manual page of ${name}")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the uninstall target failed (${result})")
endif()
if(EXISTS ${DEST_DIR})
  file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE ${DEST_DIR} ${DEST_DIR}/*)
  file(REMOVE_RECURSE ${DEST_DIR})
  message(FATAL_ERROR "the uninstall left ${DEST_DIR} with: ${left}")
endif()
