# The core library's include rules, checked when the build is configured and
# by the test core_layer_includes (cmake -DPROJECT_SOURCE_DIR=... -P this file).
cmake_policy(VERSION 3.25)
set(_core_dir ${PROJECT_SOURCE_DIR}/src/core)

# The core is QtCore only: no file under src/core may include a header of
# Qt's GUI or widget modules (they share one include root with QtCore, so
# the compiler would not stop it).
file(GLOB_RECURSE _core_files ${_core_dir}/*.h ${_core_dir}/*.cpp)
set(_gui_include_pattern "#[ \t]*include[ \t]*[<\"](QtGui|QtWidgets|QtPrintSupport|Qsci|gui/|QWidget|QApplication|QGuiApplication|QClipboard|QPixmap|QImage|QIcon|QColor|QFont|QPalette|QPainter)")
foreach(_file ${_core_files})
  file(STRINGS ${_file} _lines REGEX "${_gui_include_pattern}")
  if(_lines)
    message(FATAL_ERROR "${_file} belongs to the core library but includes a GUI header: ${_lines}")
  endif()
endforeach()

# The core's folders build on one another without a circle: a folder that
# includes from another never includes, directly or through others, from
# itself. The graph comes from the lines #include "core/<folder>/...".
set(_core_include_pattern "^[ \t]*#[ \t]*include[ \t]*[<\"]core/([^/\">]+)/.*")
file(GLOB _entries LIST_DIRECTORIES true RELATIVE ${_core_dir} ${_core_dir}/*)
set(_left "")
foreach(_folder ${_entries})
  if(NOT IS_DIRECTORY ${_core_dir}/${_folder})
    continue()
  endif()
  list(APPEND _left ${_folder})
  set(_uses_${_folder} "")
  file(GLOB_RECURSE _files ${_core_dir}/${_folder}/*.h ${_core_dir}/${_folder}/*.cpp)
  foreach(_file ${_files})
    file(STRINGS ${_file} _lines REGEX "${_core_include_pattern}")
    foreach(_line ${_lines})
      string(REGEX REPLACE "${_core_include_pattern}" "\\1" _used "${_line}")
      if(NOT _used STREQUAL _folder AND NOT _used IN_LIST _uses_${_folder})
        list(APPEND _uses_${_folder} ${_used})
      endif()
    endforeach()
  endforeach()
endforeach()

# A folder that includes from none of the folders left is in no circle; once
# no more can be taken away, every folder left leads into a circle.
set(_took_one TRUE)
while(_took_one)
  set(_took_one FALSE)
  foreach(_folder ${_left})
    set(_leads_on FALSE)
    foreach(_used ${_uses_${_folder}})
      if(_used IN_LIST _left)
        set(_leads_on TRUE)
      endif()
    endforeach()
    if(NOT _leads_on)
      list(REMOVE_ITEM _left ${_folder})
      set(_took_one TRUE)
    endif()
  endforeach()
endwhile()

# Following the includes among them from any one comes back to a folder on the way.
if(_left)
  list(GET _left 0 _folder)
  set(_way "")
  while(NOT _folder IN_LIST _way)
    list(APPEND _way ${_folder})
    foreach(_used ${_uses_${_folder}})
      if(_used IN_LIST _left)
        set(_folder ${_used})
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND _way ${_folder} _start)
  list(SUBLIST _way ${_start} -1 _circle)
  list(APPEND _circle ${_folder})
  list(JOIN _circle " -> " _circle)
  message(FATAL_ERROR "The core's folders include each other in a circle: ${_circle}. "
                      "A folder may include only from folders that never include from it.")
endif()
