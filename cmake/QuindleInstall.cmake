# What `cmake --install` puts under the prefix, as a Linux desktop expects a game, in the
# layout GNUInstallDirs is given (cmake/QuindleLayout.cmake includes it):
#   BINDIR/quindle, DATADIR/quindle/ (the images and sounds), and under the data root the
#   launcher, the AppStream metadata and the icons, where desktops look whatever DATADIR is;
#   the manual page under MANDIR. The game finds DATADIR/quindle from its own folder, so the
#   prefix may be moved after the install.
set(quindle_desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/desktop/launcher.desktop.in
    ${quindle_desktop_dir}/${QUINDLE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/metainfo.xml.in
    ${quindle_desktop_dir}/${QUINDLE_APP_ID}.metainfo.xml @ONLY)
# The manual page names the asset folder under the prefix it is installed to, which only the
# install knows: configured here but for that, and again by the install.
set(QUINDLE_INSTALLED_ASSETS "@QUINDLE_INSTALLED_ASSETS@")
configure_file(${PROJECT_SOURCE_DIR}/desktop/quindle.6.in ${quindle_desktop_dir}/quindle.6.in @ONLY)

# The window icon's drawing at the sizes of the icon theme, and as SVG.
set(quindle_icons_stamp ${quindle_desktop_dir}/icons.stamp)
add_custom_command(
    OUTPUT ${quindle_icons_stamp}
    # In a sanitizer build the generator is instrumented too; what fontconfig keeps to the end
    # is not a leak of ours.
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
        $<TARGET_FILE:assetgen> --icons ${quindle_desktop_dir}/icons --icon-name ${QUINDLE_APP_ID}
    COMMAND ${CMAKE_COMMAND} -E touch ${quindle_icons_stamp}
    DEPENDS assetgen
    COMMENT "Drawing the desktop icons into ${quindle_desktop_dir}/icons"
    VERBATIM)
add_custom_target(quindle_desktop_icons ALL DEPENDS ${quindle_icons_stamp})
add_dependencies(quindle quindle_desktop_icons)

install(TARGETS quindle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUINDLE_ASSET_DIR}/ DESTINATION ${quindle_data_destination})
install(FILES ${quindle_desktop_dir}/${QUINDLE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${quindle_desktop_dir}/${QUINDLE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(DIRECTORY ${quindle_desktop_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons)

# At install time CMAKE_INSTALL_PREFIX is the prefix given to `cmake --install --prefix`.
function(quindle_under_prefix out path)
  if(IS_ABSOLUTE "${path}")
    set(${out} "${path}" PARENT_SCOPE)
  else()
    set(${out} "\${CMAKE_INSTALL_PREFIX}/${path}" PARENT_SCOPE)
  endif()
endfunction()
quindle_under_prefix(quindle_installed_assets ${quindle_data_destination})
quindle_under_prefix(quindle_installed_man ${CMAKE_INSTALL_MANDIR}/man6)
install(CODE "
  set(QUINDLE_INSTALLED_ASSETS \"${quindle_installed_assets}\")
  configure_file(\"${quindle_desktop_dir}/quindle.6.in\" \"${quindle_desktop_dir}/installed/quindle.6\" @ONLY)
  file(INSTALL DESTINATION \"${quindle_installed_man}\" TYPE FILE
       FILES \"${quindle_desktop_dir}/installed/quindle.6\")
")
