klv_fuzz(param_values_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/param_values_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_cli klv_samples)
