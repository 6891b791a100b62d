# The RTF reader against Qt's own HTML import of the same content.
add_executable(rtf_import ${CMAKE_CURRENT_SOURCE_DIR}/rtf_import.cpp)
target_link_libraries(rtf_import PRIVATE rtfreader content_generator)
target_compile_options(rtf_import PRIVATE ${TAMRISK_WARNINGS})
if(BUILD_TESTING)
  # Smoke runs on a small generated article and small files of our own: the
  # figures are printed, never judged; the generated RTF and HTML must still
  # come out the same.
  set(RTF_IMPORT_SAMPLES ${PROJECT_SOURCE_DIR}/fuzz/corpus/wordpad.rtf
                         ${PROJECT_SOURCE_DIR}/fuzz/corpus/tables.rtf
                         ${PROJECT_SOURCE_DIR}/fuzz/corpus/pictures.rtf)
  add_test(NAME bench_rtf_import COMMAND rtf_import --runs 2 --sizes 0.1 ${RTF_IMPORT_SAMPLES})
  add_test(NAME bench_rtf_import_text COMMAND rtf_import --text ${PROJECT_SOURCE_DIR}/fuzz/corpus/wordpad.rtf)
  set_tests_properties(bench_rtf_import bench_rtf_import_text PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  set_tests_properties(bench_rtf_import_text PROPERTIES PASS_REGULAR_EXPRESSION "Текст «слово» — ещё\\.")
endif()
