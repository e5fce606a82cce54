# Installation and the Debian package.
#
#   bin/velk                  a link to the stand-in main program
#   libexec/velk/             velk and the suite's programs, with velk-pdf: they
#                             find each other beside their own files, so the
#                             tree can be moved
#   share/velk/               VELK.DOC (the manual) and the demo file
#   share/man/man1/           the man pages
# (VELK_PROGRAM_DIR and VELK_SHARE_DIR are set at the top.)

install(TARGETS velk velkv velkd velke velkuti velk-pdf RUNTIME DESTINATION ${VELK_PROGRAM_DIR})
file(RELATIVE_PATH velk_link /${CMAKE_INSTALL_BINDIR} /${VELK_PROGRAM_DIR}/velk)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(REMOVE \"\${bin}/velk\")
  file(CREATE_LINK ${velk_link} \"\${bin}/velk\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/velk -> ${velk_link}\")")
install(FILES ${VELK_DOC} ${CMAKE_SOURCE_DIR}/demo/SAMPLE.TXT DESTINATION ${VELK_SHARE_DIR})
file(GLOB velk_man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/doc/man/*.1)
install(FILES ${velk_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# cpack -G DEB (in the build directory): velk_VERSION_ARCH.deb, its Depends
# found from the linked libraries by dpkg-shlibdeps, and the Japanese fonts
# that velk-pdf draws with.
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "VELK suite")
set(CPACK_PACKAGE_CONTACT "VELK suite maintainers <velk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "PC-9801 VELK suite for Linux terminals: Shift-JIS text viewer, manual viewer, printing")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A native port of the PC-9801 MS-DOS programs VELKV (text viewer), VELKD (document\n"
       "viewer and printer), VELKE (editor launcher) and VELKUTI (maintenance utility),\n"
       "with their text-mode window and menu toolkit, for today's terminals.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-mincho | fonts-ipaexfont-mincho | fonts-ipafont-gothic | fonts-ipaexfont-gothic")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client, less, vim | editor")
include(CPack)
