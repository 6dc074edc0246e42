# The WebAssembly build (emcmake): the core libraries, their unit tests run
# under node, the scripted program for node and the page's program.
# CLI11 and GoogleTest throw, so the C++ library is the one with exceptions,
# except in the page's own build (FERMENT_WEB_PAGE): Asyncify cannot unwind
# through the JavaScript frames that catch exceptions.
option(FERMENT_WEB_PAGE "Build only the page's program, without exceptions" OFF)
if(NOT FERMENT_WEB_PAGE)
    add_compile_options(-fexceptions)
    add_link_options(-fexceptions)
endif()
add_link_options(-sALLOW_MEMORY_GROWTH=1)
# node 20 runs main before an asynchronously compiled module is ready.
set(FERMENT_NODE_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1)
# The page: Asyncify lets the program wait for a key in its own loops while
# the browser goes on; the file system is IndexedDB's (IDBFS) below /tables.
set(FERMENT_PAGE_LINK_OPTIONS -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sENVIRONMENT=web
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString]"
    "-sEXPORTED_FUNCTIONS=[_main,_FermentKeyDown,_FermentMouse]" -Os)
