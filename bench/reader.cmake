# Time from a chapter command to the article's first screen drawn, on the
# largest article that the build lays out in the reader's folder.
tamrisk_add_content_bench(reader_open_article vorelan_lib VORELAN_CONTENT ${VORELAN_PROGRAM_DIR})
