# Lays out the program folder next to the executable from program/.
# Text files are converted from UTF-8 to Windows-1251; pictures are copied.
set(QUILLET_PROGRAM_SUBFOLDERS services superstructures syntaxes templates scripts
    buttons icons images help tmp)
set(QUILLET_TEXT_EXTENSIONS .txt .ini .html .htm .css .js .php .xml .sql .pl .py .sh .bat)

file(GLOB_RECURSE QUILLET_PROGRAM_FILES CONFIGURE_DEPENDS
     RELATIVE ${CMAKE_SOURCE_DIR}/program ${CMAKE_SOURCE_DIR}/program/*)
set(QUILLET_PROGRAM_OUTPUTS)
foreach(rel IN LISTS QUILLET_PROGRAM_FILES)
  get_filename_component(name ${rel} NAME)
  if(name STREQUAL ".keep")
    continue()
  endif()
  set(src ${CMAKE_SOURCE_DIR}/program/${rel})
  set(dst ${QUILLET_PROGRAM_DIR}/${rel})
  get_filename_component(ext ${rel} LAST_EXT)
  string(TOLOWER "${ext}" ext)
  if(ext IN_LIST QUILLET_TEXT_EXTENSIONS)
    add_custom_command(OUTPUT ${dst} COMMAND ansiconv ${src} ${dst}
                       DEPENDS ${src} ansiconv COMMENT "ANSI ${rel}" VERBATIM)
  else()
    add_custom_command(OUTPUT ${dst} COMMAND ${CMAKE_COMMAND} -E copy ${src} ${dst}
                       DEPENDS ${src} VERBATIM)
  endif()
  list(APPEND QUILLET_PROGRAM_OUTPUTS ${dst})
endforeach()

set(QUILLET_PROGRAM_DIRS)
foreach(sub IN LISTS QUILLET_PROGRAM_SUBFOLDERS)
  list(APPEND QUILLET_PROGRAM_DIRS ${QUILLET_PROGRAM_DIR}/${sub})
endforeach()
add_custom_target(program_folder ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUILLET_PROGRAM_DIRS}
  DEPENDS ${QUILLET_PROGRAM_OUTPUTS})
