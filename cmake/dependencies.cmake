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

# Dear ImGui 1.86 with its Win32 and DirectX 11 backends (Windows build only).
set(QUORREL_IMGUI_DIR "$ENV{QUORREL_IMGUI_DIR}" CACHE PATH "Dear ImGui 1.86 source folder")
if(WIN32)
  if(NOT EXISTS ${QUORREL_IMGUI_DIR}/imgui.h)
    message(FATAL_ERROR "Dear ImGui not found in '${QUORREL_IMGUI_DIR}'; run scripts/setup")
  endif()
  add_library(imgui STATIC
    ${QUORREL_IMGUI_DIR}/imgui.cpp
    ${QUORREL_IMGUI_DIR}/imgui_draw.cpp
    ${QUORREL_IMGUI_DIR}/imgui_tables.cpp
    ${QUORREL_IMGUI_DIR}/imgui_widgets.cpp
    ${QUORREL_IMGUI_DIR}/backends/imgui_impl_win32.cpp
    ${QUORREL_IMGUI_DIR}/backends/imgui_impl_dx11.cpp)
  target_compile_options(imgui PRIVATE -w)
  target_include_directories(imgui SYSTEM PUBLIC ${QUORREL_IMGUI_DIR} ${QUORREL_IMGUI_DIR}/backends)
  target_compile_definitions(imgui PUBLIC IMGUI_DISABLE_DEMO_WINDOWS IMGUI_DISABLE_OBSOLETE_FUNCTIONS
                                          UNICODE _UNICODE)
  target_link_libraries(imgui PUBLIC d3d11 dxgi d3dcompiler dwmapi gdi32 imm32)
endif()

# Full Unicode lower-casing table, generated from the Unicode Character Database.
set(QUORREL_UCD_DIR /usr/share/unicode CACHE PATH "Unicode Character Database folder")
set(QUORREL_GENERATED ${CMAKE_BINARY_DIR}/generated)

if(WIN32)
  # One self-contained quorrel.exe: the C++ runtime and winpthreads linked in.
  add_link_options(-static -static-libgcc -static-libstdc++)
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
endif()
