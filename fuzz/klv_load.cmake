klv_fuzz(klv_load_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/klv_load.cpp DEPS klv_model)
