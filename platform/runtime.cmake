# The Qt part of the runtime: application, windows, controls, the CustomButtons pack,
# clipboard, web addresses and pictures.
add_library(pelmora_runtime STATIC
    # application, windows, controls
    qt_support.cpp
    desktop_application.cpp
    desktop_window.cpp
    desktop_control.cpp
    controls.cpp
    # the CustomButtons pack
    custom_buttons.cpp
    custom_button_widget.cpp
    # clipboard, web addresses, pictures
    clipboard.cpp
    web.cpp
    picture.cpp
    # what assistive technologies learn about the controls
    accessibility.cpp
)
target_link_libraries(pelmora_runtime
    PUBLIC pelmora_core
    PRIVATE pelmora_warnings Qt6::Widgets)
