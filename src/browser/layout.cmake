add_library(lw_layout STATIC
  windowlayout.cpp
)
target_include_directories(lw_layout PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(lw_layout PUBLIC Qt6::Widgets lw_ui)
