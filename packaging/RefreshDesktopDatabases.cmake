# Run at the end of an installation. Installed straight into a system (a
# package build installs into DESTDIR and leaves this to the triggers of the
# packages that own the folders), the file-type and menu databases are brought
# up to date at once, so .brx files open with the editor.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime)
    execute_process(COMMAND ${update_mime} "${CMAKE_INSTALL_PREFIX}/share/mime")
  endif()
  if(update_desktop)
    execute_process(COMMAND ${update_desktop} "${CMAKE_INSTALL_PREFIX}/share/applications")
  endif()
endif()
