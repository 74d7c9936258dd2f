# Installs the libraries and headers of BUILD into WORK/prefix, builds examples/host against them
# with find_package and tests/packaging/pkgconfig_hello.cpp with pkg-config, and runs both.
#   cmake -DBUILD= -DSOURCE= -DWORK= -DLIBDIR= -DCXX= -DPKG_CONFIG= -DGENERATOR= -DSANITIZE= -P HostCheck.cmake
# A sanitizer build's libraries need the sanitizer runtime first in the programs using them.

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${WORK}/prefix)
set(sanitize)
if(SANITIZE)
  set(sanitize -fsanitize=address,undefined)
endif()
file(REMOVE_RECURSE ${WORK})
# Only what a host needs, so that the check does not copy the programs.
foreach(component libraries development)
  run("cmake --install (${component})"
      ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component ${component})
endforeach()
foreach(file ${LIBDIR}/cmake/Kalvento/KalventoConfig.cmake ${LIBDIR}/pkgconfig/kalvento.pc
             ${LIBDIR}/pkgconfig/kalvento-widgets.pc include/kalvento/model/Kalvento.h
             include/kalvento/preview/PreviewWindow.h)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

# find_package(Kalvento) with the imported target Kalvento::widgets.
run("configuring examples/host" ${CMAKE_COMMAND} -S ${SOURCE}/examples/host -B ${WORK}/host
    -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_CXX_FLAGS=${sanitize}" "-DCMAKE_EXE_LINKER_FLAGS=${sanitize}")
run("building examples/host" ${CMAKE_COMMAND} --build ${WORK}/host)
run("running kalvento-host" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    ${WORK}/host/kalvento-host --export ${WORK}/host.pdf --quit)
if(NOT run_output MATCHES "kalvento-host: 1 page")
  message(FATAL_ERROR "kalvento-host said: ${run_output}")
endif()
file(READ ${WORK}/host.pdf head LIMIT 5 HEX)
if(NOT head STREQUAL "255044462d")  # "%PDF-"
  message(FATAL_ERROR "kalvento-host wrote no PDF: ${head}")
endif()

# pkg-config --cflags --libs kalvento, one compiler run.
if(NOT PKG_CONFIG)
  message(FATAL_ERROR "pkg-config is not installed")
endif()
run("pkg-config" ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/${LIBDIR}/pkgconfig
    ${PKG_CONFIG} --cflags --libs kalvento)
separate_arguments(flags UNIX_COMMAND "${run_output}")
run("compiling pkgconfig_hello.cpp" ${CXX} ${sanitize} ${SOURCE}/tests/packaging/pkgconfig_hello.cpp ${flags}
    -o ${WORK}/pkgconfig_hello)
run("running pkgconfig_hello" ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/${LIBDIR}
    QT_QPA_PLATFORM=offscreen ${WORK}/pkgconfig_hello ${WORK}/towns.txt)
file(READ ${WORK}/towns.txt towns)
if(NOT towns MATCHES "Leeds" OR NOT towns MATCHES "York")
  message(FATAL_ERROR "pkgconfig_hello wrote: ${towns}")
endif()
file(REMOVE_RECURSE ${WORK})
