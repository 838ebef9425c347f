# Where the game finds its images and sounds, in the build tree and once installed.
#
# Installed, in any layout of GNUInstallDirs (bin and share, games and share/games, ...): from
# the executable's own folder by the path from BINDIR to DATADIR/quindle, worked out here, so
# the prefix may be chosen at install time or moved afterwards. An absolute DATADIR is taken as
# it stands.
include(GNUInstallDirs)

set(quindle_data_destination ${CMAKE_INSTALL_DATADIR}/quindle)
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  set(QUINDLE_ASSETS_FROM_BINDIR "${quindle_data_destination}")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  file(RELATIVE_PATH QUINDLE_ASSETS_FROM_BINDIR "${CMAKE_INSTALL_BINDIR}"
       "${CMAKE_INSTALL_PREFIX}/${quindle_data_destination}")
else()
  # Any prefix will do: only the way from one folder to the other is kept.
  file(RELATIVE_PATH QUINDLE_ASSETS_FROM_BINDIR "/prefix/${CMAKE_INSTALL_BINDIR}"
       "/prefix/${quindle_data_destination}")
endif()

# In the build tree: a marker beside the programs of a folder, naming the build's asset tree
# from there. Only a program with the marker beside it uses the build's assets, and no folder
# of the build goes into the program itself.
set(QUINDLE_BUILD_TREE_MARKER "quindle-assets.path")
function(quindle_build_tree_marker folder)
  file(RELATIVE_PATH assets "${folder}" "${QUINDLE_ASSET_DIR}")
  if(assets STREQUAL "")
    set(assets ".")
  endif()
  file(CONFIGURE OUTPUT "${folder}/${QUINDLE_BUILD_TREE_MARKER}" CONTENT "${assets}\n")
endfunction()
