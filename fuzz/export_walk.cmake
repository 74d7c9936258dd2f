klv_fuzz(export_walk_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/export_walk_fuzz.cpp DEPS klv_export)
