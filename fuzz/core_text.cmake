klv_fuzz(core_text_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core_text_fuzz.cpp DEPS klv_core)
