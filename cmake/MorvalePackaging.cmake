# Desktop integration files and the Debian package.
#
#   cmake -S . -B build-pkg -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DMORVALE_BUILD_TESTS=OFF
#   cmake --build build-pkg -j"$(nproc)" && (cd build-pkg && cpack -G DEB)
#
# gives build-pkg/morvale_<version>_<arch>.deb. Its library dependencies come from dpkg-shlibdeps
# (package dpkg-dev); what Morvale runs or reads at run time without linking it is listed here.

set(morvale_packaging_dir ${CMAKE_SOURCE_DIR}/packaging)

# main.cpp names the desktop entry "morvale" (QApplication::setDesktopFileName); the file has to match.
install(FILES ${morvale_packaging_dir}/morvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# KDE Plasma lets a program use KWin's screenshot interface only when a desktop entry whose Exec is
# that program lists the interface; the region selector's entry names the installed path, known only
# at install time (cmake --install --prefix may differ from the configured prefix).
install(CODE "
    set(exec \"\${CMAKE_INSTALL_PREFIX}/${MORVALE_LIBEXEC_DIR}/morvale-region-select\")
    configure_file(${morvale_packaging_dir}/morvale-region-select.desktop.in
                   ${CMAKE_BINARY_DIR}/packaging/morvale-region-select.desktop @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/morvale-region-select.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${morvale_packaging_dir}/morvale.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${morvale_packaging_dir}/app.morvale.Morvale.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Manual pages, with the version filled in.
foreach(page morvale.1 morvale-ocr.1)
    configure_file(${morvale_packaging_dir}/man/${page}.in ${CMAKE_BINARY_DIR}/man/${page} @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/man/${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(MORVALE_PACKAGE_MAINTAINER "Morvale developers <hello@morvale.app>" CACHE STRING
    "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME morvale)
set(CPACK_PACKAGE_VENDOR Morvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MORVALE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "grabs text off the screen into the clipboard")
set(CPACK_PACKAGE_HOMEPAGE_URL https://morvale.app)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MORVALE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Morvale lives in the tray. Press Ctrl+Shift+7 anywhere and drag a rectangle
over text: the text in it is recognised on this machine with Tesseract and put
on the clipboard. A second mode reads a table and copies it as a Markdown
table. Works on X11 and on Wayland. Includes morvale-ocr, which prints what a
capture of an image file would copy.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The bundled llama-completion (MORVALE_LLAMA_COMPLETION) loads llama.cpp's libraries from its own
# folder through its launcher; dpkg-shlibdeps is told where they are, or it warns that it cannot find
# them (it runs in the package root).
if(MORVALE_LLAMA_COMPLETION)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ".${CMAKE_INSTALL_PREFIX}/${MORVALE_LIBEXEC_DIR}/llm/bin")
endif()
# Recognition needs Tesseract's data at run time; the library package does not pull it in. English,
# the script detection and the Latin-script and Vietnamese models (accents) are used for every
# language; the other scripts' models are loaded when their text is seen, without the user choosing
# anything, so they come along by default (recommended: about 55 MB, which a user who reads none of
# those scripts may leave out).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "tesseract-ocr-eng, tesseract-ocr-osd, tesseract-ocr-script-latn, tesseract-ocr-script-viet")
set(MORVALE_SCRIPT_MODELS
    "tesseract-ocr-script-cyrl, tesseract-ocr-script-grek, tesseract-ocr-script-hans, tesseract-ocr-script-hant, tesseract-ocr-script-jpan, tesseract-ocr-script-hang")
# Wayland sessions: Qt's Wayland platform, the clipboard (wl-copy), the screen on wlroots desktops
# (grim) and auto-paste there (wtype).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${MORVALE_SCRIPT_MODELS}, qt6-wayland, wl-clipboard, grim, wtype")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
