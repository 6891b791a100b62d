# A page change of the lesson players as the user makes it, through every page
# of each lesson on the sample content that the build lays out beside Tamrisk,
# and the resident memory with all four players loaded. The smoke run fails only
# when a page does not show, never on its figures; it plays sound.
tamrisk_add_content_bench(lesson_page_change tamrisk_lib TAMRISK_CONTENT ${TAMRISK_PROGRAM_DIR} RESOURCE_LOCK audio)
