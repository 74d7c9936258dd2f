klv_fuzz(emf_enumerate_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/emf_enumerate_fuzz.cpp ${CMAKE_CURRENT_SOURCE_DIR}/fontconfig_lsan.cpp DEPS klv_gfx)
