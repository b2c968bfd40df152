# The web build: the program's code and the layer's GDI and USER halves, as for Linux, compiled for
# wasm32-wasi, with the browser host in place of SDL2 and the glyph table in place of FreeType and
# fontconfig. The module's waiting import is made resumable with binaryen's Asyncify, and the page
# is made in two forms: <build>/web/grafexp.html with the module inside (for file:// and a USB
# stick) and <build>/web/site/ (index.html beside grafexp.wasm, the module gzipped, the web app
# manifest, the service worker and the icons: an installable web app that works offline, for a web
# server). <build>/web/grafexp.wasm is the module unpacked.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The module is compiled at -O3 and optimised whole when it is linked: calls across the layer's
# files (a window's lookup, a region's bounds, a pixel's address) are inlined where they pay, as
# the native compiler sees them within a file. In the paint timer that made the paint 2 to 10 %
# faster in Chromium and in Firefox than -O2 file by file; natively the code is what it was.
add_compile_options($<$<CONFIG:RelWithDebInfo,Release>:-O3> -flto)
add_link_options(-flto -Wl,--lto-O3)
# The static libraries then hold the compiler's bitcode, which only the archiver of the same LLVM
# indexes. Set here, after the compiler's detection, which would otherwise keep the archiver it found
# first, also in a build folder configured before.
find_program(GRAFEXP_WASM_AR llvm-ar-19 REQUIRED)
find_program(GRAFEXP_WASM_RANLIB llvm-ranlib-19 REQUIRED)
set(CMAKE_AR ${GRAFEXP_WASM_AR})
set(CMAKE_RANLIB ${GRAFEXP_WASM_RANLIB})
find_program(WASM_OPT wasm-opt REQUIRED)
include(${PROJECT_SOURCE_DIR}/cmake/program_resources.cmake)

