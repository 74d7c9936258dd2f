# The installable libraries and the package a host builds against:
#   libkalvento          the engine (report model, expressions, barcodes, automatic reports,
#                        exports, the platform layer); no Qt Widgets
#   libkalvento_widgets  the windows (preview, print setup, dialogs, editing controls, grids,
#                        designer)
# Both are shared libraries made of the objects of the module libraries, so a module's code is in
# exactly one of them and its start-up registries exist once per process. `find_package(Kalvento)`
# gives Kalvento::kalvento and Kalvento::widgets; kalvento.pc and kalvento-widgets.pc serve
# pkg-config. The headers keep the source tree's folders under include/kalvento, so a host writes
# the same `#include "model/Kalvento.h"` as the project itself.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KLV_ENGINE_MODULES
  klv_core klv_gfx klv_print klv_data klv_ui klv_resources klv_expr klv_model klv_barcode klv_auto
  klv_export)
set(KLV_WIDGETS_MODULES klv_controls klv_dialogs klv_grids klv_designer klv_preview)
set(KLV_INCLUDE_DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kalvento)

# klv_shared_library(<target> OUTPUT <name> EXPORT <name> MODULES ... DEPS ...)
function(klv_shared_library target)
  cmake_parse_arguments(ARG "" "OUTPUT;EXPORT" "MODULES;PUBLIC;PRIVATE" ${ARGN})
  set(objects)
  foreach(module IN LISTS ARG_MODULES)
    list(APPEND objects $<TARGET_OBJECTS:${module}>)
  endforeach()
  add_library(${target} SHARED ${objects})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT} EXPORT_NAME ${ARG_EXPORT} LINKER_LANGUAGE CXX
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_include_directories(${target} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${KLV_INCLUDE_DESTINATION}>)
  target_compile_features(${target} INTERFACE cxx_std_20)
  klv_target_defaults(${target})  # a sanitizer build links the sanitizer runtime
  # The objects come without the modules' link dependencies, which ARG_PUBLIC and ARG_PRIVATE
  # name instead; the modules are built first.
  add_dependencies(${target} ${ARG_MODULES})
endfunction()

klv_shared_library(kalvento_shared OUTPUT kalvento EXPORT kalvento MODULES ${KLV_ENGINE_MODULES}
  PUBLIC Qt6::Core Qt6::Gui Qt6::Sql Qt6::PrintSupport
  PRIVATE SQLite::SQLite3 ZLIB::ZLIB Fontconfig::Fontconfig)
klv_shared_library(kalvento_widgets_shared OUTPUT kalvento_widgets EXPORT widgets
  MODULES ${KLV_WIDGETS_MODULES} PUBLIC kalvento_shared Qt6::Widgets)

install(TARGETS kalvento_shared kalvento_widgets_shared EXPORT KalventoTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT libraries NAMELINK_COMPONENT development)

# Every header of the libraries' folders.
foreach(dir platform/core platform/gfx platform/print platform/data platform/ui resources expr
            model barcode auto export controls dialogs grids designer preview)
  file(GLOB headers ${PROJECT_SOURCE_DIR}/${dir}/*.h)
  install(FILES ${headers} DESTINATION ${KLV_INCLUDE_DESTINATION}/${dir} COMPONENT development)
endforeach()

set(KLV_CMAKE_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Kalvento)
install(EXPORT KalventoTargets NAMESPACE Kalvento:: DESTINATION ${KLV_CMAKE_DESTINATION}
  COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/KalventoConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/KalventoConfig.cmake INSTALL_DESTINATION ${KLV_CMAKE_DESTINATION})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/KalventoConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/KalventoConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/KalventoConfigVersion.cmake
        DESTINATION ${KLV_CMAKE_DESTINATION} COMPONENT development)

# pkg-config files; ${pcfiledir} keeps them right wherever the prefix is moved.
file(RELATIVE_PATH KLV_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
foreach(pc kalvento kalvento-widgets)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${pc}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)
endforeach()

# `cpack -G DEB` in the build folder: one package with the libraries, headers, programs and the
# Qt Designer plugin; its dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME kalvento)
set(CPACK_PACKAGE_VENDOR "Kalvento")
set(CPACK_PACKAGE_CONTACT "Kalvento developers <kalvento@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Banded-report engine with preview, printing, exports and designer")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # a Debug build gives a package of release size
include(CPack)
