# The program's windows and start-up form one library, shared by the application and the
# window tests: the main window opens the information windows, which read the application
# object.
add_library(pelmora_program STATIC
    win_main.cpp
)
target_include_directories(pelmora_program PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(pelmora_program PUBLIC pelmora_runtime pelmora_bill PRIVATE pelmora_warnings)
