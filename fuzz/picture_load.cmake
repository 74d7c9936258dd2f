klv_fuzz(picture_load_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/picture_load_fuzz.cpp DEPS klv_gfx)
