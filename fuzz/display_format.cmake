klv_fuzz(display_format_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/display_format_fuzz.cpp DEPS klv_expr)
