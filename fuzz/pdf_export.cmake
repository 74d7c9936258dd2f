klv_fuzz(pdf_export_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pdf_export_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_export)
