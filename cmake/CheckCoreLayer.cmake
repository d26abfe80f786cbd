# The core library is QtCore only: no file under src/core may include a header
# of Qt's GUI or widget modules (they share one include root with QtCore, so
# the compiler would not stop it).
file(GLOB_RECURSE _core_files ${PROJECT_SOURCE_DIR}/src/core/*.h ${PROJECT_SOURCE_DIR}/src/core/*.cpp)
set(_gui_include_pattern "#[ \t]*include[ \t]*[<\"](QtGui|QtWidgets|QtPrintSupport|Qsci|gui/|QWidget|QApplication|QGuiApplication|QClipboard|QPixmap|QImage|QIcon|QColor|QFont|QPalette|QPainter)")
foreach(_file ${_core_files})
  file(STRINGS ${_file} _lines REGEX "${_gui_include_pattern}")
  if(_lines)
    message(FATAL_ERROR "${_file} belongs to the core library but includes a GUI header: ${_lines}")
  endif()
endforeach()
