# The fuzz targets: each <Name>Fuzz.cpp of this folder is a program <name>_fuzz (PatchReaderFuzz.cpp gives
# patch_reader_fuzz). Included by the fuzz build, which builds them, and by tests/CMakeLists.txt, which
# gives each a short run, so a new target needs no edit in either.
file(GLOB veltmark_fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*Fuzz.cpp)
set(veltmark_fuzz_targets)
foreach(source IN LISTS veltmark_fuzz_sources)
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "Fuzz$" "" stem ${stem})
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" name ${stem})
  string(TOLOWER ${name} name)
  list(APPEND veltmark_fuzz_targets ${name})
  set(veltmark_fuzz_source_${name} ${source})
endforeach()
