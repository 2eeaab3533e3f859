# One CTest per example case that has an expected/ folder: the case is run
# through the command-line tool and its report, plot data and iteration
# files are compared with the expected ones, byte for byte apart from the
# date line of each report header.
add_executable(golden_compare ${CMAKE_CURRENT_LIST_DIR}/golden_compare.cpp)

file(GLOB GOLDEN_CASES LIST_DIRECTORIES true CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*)
foreach(case_dir ${GOLDEN_CASES})
  get_filename_component(case_name ${case_dir} NAME)
  if(IS_DIRECTORY ${case_dir}/expected AND EXISTS ${case_dir}/${case_name}.dat)
    add_test(NAME golden.${case_name}
             COMMAND golden_compare $<TARGET_FILE:korvel_cli> ${case_dir}/${case_name}.dat
                     ${case_dir}/expected ${CMAKE_CURRENT_BINARY_DIR}/golden-out/${case_name})
    set_tests_properties(golden.${case_name} PROPERTIES LABELS golden)
  endif()
endforeach()
