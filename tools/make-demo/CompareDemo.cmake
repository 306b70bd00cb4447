# Runs make-demo into a fresh folder and compares every file it writes with
# the committed demo, byte for byte. An update of the demo is made with
#   make-demo examples/demo
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${MAKE_DEMO} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-demo failed (${result})")
endif()
file(GLOB written RELATIVE ${OUT} ${OUT}/*)
file(GLOB committed RELATIVE ${EXPECTED} ${EXPECTED}/*)
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "make-demo wrote [${written}], examples/demo holds [${committed}]")
endif()
foreach(name ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${EXPECTED}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${name} differs from examples/demo/${name}: run make-demo examples/demo")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
