# The WebAssembly build (emcmake): the core libraries, their unit tests run
# under node, the scripted program for node and the page's program.
# CLI11 and GoogleTest throw, so the C++ library is the one with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# node 20 runs main before an asynchronously compiled module is ready.
set(FERMENT_NODE_LINK_OPTIONS -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1)
