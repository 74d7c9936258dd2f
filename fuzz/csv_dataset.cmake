klv_fuzz(csv_dataset_fuzz SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/csv_dataset_fuzz.cpp DEPS klv_data)
