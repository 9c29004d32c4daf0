# Third-party code: everything comes from Debian packages that scripts/setup installs.
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# nlohmann-json is header-only in /usr/include. The cross build must not see the rest of
# /usr/include, so both builds reach it through a folder that holds only a link to it.
set(QUORREL_JSON_INCLUDE ${CMAKE_BINARY_DIR}/deps/include)
if(NOT EXISTS ${QUORREL_JSON_INCLUDE}/nlohmann)
  file(MAKE_DIRECTORY ${QUORREL_JSON_INCLUDE})
  file(CREATE_LINK /usr/include/nlohmann ${QUORREL_JSON_INCLUDE}/nlohmann SYMBOLIC)
endif()
add_library(quorrel_json INTERFACE)
target_include_directories(quorrel_json SYSTEM INTERFACE ${QUORREL_JSON_INCLUDE})

# GoogleTest from the sources Debian ships, so that both builds use the same version.
set(QUORREL_GOOGLETEST_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${QUORREL_GOOGLETEST_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

if(NOT WIN32)
  find_package(benchmark REQUIRED)
endif()

# Dear ImGui 1.86. Its core is portable: the window's content builds and is tested natively too.
# The Windows build adds the Win32 and DirectX 11 backends.
set(QUORREL_IMGUI_DIR "$ENV{QUORREL_IMGUI_DIR}" CACHE PATH "Dear ImGui 1.86 source folder")
if(NOT EXISTS ${QUORREL_IMGUI_DIR}/imgui.h)
  message(FATAL_ERROR "Dear ImGui not found in '${QUORREL_IMGUI_DIR}'; run scripts/setup")
endif()
set(QUORREL_IMGUI_CORE
    ${QUORREL_IMGUI_DIR}/imgui.cpp
    ${QUORREL_IMGUI_DIR}/imgui_draw.cpp
    ${QUORREL_IMGUI_DIR}/imgui_tables.cpp
    ${QUORREL_IMGUI_DIR}/imgui_widgets.cpp)
# The headers alone, for code that leaves the choice of the ImGui library to the program.
add_library(imgui_headers INTERFACE)
target_include_directories(imgui_headers SYSTEM INTERFACE ${QUORREL_IMGUI_DIR})
target_compile_definitions(imgui_headers INTERFACE IMGUI_DISABLE_DEMO_WINDOWS
                                                   IMGUI_DISABLE_OBSOLETE_FUNCTIONS)
if(WIN32)
  add_library(imgui STATIC ${QUORREL_IMGUI_CORE}
    ${QUORREL_IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${QUORREL_IMGUI_DIR}/backends/imgui_impl_dx11.cpp)
  target_include_directories(imgui SYSTEM PUBLIC ${QUORREL_IMGUI_DIR}/backends)
  target_compile_definitions(imgui PUBLIC UNICODE _UNICODE)
  target_link_libraries(imgui PUBLIC gdi32 imm32)
else()
  add_library(imgui STATIC ${QUORREL_IMGUI_CORE})
endif()
target_link_libraries(imgui PUBLIC imgui_headers)
target_compile_options(imgui PRIVATE -w)
# For the window's tests: ImGui reports every item it adds (rectangle, label, checked state) to
# hooks that the tests define.
add_library(imgui_probed STATIC EXCLUDE_FROM_ALL ${QUORREL_IMGUI_CORE})
target_link_libraries(imgui_probed PUBLIC imgui_headers)
target_compile_definitions(imgui_probed PUBLIC IMGUI_ENABLE_TEST_ENGINE)
target_compile_options(imgui_probed PRIVATE -w)

# Full Unicode lower-casing table, generated from the Unicode Character Database.
set(QUORREL_UCD_DIR /usr/share/unicode CACHE PATH "Unicode Character Database folder")
set(QUORREL_GENERATED ${CMAKE_BINARY_DIR}/generated)

if(WIN32)
  # One self-contained quorrel.exe: the C++ runtime and winpthreads linked in.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
endif()
