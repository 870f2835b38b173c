# The deploy step: `cmake --install <build> --prefix <folder>` puts into <folder> what a
# workstation needs beside the executables: the report templates (RPQLX reads them from its
# working directory), the Thai fonts of the templates and, on Windows, the Qt libraries and
# plugins that windeployqt collects (platform, styles, image formats, the SQLite, ODBC and
# PostgreSQL SQL drivers) with the libraries they load, the compiler's runtime and an example
# Server.Dat and RPQLX.ini (packaging/windows/, with Windows line ends).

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

if(WIN32)
    install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/Server.Dat
                  ${CMAKE_SOURCE_DIR}/packaging/windows/RPQLX.ini DESTINATION .)
endif()

# The cross build from Debian (scripts/windows-build.sh) has no windeployqt, a host tool that
# Debian's Qt does not ship: it copies Qt's DLLs and plugins itself, in windeployqt's layout
# (Qt looks for plugins in the program's folder), and finds every DLL needed with mingw-w64's
# objdump.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    set(_rpqlx_qt_plugins "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
    set(_rpqlx_plugin_files "")
    foreach(_p platforms/qwindows.dll styles/qwindowsvistastyle.dll sqldrivers/qsqlite.dll
               sqldrivers/qsqlodbc.dll sqldrivers/qsqlpsql.dll imageformats/qjpeg.dll
               imageformats/qgif.dll imageformats/qico.dll tls/qschannelbackend.dll)
        if(EXISTS "${_rpqlx_qt_plugins}/${_p}")
            get_filename_component(_dir "${_p}" DIRECTORY)
            install(FILES "${_rpqlx_qt_plugins}/${_p}" DESTINATION ${_dir})
            list(APPEND _rpqlx_plugin_files "${_rpqlx_qt_plugins}/${_p}")
        endif()
    endforeach()
    # Loaded at run time by name, so no scan of the executables finds them: libcurl (the error
    # mail), libxlsxwriter (the XLSX export), Cairo, Pango, GObject and GLib (the report engine).
    # The Qt DLLs are named here too: the scan looks imports up in lower case, which misses
    # "Qt6Core.dll" on a file system that tells case.
    set(_rpqlx_win_bin "${RPQLX_WIN_PREFIX}/bin")
    set(_rpqlx_loaded "")
    foreach(_l Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Sql.dll Qt6Network.dll Qt6PrintSupport.dll
               libcurl.dll libxlsxwriter.dll libcairo-2.dll libpango-1.0-0.dll
               libpangocairo-1.0-0.dll libgobject-2.0-0.dll libglib-2.0-0.dll)
        if(EXISTS "${_rpqlx_win_bin}/${_l}")
            list(APPEND _rpqlx_loaded "${_rpqlx_win_bin}/${_l}")
        endif()
    endforeach()
    install(FILES ${_rpqlx_loaded} DESTINATION .)
    # libthai's word-break dictionary (Pango's Thai line breaks); the report engine points
    # libthai at this folder beside the program.
    if(EXISTS "${RPQLX_WIN_PREFIX}/share/libthai/thbrk.tri")
        install(FILES "${RPQLX_WIN_PREFIX}/share/libthai/thbrk.tri" DESTINATION share/libthai)
    endif()
    # The mingw-w64 runtime (libstdc++, libgcc, winpthread) and every library of the prefix that
    # the programs, the plugins and the libraries above need, found by reading their imports.
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                    OUTPUT_VARIABLE _rpqlx_libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(_rpqlx_runtime_dir "${_rpqlx_libstdcxx}" DIRECTORY)
    set(_rpqlx_exes "")
    foreach(_t ${_rpqlx_programs})
        list(APPEND _rpqlx_exes "$<TARGET_FILE:${_t}>")
    endforeach()
    install(CODE "
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
        set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
        file(GET_RUNTIME_DEPENDENCIES
             EXECUTABLES ${_rpqlx_exes}
             LIBRARIES ${_rpqlx_loaded} ${_rpqlx_plugin_files}
             RESOLVED_DEPENDENCIES_VAR _deps UNRESOLVED_DEPENDENCIES_VAR _unresolved
             PRE_EXCLUDE_REGEXES \"^api-ms-\" \"^ext-ms-\"
             DIRECTORIES \"${_rpqlx_win_bin}\" \"${_rpqlx_runtime_dir}\"
                         \"/usr/x86_64-w64-mingw32/lib\")
        file(INSTALL \${_deps} DESTINATION \"\${CMAKE_INSTALL_PREFIX}\")
        # What stays unresolved is Windows' own (kernel32, user32, odbc32, ...).
        list(JOIN _unresolved \" \" _unresolved)
        message(STATUS \"Left to Windows: \${_unresolved}\")
    ")
endif()

# With MSVC, windeployqt and vcpkg's libraries.
if(WIN32 AND NOT CMAKE_CROSSCOMPILING)
    # windeployqt copies the Qt DLLs and plugins the executables need.
    qt_generate_deploy_app_script(TARGET RPQLX OUTPUT_SCRIPT _rpqlx_deploy NO_UNSUPPORTED_PLATFORM_ERROR)
    install(SCRIPT ${_rpqlx_deploy})
    # The compiler's runtime (vcruntime, msvcp), which a fresh PC does not have.
    set(CMAKE_INSTALL_SYSTEM_RUNTIME_DESTINATION .)
    set(CMAKE_INSTALL_UCRT_LIBRARIES FALSE)
    include(InstallRequiredSystemLibraries)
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
    # The libraries the executable, the plugins and the libraries loaded at run time need
    # (sqlite, libpq, the fonts, shaping and image libraries, ...) that vcpkg built.
    install(CODE "set(_rpqlx_loaded \"${_rpqlx_loaded}\")
                  set(_rpqlx_vcpkg_bin \"${_rpqlx_vcpkg_bin}\")")
    install(CODE [[
        # The plugins windeployqt copied (the SQL drivers need sqlite3 and libpq in turn).
        file(GLOB_RECURSE _plugins "${CMAKE_INSTALL_PREFIX}/sqldrivers/*.dll"
             "${CMAKE_INSTALL_PREFIX}/platforms/*.dll" "${CMAKE_INSTALL_PREFIX}/tls/*.dll"
             "${CMAKE_INSTALL_PREFIX}/imageformats/*.dll" "${CMAKE_INSTALL_PREFIX}/styles/*.dll")
        file(GET_RUNTIME_DEPENDENCIES EXECUTABLES $<TARGET_FILE:RPQLX>
             LIBRARIES ${_rpqlx_loaded} ${_plugins}
             RESOLVED_DEPENDENCIES_VAR _deps PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
             POST_EXCLUDE_REGEXES ".*[/\\\\][Ww][Ii][Nn][Dd][Oo][Ww][Ss][/\\\\].*"
             DIRECTORIES $<TARGET_FILE_DIR:RPQLX> ${_rpqlx_vcpkg_bin})
        file(INSTALL ${_deps} DESTINATION ${CMAKE_INSTALL_PREFIX})
    ]])
endif()
