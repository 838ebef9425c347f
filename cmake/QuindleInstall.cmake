# What `cmake --install` puts under the prefix, as a Linux desktop expects a game:
#   bin/quindle, share/quindle/ (the images and sounds), the launcher, the AppStream metadata,
#   the icons under hicolor and the manual page. The game finds share/quindle from its own
#   folder, so the prefix may be moved after the install.
include(GNUInstallDirs)

set(quindle_desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/desktop/launcher.desktop.in
    ${quindle_desktop_dir}/${QUINDLE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/metainfo.xml.in
    ${quindle_desktop_dir}/${QUINDLE_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/quindle.6.in ${quindle_desktop_dir}/quindle.6 @ONLY)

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
install(DIRECTORY ${QUINDLE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quindle)
install(FILES ${quindle_desktop_dir}/${QUINDLE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${quindle_desktop_dir}/${QUINDLE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${quindle_desktop_dir}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${quindle_desktop_dir}/quindle.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
