# The deploy step: `cmake --install <build> --prefix <folder>` puts into <folder> what a
# workstation needs beside the executables: the report templates (RPQLX reads them from its
# working directory), the Thai fonts of the templates and, on Windows, the Qt libraries and
# plugins that windeployqt collects (platform, styles, image formats, the SQLite, ODBC and
# PostgreSQL SQL drivers).

# Folder of the font files to ship (Loma, the templates' font, and its TLWG companions); empty:
# the Debian folder of fonts-thai-tlwg when it exists.
set(RPQLX_DEPLOY_FONT_DIR "" CACHE PATH "Folder of the Thai font files the deploy step ships")

set(_rpqlx_programs RPQLX)
foreach(_t RPQLX-report RPQLX-demodata)
    if(TARGET ${_t})
        list(APPEND _rpqlx_programs ${_t})
    endif()
endforeach()
install(TARGETS ${_rpqlx_programs} RUNTIME DESTINATION .)

file(GLOB _rpqlx_templates ${CMAKE_SOURCE_DIR}/templates/RP_*.frf)
install(FILES ${_rpqlx_templates} DESTINATION .)

set(_rpqlx_fonts "${RPQLX_DEPLOY_FONT_DIR}")
if(NOT _rpqlx_fonts AND EXISTS /usr/share/fonts/truetype/tlwg)
    set(_rpqlx_fonts /usr/share/fonts/truetype/tlwg)
endif()
if(_rpqlx_fonts)
    install(DIRECTORY "${_rpqlx_fonts}/" DESTINATION fonts
            FILES_MATCHING PATTERN "Loma*.ttf" PATTERN "Loma*.otf" PATTERN "Garuda*.ttf"
                           PATTERN "Garuda*.otf" PATTERN "Kinnari*.ttf" PATTERN "Kinnari*.otf")
endif()

# The cross build from Debian (scripts/windows-build.sh) has no windeployqt, a host tool that
# Debian's Qt does not ship, and a Qt 6.4 older than the deploy script's arguments here.
if(WIN32 AND NOT CMAKE_CROSSCOMPILING)
    # windeployqt copies the Qt DLLs and plugins the executables need.
    qt_generate_deploy_app_script(TARGET RPQLX OUTPUT_SCRIPT _rpqlx_deploy NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${_rpqlx_deploy})
    # Libraries loaded at run time, which no dependency scan of the executable finds: libcurl
    # (the error mail), libxlsxwriter with its zip library (the XLSX export), and Cairo, Pango,
    # GObject and GLib (the report engine, platform/report/CairoPangoLibrary.cpp). They are
    # installed, and scanned below for the libraries they need in turn (fonts, shaping, ...).
    set(_rpqlx_loaded "")
    set(_rpqlx_vcpkg_bin "")
    if(DEFINED VCPKG_INSTALLED_DIR)
        set(_rpqlx_vcpkg_bin "${VCPKG_INSTALLED_DIR}/${VCPKG_TARGET_TRIPLET}/bin")
        file(GLOB _rpqlx_loaded "${_rpqlx_vcpkg_bin}/libcurl*.dll"
             "${_rpqlx_vcpkg_bin}/*xlsxwriter*.dll" "${_rpqlx_vcpkg_bin}/minizip*.dll"
             "${_rpqlx_vcpkg_bin}/cairo-2.dll"
             "${_rpqlx_vcpkg_bin}/pango-1.0-0.dll" "${_rpqlx_vcpkg_bin}/pangocairo-1.0-0.dll"
             "${_rpqlx_vcpkg_bin}/gobject-2.0-0.dll" "${_rpqlx_vcpkg_bin}/glib-2.0-0.dll")
        install(FILES ${_rpqlx_loaded} DESTINATION .)
    endif()
    # The libraries the executable and those loaded at run time need (sqlite, libpq, the fonts,
    # shaping and image libraries, ...) that vcpkg built.
    install(CODE "set(_rpqlx_loaded \"${_rpqlx_loaded}\")
                  set(_rpqlx_vcpkg_bin \"${_rpqlx_vcpkg_bin}\")")
    install(CODE [[
        file(GET_RUNTIME_DEPENDENCIES EXECUTABLES $<TARGET_FILE:RPQLX> LIBRARIES ${_rpqlx_loaded}
             RESOLVED_DEPENDENCIES_VAR _deps PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
             POST_EXCLUDE_REGEXES ".*[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\].*"
             DIRECTORIES $<TARGET_FILE_DIR:RPQLX> ${_rpqlx_vcpkg_bin})
        file(INSTALL ${_deps} DESTINATION ${CMAKE_INSTALL_PREFIX})
    ]])
endif()
