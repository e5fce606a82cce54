# Rooms: each folder of the product is a library target whose PUBLIC include
# directory holds only the folder's interface headers, and whose PRIVATE one
# holds the rest. A source can therefore include only its own room's headers
# and the interfaces of the rooms its target links; an include from a room it
# does not link fails to compile. Includes keep their paths from the top of
# the tree ("platform/dos/dos.h"): each room's two include directories are
# trees of links to its headers, made in the build directory.
#
#   velk_room(NAME
#             [INTERFACE header.h ...]    the room's interface (ALL: every header)
#             [LINKS room ...]            rooms whose interfaces this one uses
#             [PRIVATE_LINKS lib ...]     libraries of the room's own sources
#             [SOURCES a.cpp ...]         default: every .cpp of the folder
#             [HEADERS a.h ...]           default: every .h of the folder
#             [EXCLUDE file ...])         left out of those defaults
#
# The rooms and what they link are written to ${CMAKE_BINARY_DIR}/rooms.txt,
# which the rooms test reads to check that no room includes from one it does
# not link and that no two rooms depend on each other.

function(_velk_room_link tree rel header)
  set(link ${tree}/${rel}/${header})
  get_filename_component(link_dir ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${link_dir})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${link} SYMBOLIC)
endfunction()

function(velk_room name)
  cmake_parse_arguments(R "" "" "INTERFACE;LINKS;PRIVATE_LINKS;SOURCES;HEADERS;EXCLUDE" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT R_SOURCES)
    file(GLOB R_SOURCES CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  endif()
  if(NOT R_HEADERS)
    file(GLOB R_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.h)
  endif()
  if(R_EXCLUDE)
    list(REMOVE_ITEM R_SOURCES ${R_EXCLUDE})
    list(REMOVE_ITEM R_HEADERS ${R_EXCLUDE})
  endif()
  if(R_INTERFACE STREQUAL "ALL")
    set(R_INTERFACE ${R_HEADERS})
  endif()
  foreach(h ${R_INTERFACE})
    if(NOT h IN_LIST R_HEADERS)
      message(FATAL_ERROR "room ${name}: interface header ${h} is not in ${rel}")
    endif()
  endforeach()

  set(public ${CMAKE_BINARY_DIR}/rooms/${name}/interface)
  set(private ${CMAKE_BINARY_DIR}/rooms/${name}/internal)
  file(REMOVE_RECURSE ${public} ${private})
  file(MAKE_DIRECTORY ${public} ${private})
  foreach(h ${R_HEADERS})
    if(h IN_LIST R_INTERFACE)
      _velk_room_link(${public} ${rel} ${h})
    else()
      _velk_room_link(${private} ${rel} ${h})
    endif()
  endforeach()

  if(R_SOURCES)
    add_library(${name} STATIC ${R_SOURCES})
    target_include_directories(${name} PUBLIC ${public} PRIVATE ${private})
    target_link_libraries(${name} PUBLIC ${R_LINKS} PRIVATE ${R_PRIVATE_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${public})
    target_link_libraries(${name} INTERFACE ${R_LINKS})
  endif()
  set_property(TARGET ${name} PROPERTY VELK_ROOM_INTERNAL ${private})
  set(line "${name} ${rel} links ${R_LINKS} headers ${R_HEADERS} sources ${R_SOURCES}")
  string(REPLACE ";" " " line "${line}")
  set_property(GLOBAL APPEND PROPERTY VELK_ROOMS "${line}")
endfunction()

# A test or benchmark that looks inside rooms: their internal headers too.
function(velk_room_internals target)
  foreach(room ${ARGN})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${room},VELK_ROOM_INTERNAL>)
  endforeach()
endfunction()

# Writes rooms.txt: one line per room,
# "NAME FOLDER links ROOM ... headers H.h ... sources S.cpp ...".
function(velk_write_rooms)
  get_property(rooms GLOBAL PROPERTY VELK_ROOMS)
  string(REPLACE ";" "\n" text "${rooms}")
  file(WRITE ${CMAKE_BINARY_DIR}/rooms.txt "${text}\n")
endfunction()
