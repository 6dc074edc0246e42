# What `cmake --install` puts where: the program in bin/, the window module in
# lib/fermentalyskopie/ (found from the program's own folder), and the desktop
# entry, icons, metainfo, MIME types, manual pages and examples where a
# Debian system looks for them.
include(GNUInstallDirs)

set(ferment_app_id de.fermentalyskopie.Fermentalyskopie)
set(ferment_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/fermentalyskopie)

install(TARGETS fermentalyskopie RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(FERMENT_WITH_SDL)
    install(TARGETS fermentalyskopie-window LIBRARY DESTINATION lib/fermentalyskopie)
endif()

set(ferment_data ${PROJECT_SOURCE_DIR}/data)
install(FILES ${ferment_data}/${ferment_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ferment_data}/${ferment_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ferment_data}/fermentalyskopie-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME fermentalyskopie.xml)
install(FILES ${ferment_data}/icons/fermentalyskopie.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ferment_app_id}.svg)
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${ferment_data}/icons/fermentalyskopie-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ferment_app_id}.png)
endforeach()

# Manual pages and the changelog compressed as Debian wants them, without a
# time stamp, so that the same sources give the same package.
find_program(FERMENT_GZIP gzip REQUIRED)
function(ferment_gzip source target)
    add_custom_command(OUTPUT ${target}
                       COMMAND ${FERMENT_GZIP} -9nc ${source} > ${target}
                       DEPENDS ${source} VERBATIM)
endfunction()
set(ferment_gz ${PROJECT_BINARY_DIR}/gz)
file(MAKE_DIRECTORY ${ferment_gz}/de)
ferment_gzip(${PROJECT_SOURCE_DIR}/doc/man/fermentalyskopie.1 ${ferment_gz}/fermentalyskopie.1.gz)
ferment_gzip(${PROJECT_SOURCE_DIR}/doc/man/de/fermentalyskopie.1
             ${ferment_gz}/de/fermentalyskopie.1.gz)
ferment_gzip(${PROJECT_SOURCE_DIR}/doc/changelog ${ferment_gz}/changelog.gz)
add_custom_target(fermentalyskopie-docs ALL
                  DEPENDS ${ferment_gz}/fermentalyskopie.1.gz
                          ${ferment_gz}/de/fermentalyskopie.1.gz ${ferment_gz}/changelog.gz)
install(FILES ${ferment_gz}/fermentalyskopie.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ferment_gz}/de/fermentalyskopie.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${ferment_gz}/changelog.gz ${PROJECT_SOURCE_DIR}/doc/copyright
        DESTINATION ${ferment_doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/doc/examples/demo.keys
              ${PROJECT_SOURCE_DIR}/doc/examples/hefe.keys
        DESTINATION ${ferment_doc_dir}/examples)
