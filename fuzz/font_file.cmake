klv_fuzz(font_file_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/font_file_fuzz.cpp DEPS klv_gfx)
