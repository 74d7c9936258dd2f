klv_fuzz(rtf_read_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rtf_read_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_gfx)
