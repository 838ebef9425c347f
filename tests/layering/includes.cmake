# Fails when a source file includes across the layers: the game (scenes, shell) and the sheet
# tables never name SDL, the engine never names the game, and the sheet tables need nothing but
# the standard library. Run as: cmake -DSOURCE_DIR=<src> -P includes.cmake
if(NOT IS_DIRECTORY "${SOURCE_DIR}")
  message(FATAL_ERROR "no source folder: '${SOURCE_DIR}'")
endif()

set(breaches "")

# Every file under `folder` whose includes match `forbidden` is a breach, named with `why`.
function(forbid folder forbidden why)
  forbidMatching("${folder}/*" "${forbidden}" "${why}")
  set(breaches "${breaches}" PARENT_SCOPE)
endfunction()

# The same for the sources whose paths match `pattern` (under the source folder, no suffix).
function(forbidMatching pattern forbidden why)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
      "${SOURCE_DIR}/${pattern}.h" "${SOURCE_DIR}/${pattern}.hpp" "${SOURCE_DIR}/${pattern}.cpp"
      "${SOURCE_DIR}/${pattern}.cc" "${SOURCE_DIR}/${pattern}.inc")
  if(NOT files)
    message(FATAL_ERROR "no sources match '${SOURCE_DIR}/${pattern}'")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
        continue()
      endif()
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "${forbidden}")
        file(RELATIVE_PATH where "${SOURCE_DIR}" "${file}")
        list(APPEND breaches "${where} includes ${header}: ${why}")
      endif()
    endforeach()
  endforeach()
  set(breaches "${breaches}" PARENT_SCOPE)
endfunction()

set(sdl "^(SDL[^/]*\\.h|SDL2/.*|platform/sdl\\.h)$")
forbid(scenes "${sdl}" "the game reaches SDL only through the engine")
forbid(shell "${sdl}" "the game reaches SDL only through the engine")
forbid(sheets "${sdl}" "the sheet tables need the standard library only")
forbid(platform "^(scenes|shell)/" "the engine does not know the game")
forbid(sheets "^platform/" "the sheet tables need the standard library only")
forbidMatching(platform/draw/maskcutter "${sdl}" "the mask cutter works on plain pixels on any thread")

if(breaches)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "includes across the layers:\n  ${text}")
endif()
message(STATUS "includes keep to their layers")
