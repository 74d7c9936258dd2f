klv_fuzz(settings_store_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/settings_store_fuzz.cpp DEPS klv_core)
