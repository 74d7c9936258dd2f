klv_fuzz(report_generate_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_generate_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_export klv_model)
