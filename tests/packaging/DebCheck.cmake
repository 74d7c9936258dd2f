# Builds the Debian package of BUILD with `cpack -G DEB` into WORK and checks that it holds the
# libraries, the CMake package, the pkg-config files, the headers, the programs and the Qt
# Designer plugin under /usr, with dependencies found by dpkg-shlibdeps.
#   cmake -DBUILD= -DWORK= -DLIBDIR= -DQT_PLUGINS= -P DebCheck.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB -B ${WORK} --config ${BUILD}/CPackConfig.cmake
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
endif()
file(GLOB debs ${WORK}/kalvento_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one kalvento_*.deb in ${WORK}: ${debs}")
endif()
execute_process(COMMAND dpkg-deb -c ${debs} OUTPUT_VARIABLE contents RESULT_VARIABLE listed)
execute_process(COMMAND dpkg-deb -f ${debs} Depends OUTPUT_VARIABLE depends)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()
foreach(file usr/${LIBDIR}/libkalvento.so usr/${LIBDIR}/libkalvento_widgets.so
             usr/${LIBDIR}/cmake/Kalvento/KalventoTargets.cmake usr/${LIBDIR}/pkgconfig/kalvento.pc
             usr/include/kalvento/model/Kalvento.h usr/bin/kalvento usr/bin/kalvento-designer
             usr/bin/kalvento-preview usr/${QT_PLUGINS}/designer/libkalvento_designer_plugin.so)
  string(FIND "${contents}" "./${file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} is not in the package:\n${contents}")
  endif()
endforeach()
if(NOT depends MATCHES "libqt6widgets6")
  message(FATAL_ERROR "the package does not depend on Qt Widgets: ${depends}")
endif()
file(REMOVE_RECURSE ${WORK})
