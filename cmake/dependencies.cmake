# The libraries of the platform, found once for the rooms that link them.

# terminfo (libtinfo, for our screen writer; of ncursesw only that part is
# linked, nothing of its windows), and libvterm (the
# terminal emulator that outside programs write to inside the emulated
# screen), are linked in statically where their archives are there (the -dev
# packages bring them), so that a program maps only the C library at its
# start. Sanitized builds keep the shared ones.
set(CURSES_NEED_WIDE TRUE)
find_package(Curses REQUIRED)
find_package(PkgConfig REQUIRED)
if(NOT VELK_SANITIZE)
  find_library(NCURSESW_ARCHIVE NAMES libncursesw.a)
  find_library(TINFO_ARCHIVE NAMES libtinfo.a)
endif()
add_library(velk_curses INTERFACE)
if(NCURSESW_ARCHIVE AND TINFO_ARCHIVE)
  target_link_libraries(velk_curses INTERFACE ${NCURSESW_ARCHIVE} ${TINFO_ARCHIVE})
else()
  target_link_libraries(velk_curses INTERFACE ${CURSES_LIBRARIES})
endif()
target_include_directories(velk_curses INTERFACE ${CURSES_INCLUDE_DIRS})
set(VELK_CURSES velk_curses)

pkg_check_modules(VTERM REQUIRED IMPORTED_TARGET vterm)
if(NOT VELK_SANITIZE)
  find_library(VTERM_ARCHIVE NAMES libvterm.a HINTS ${VTERM_LIBRARY_DIRS})
endif()
add_library(velk_vterm INTERFACE)
if(VTERM_ARCHIVE)
  target_include_directories(velk_vterm INTERFACE ${VTERM_INCLUDE_DIRS})
  target_link_libraries(velk_vterm INTERFACE ${VTERM_ARCHIVE})
else()
  target_link_libraries(velk_vterm INTERFACE PkgConfig::VTERM)
endif()
set(VELK_VTERM velk_vterm)

# The charset detector that finds UTF-8 and EUC-JP host files, linked in
# statically where it can be (its shared form would bring the shared C++
# runtime into every program).
pkg_check_modules(UCHARDET REQUIRED uchardet)
find_library(UCHARDET_LIBRARY NAMES libuchardet.a uchardet HINTS ${UCHARDET_LIBRARY_DIRS} REQUIRED)
add_library(velk_uchardet INTERFACE)
target_include_directories(velk_uchardet INTERFACE ${UCHARDET_INCLUDE_DIRS})
target_link_libraries(velk_uchardet INTERFACE ${UCHARDET_LIBRARY})
set(VELK_UCHARDET velk_uchardet)

# utf8proc: composition (NFC) and grapheme clusters of UTF-8 host text and names.
find_library(UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc REQUIRED)
add_library(velk_utf8proc INTERFACE)
target_link_libraries(velk_utf8proc INTERFACE ${UTF8PROC_LIBRARY})
set(VELK_UTF8PROC velk_utf8proc)

# cairo with fontconfig: the PDF renderer's pages and its Japanese font.
pkg_check_modules(PDF_PRINTER_DEPS REQUIRED IMPORTED_TARGET GLOBAL cairo cairo-pdf cairo-ft fontconfig)
