# How every build the project configures compiles and links, as distributions build a game:
# optimised when nobody says otherwise, hardened, and free of the folders it was built in.
include(CheckCCompilerFlag)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

# A plain `cmake -S . -B build` builds what a player gets; a build type given on the command
# line or in a preset wins.
get_property(quindle_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT quindle_multi_config AND NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING
      "Debug, Release, RelWithDebInfo or MinSizeRel (RelWithDebInfo when none is given)" FORCE)
endif()

check_pie_supported(LANGUAGES C CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# The flags the compiler has, C and C++ alike.
set(quindle_flags "")
function(quindle_take_flag flag name)
  check_c_compiler_flag(${flag} QUINDLE_C_HAS_${name})
  check_cxx_compiler_flag(${flag} QUINDLE_CXX_HAS_${name})
  if(QUINDLE_C_HAS_${name} AND QUINDLE_CXX_HAS_${name})
    set(quindle_flags "${quindle_flags} ${flag}" PARENT_SCOPE)
  endif()
endfunction()
quindle_take_flag(-fstack-protector-strong STACK_PROTECTOR)
quindle_take_flag(-fstack-clash-protection STACK_CLASH)
# x86 only: elsewhere the compiler refuses it.
quindle_take_flag(-fcf-protection CF_PROTECTION)

# Fortified calls need an optimising build (the last -O of the flags this build type compiles
# with), and stand in the sanitizers' way. A packager's own _FORTIFY_SOURCE stands alone.
string(TOUPPER "${CMAKE_BUILD_TYPE}" quindle_build_type)
set(quindle_given_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${quindle_build_type}}")
string(REGEX MATCHALL "-O[^ ]*" quindle_levels "${quindle_given_flags}")
list(POP_BACK quindle_levels quindle_level)
if(quindle_level AND NOT quindle_level STREQUAL "-O0" AND NOT QUINDLE_SANITIZE
   AND NOT QUINDLE_FUZZ AND NOT quindle_given_flags MATCHES "_FORTIFY_SOURCE")
  # -U first: some compilers define it themselves.
  set(quindle_flags "${quindle_flags} -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
endif()

# Neither the source tree's nor the build tree's folder goes into what is compiled: two builds
# of the same sources in other folders make the same program. The longer build tree, which may
# lie inside the sources, is named last, so it is the one that matches there.
check_cxx_compiler_flag(-ffile-prefix-map=/a=b QUINDLE_CXX_HAS_PREFIX_MAP)
if(QUINDLE_CXX_HAS_PREFIX_MAP)
  add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
                      "-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()

set(quindle_link_flags "")
check_linker_flag(CXX "-Wl,-z,relro,-z,now" QUINDLE_LINKER_HAS_NOW)
if(QUINDLE_LINKER_HAS_NOW)
  set(quindle_link_flags "-Wl,-z,relro,-z,now")
endif()

# Ours first: the flags a packager passes (CFLAGS, CXXFLAGS, LDFLAGS or the cache) come after
# them and win. Normal variables over the cache's, made again at every configure.
string(STRIP "${quindle_flags}" quindle_flags)
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS "${quindle_flags} ${CMAKE_${language}_FLAGS}")
endforeach()
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS "${quindle_link_flags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()
