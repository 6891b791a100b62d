# Time from a chapter command to the article's first screen drawn, on the
# largest article that the build lays out in the reader's folder.
add_executable(reader_open_article ${CMAKE_CURRENT_SOURCE_DIR}/reader_open_article.cpp)
target_link_libraries(reader_open_article PRIVATE vorelan_lib)
target_compile_definitions(reader_open_article PRIVATE VORELAN_CONTENT="${VORELAN_PROGRAM_DIR}")
target_compile_options(reader_open_article PRIVATE ${TAMRISK_WARNINGS})
add_dependencies(reader_open_article sample_content)
if(BUILD_TESTING)
  add_test(NAME bench_reader_open_article COMMAND reader_open_article --runs 2)
  set_tests_properties(bench_reader_open_article PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
