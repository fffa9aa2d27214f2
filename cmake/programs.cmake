# The three Windows programs: the same window binding and start-up in each, one resource
# script per tool (tool digit, script, icon, manifest, version block), the names from
# cmake/product.cmake.

add_library(orvel_win32 STATIC
    ui/binding_win32.cpp
    ui/main_window_win32.cpp
    ui/palette_win32.cpp
    ui/accessible_win32.cpp
    ui/paint_win32.cpp
    ui/lists_win32.cpp
    ui/buttons_win32.cpp
    ui/refresh_win32.cpp
    ui/row_dialog_win32.cpp
    ui/row_operations_win32.cpp
    ui/file_commands_win32.cpp
    ui/recovery_win32.cpp
    ui/clipboard_win32.cpp
    ui/context_menu_win32.cpp
    ui/print_win32.cpp
    ui/preview_win32.cpp
)
target_link_libraries(orvel_win32 PUBLIC orvel_core comctl32 shell32 gdi32 user32)

# The start-up code that calls wWinMain is linked after every library, so the entry point
# must be an object of each program rather than a member of an archive.
add_library(orvel_main OBJECT app/main_win32.cpp)
target_link_libraries(orvel_main PRIVATE orvel_win32)

foreach(tool name IN ZIP_LISTS ORVEL_TOOLS ORVEL_PROGRAM_NAMES)
    set(dir ${PROJECT_SOURCE_DIR}/resources/${tool})
    set(rc ${dir}/${tool}.rc)
    # windres output is not scanned for the files it pulls in.
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
        "${PROJECT_SOURCE_DIR}/resources/common.rc;${ORVEL_MANIFEST};${ORVEL_GENERATED}/product.h;${ORVEL_GENERATED}/${tool}/program.h;${dir}/icon.ico;${PROJECT_SOURCE_DIR}/scripts/${tool}.py")
    add_executable(${name} WIN32 $<TARGET_OBJECTS:orvel_main> ${rc})
    target_link_libraries(${name} PRIVATE orvel_win32)
    target_link_options(${name} PRIVATE -municode ${ORVEL_STATIC_LINK})
    # runtime/ lies in the build root, beside the programs.
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()
