klv_fuzz(qdx_load_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/qdx_load.cpp DEPS klv_model)
