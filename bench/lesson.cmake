# A page change of the lesson players as the user makes it, through every page
# of each lesson on the sample content that the build lays out beside Tamrisk,
# and the resident memory with all four players loaded.
add_executable(lesson_page_change ${CMAKE_CURRENT_SOURCE_DIR}/lesson_page_change.cpp)
target_link_libraries(lesson_page_change PRIVATE tamrisk_lib)
target_compile_definitions(lesson_page_change PRIVATE TAMRISK_CONTENT="${TAMRISK_PROGRAM_DIR}")
target_compile_options(lesson_page_change PRIVATE ${TAMRISK_WARNINGS})
add_dependencies(lesson_page_change sample_content)
if(BUILD_TESTING)
  # A smoke run: it fails only when a page does not show, never on its figures.
  add_test(NAME bench_lesson_page_change COMMAND lesson_page_change --runs 2)
  set_tests_properties(bench_lesson_page_change PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
                       RESOURCE_LOCK audio)
endif()
