# Hardening of a Debian package build: dpkg-buildflags' fortify, stack protector, relro and bindnow,
# and position-independent executables.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_default OFF)
if(DPKG_BUILDFLAGS AND GLOWTRACE_SANITIZE STREQUAL "")
  set(hardening_default ON)
endif()
# Off under a sanitizer: their run-time libraries replace the functions fortify would check.
option(GLOWTRACE_HARDENING "Build with the hardening flags of dpkg-buildflags" ${hardening_default})

if(GLOWTRACE_HARDENING AND GLOWTRACE_SANITIZE STREQUAL "")
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "GLOWTRACE_HARDENING needs dpkg-buildflags (package dpkg-dev)")
  endif()
  # The build type keeps its say over optimisation and debug information; the rest is taken as
  # dpkg-buildflags gives it. Run from the source tree, whose path its prefix map takes out.
  function(glowtrace_buildflags variable out)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${DPKG_BUILDFLAGS} --get ${variable}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
    set(${out} ${flags} PARENT_SCOPE)
  endfunction()
  glowtrace_buildflags(CPPFLAGS cpp_flags)
  glowtrace_buildflags(CFLAGS c_flags)
  glowtrace_buildflags(CXXFLAGS cxx_flags)
  glowtrace_buildflags(LDFLAGS ld_flags)
  # Fortify works only on optimised code, and the C library warns about it in an unoptimised build.
  list(TRANSFORM cpp_flags REPLACE "^(-D_FORTIFY_SOURCE.*)$" "$<$<NOT:$<CONFIG:Debug>>:\\1>")
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${cpp_flags}>"
                      "$<$<COMPILE_LANGUAGE:C>:${c_flags}>"
                      "$<$<COMPILE_LANGUAGE:CXX>:${cxx_flags}>")
  add_link_options(${ld_flags})
endif()
