klv_fuzz(sql_params_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sql_params_fuzz.cpp DEPS klv_data)
