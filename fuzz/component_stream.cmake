klv_fuzz(component_stream_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/component_stream_fuzz.cpp DEPS klv_core)
