klv_fuzz(qdx_export_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/qdx_export_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_export klv_model)
