# Debian's hardening flags, as dpkg-buildflags gives them with every hardening feature on: the stack protector,
# fortified string functions, format checks, a read-only relocation table bound at start and, from the
# compiler's own default, position-independent programs. The preset's optimisation stays, and debug
# information is left out, as the package strips it anyway.
set(hardening_environment DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_CXXFLAGS_MAINT_STRIP=-g -O2")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${hardening_environment} dpkg-buildflags --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(HARDENING_${kind} ${flags})
endforeach()
add_compile_options(${HARDENING_CPPFLAGS} ${HARDENING_CXXFLAGS})
add_link_options(${HARDENING_LDFLAGS})

