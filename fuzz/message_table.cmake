klv_fuzz(message_table_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/message_table_fuzz.cpp DEPS klv_resources)
