klv_fuzz(export_walk_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/export_walk_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_export)
