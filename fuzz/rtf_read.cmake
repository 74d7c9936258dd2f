klv_fuzz(rtf_read_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/rtf_read_fuzz.cpp DEPS klv_gfx)
