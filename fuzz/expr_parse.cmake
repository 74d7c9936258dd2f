klv_fuzz(expr_parse_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/expr_parse_fuzz.cpp DEPS klv_expr)
