klv_fuzz(cli_arguments_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cli_arguments_fuzz.cpp DEPS klv_cli)