# The layer's halves. The host half is only the host registry and the browser host; the text and
# drawing halves are those of Linux but for the font cache's FreeType path and the child process
# that answers its font look-ups (a module has no processes).
file(GLOB web_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/text/*.cpp)
file(GLOB web_gdi_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/gdi/*.cpp)
list(REMOVE_ITEM web_gdi_sources ${PROJECT_SOURCE_DIR}/platform/gdi/font_cache.cpp
                                 ${PROJECT_SOURCE_DIR}/platform/gdi/font_table_cache.cpp
                                 ${PROJECT_SOURCE_DIR}/platform/gdi/answer_process.cpp)
file(GLOB web_user_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/user/*.cpp)
file(GLOB web_host_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/host/*.cpp
                                             ${PROJECT_SOURCE_DIR}/platform/host/browser/*.cpp)
# The page's entry point and the accessible tree it hands the page (platform/main/browser/).
file(GLOB web_main_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/main/browser/*.cpp)
# What this build's standard library lacks: the floating-point std::from_chars, and a memcmp and a
# wmemset that work a word at a time (the paint compares and fills the whole frame).
set(web_support_sources
  ${PROJECT_SOURCE_DIR}/platform/wasm/floating_from_chars.cpp
  ${PROJECT_SOURCE_DIR}/platform/wasm/std_from_chars.cpp
  ${PROJECT_SOURCE_DIR}/platform/wasm/memory_words.cpp
  ${PROJECT_SOURCE_DIR}/platform/wasm/memory_functions.cpp)
set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/wasm/memory_functions.cpp PROPERTIES COMPILE_OPTIONS -fno-builtin)

# The accessible model runs once a turn, off the paint's path: it is made small rather than fast.
set(web_small_sources ${PROJECT_SOURCE_DIR}/platform/user/accessible_model.cpp
                      ${PROJECT_SOURCE_DIR}/platform/user/accessible_tree.cpp
                      ${PROJECT_SOURCE_DIR}/platform/user/accessible_actions.cpp
                      ${PROJECT_SOURCE_DIR}/platform/user/accessible_names.cpp
                      ${PROJECT_SOURCE_DIR}/platform/user/accessible_speech.cpp
                      ${PROJECT_SOURCE_DIR}/platform/user/drawn_lines.cpp
                      ${PROJECT_SOURCE_DIR}/platform/main/browser/browser_accessible.cpp)
set_source_files_properties(${web_small_sources} PROPERTIES COMPILE_OPTIONS -Oz)

add_library(layer STATIC ${web_text_sources} ${web_gdi_sources} ${web_user_sources} ${web_host_sources}
                         ${web_support_sources})
grafexp_glyph_table(layer)
# The <charconv> with the floating-point from_chars comes before the library's own, for the program too.
target_include_directories(layer SYSTEM BEFORE PUBLIC ${PROJECT_SOURCE_DIR}/platform/wasm/include)
target_include_directories(layer PUBLIC ${PROJECT_SOURCE_DIR}/platform/include ${PROJECT_SOURCE_DIR}/platform)
# The accessible model reads the program's declaration of what its dialog means (app/dialog_meaning.h).
target_include_directories(layer PRIVATE ${PROJECT_SOURCE_DIR})

add_library(grafexp_program STATIC ${PROGRAM_SOURCES})
target_include_directories(grafexp_program PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/platform/include)
target_link_libraries(grafexp_program PUBLIC layer)

# The module as the linker makes it; grafexp.wasm below is this after the Asyncify step.
add_executable(grafexp_module ${web_main_sources} ${PROJECT_SOURCE_DIR}/app/winmain.cpp)
target_link_libraries(grafexp_module PRIVATE grafexp_program grafexp_resources layer)
# A stack of 512 KB rather than the linker's 64 KB: the layer was written for a desktop thread's
# stack, and on this target running out of it overwrites memory instead of stopping the program.
# The link is at -O0 so that the compiler driver does not run its own binaryen pass over the module,
# which would drop the function names that the Asyncify step below needs; the code itself is
# compiled optimised all the same, and that step optimises the module once more and strips the names.
target_link_options(grafexp_module PRIVATE -Wl,-z,stack-size=524288 -O0)

# The module waits in one place: the modal loop's call of the host's WaitEvent, a virtual call,
# which Asyncify cannot follow. By default it would therefore instrument every function that makes
# an indirect call, window procedures and the paint among them, and the page would paint a quarter
# slower than the same code without it. Instead indirect calls are taken never to wait, and the
# functions from the module's entry down to that call are named: _start (and the export that wraps
# it), the C library's main and the entry's call of it (__main_void, a function of its own once the
# module is optimised whole), the program's WinMain, DialogBoxParamA and its loop, which the
# compiler may or may not inline into it. The browser tests take the page through every wait.
#
# The module also waits while the page reads the system clipboard for a box menu's Pegar: from the
# modal loop the event's delivery, the menu's handling of the click and its closing, the messages
# that carry the choice to the box (SendMessageA, the box's procedure) and the box's paste, down to
# the host's clipboard call. The paint is on none of these ways.
set(ASYNCIFY_WAIT_PATH "_start*,__main_void,__original_main,WinMain*,DialogBoxParamA*,*RunUntilEnded*")
set(ASYNCIFY_PASTE_PATH "user::DeliverEvent*,user::PopupMenuTakesEvent*,user::(anonymous namespace)::Close(unsigned short),SendMessageA*,user::EditControlProc*,user::(anonymous namespace)::Paste(*)")
set(ASYNCIFY_IMPORTS "host.wait_event,host.clipboard_length")

# The page's Asyncify step and optimisation, from a linked module (`target`) to `output`; the paint
# timer takes the same step, so that its figures are the page's.
function(grafexp_asyncify target output)
  get_filename_component(directory ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}
    COMMAND ${WASM_OPT} $<TARGET_FILE:${target}> --asyncify --pass-arg=asyncify-imports@${ASYNCIFY_IMPORTS}
            --pass-arg=asyncify-ignore-indirect "--pass-arg=asyncify-addlist@${ASYNCIFY_WAIT_PATH},${ASYNCIFY_PASTE_PATH}"
            -O2 --strip-debug --strip-producers -o ${output}
    DEPENDS ${target}
    COMMENT "Making the waiting imports of ${target} resumable (Asyncify)"
    VERBATIM)
endfunction()

set(WEB_DIR ${PROJECT_BINARY_DIR}/web)
set(WEB_MODULE ${WEB_DIR}/grafexp.wasm)
grafexp_asyncify(grafexp_module ${WEB_MODULE})

# The icon's sizes that the pages show: the single file's tab icon, and the folder version's
# icons for its manifest (an installed web app's icon and splash screen).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(WEB_FAVICON ${WEB_DIR}/favicon-32.png)
set(WEB_SITE_ICONS ${WEB_DIR}/site/icon-192.png ${WEB_DIR}/site/icon-512.png)
add_custom_command(OUTPUT ${WEB_FAVICON} ${WEB_SITE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DIR}/site
  COMMAND ${RSVG_CONVERT} --width 32 --height 32 --format png -o ${WEB_FAVICON} ${PROJECT_SOURCE_DIR}/docs/icon.svg
  COMMAND ${RSVG_CONVERT} --width 192 --height 192 --format png -o ${WEB_DIR}/site/icon-192.png ${PROJECT_SOURCE_DIR}/docs/icon.svg
  COMMAND ${RSVG_CONVERT} --width 512 --height 512 --format png -o ${WEB_DIR}/site/icon-512.png ${PROJECT_SOURCE_DIR}/docs/icon.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/icon.svg
  COMMENT "Making the pages' icons")

# The folder version is index.html, the module gzipped, the web app manifest, the service worker and
# the icons.
file(GLOB WEB_PAGE_PARTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
set(WEB_PAGES ${WEB_DIR}/grafexp.html ${WEB_DIR}/site/index.html ${WEB_DIR}/site/grafexp.wasm
              ${WEB_DIR}/site/manifest.webmanifest ${WEB_DIR}/site/sw.js)
add_custom_command(OUTPUT ${WEB_PAGES}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/assemble_page.py --module ${WEB_MODULE}
          --single ${WEB_DIR}/grafexp.html --favicon ${WEB_FAVICON} --site-dir ${WEB_DIR}/site
          --notice ${PROJECT_SOURCE_DIR}/docs/font-notice.txt
  DEPENDS ${WEB_MODULE} ${WEB_FAVICON} ${WEB_SITE_ICONS} ${WEB_PAGE_PARTS} ${PROJECT_SOURCE_DIR}/docs/font-notice.txt
  COMMENT "Assembling the page")
add_custom_target(web ALL DEPENDS ${WEB_PAGES})
