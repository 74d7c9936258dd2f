klv_fuzz(info_describe_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/info_describe_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_cli)
